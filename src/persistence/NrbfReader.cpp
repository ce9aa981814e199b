// The MS-NRBF parser. Files come from anywhere, so: the nesting of the input is walked with an explicit
// stack, never by recursion; nothing is allocated from a claimed length that the remaining bytes could
// not fill; every id, reference, type byte, string and record kind is checked before it is trusted.
#include "persistence/NrbfReader.h"

#include <cstring>

#include "persistence/NrbfParser.h"

namespace nb::nrbf {
namespace parsing {

// Walks the stream from its header to the MessageEnd record, then settles what could not be known
// earlier. ParseStream sets up a Stream and a Parser and calls Run, whose loop reads a top-level
// record while the stack is empty and otherwise has NextSlot work on the innermost open record.
// For a slot that holds a record, SlotRecord fills a Value and a SlotFill, and StoreSlot stores
// the value and pushes any nested record. Finish sorts the ids, which Stream::Find depends on, and
// turns references into object indexes.
bool Parser::TopLevelRecord() {
    const size_t at = pos;
    uint8_t kind = 0;
    if (!U8(kind, "a record or the MessageEnd record")) {
        return false;
    }
    uint32_t object = 0;
    switch (static_cast<RecordKind>(kind)) {
        case RecordKind::BinaryLibrary:
            return Library(at);
        case RecordKind::MessageEnd:
            ended = true;
            return true;
        case RecordKind::ClassWithId:
        case RecordKind::SystemClassWithMembersAndTypes:
        case RecordKind::ClassWithMembersAndTypes:
            if (!ClassRecord(kind, at, object)) {
                return false;
            }
            // A class without members is complete already and needs no frame.
            if (out.objects[object].count > 0) {
                PushClassFrame(object);
            }
            return true;
        case RecordKind::BinaryObjectString:
            return StringRecord(at, object);
        case RecordKind::BinaryArray: {
            bool pushFrame = false;
            if (!BinaryArrayRecord(at, object, pushFrame)) {
                return false;
            }
            if (pushFrame) {
                const uint32_t array = out.objects[object].index;
                stack.push_back(Frame{array, true, 0, out.arrays[array].elementCount});
            }
            return true;
        }
        case RecordKind::ArraySinglePrimitive:
            return PrimitiveArrayRecord(at, object);
        case RecordKind::ArraySingleObject:
        case RecordKind::ArraySingleString: {
            bool pushFrame = false;
            if (!SingleArrayRecord(static_cast<RecordKind>(kind), at, object, pushFrame)) {
                return false;
            }
            if (pushFrame) {
                const uint32_t array = out.objects[object].index;
                stack.push_back(Frame{array, true, 0, out.arrays[array].elementCount});
            }
            return true;
        }
        // Known kinds end here too: a MemberReference or a null has to fill a slot, and no record
        // is open at this level.
        default:
            return Fail(at, "expected an object record, a BinaryLibrary or the MessageEnd, found " + KindText(kind));
    }
}

// Used for messages only. An array of 10 elements with 7 remaining is at element 3. The number of
// stored elements would not do, since a run of nulls is stored as one entry.
std::string Parser::SlotText(const Frame& frame) const {
    if (frame.isArray) {
        const ArrayData& array = out.arrays[frame.target];
        const uint64_t index = array.elementCount - frame.remaining;
        return "element " + std::to_string(index) + " of an array";
    }
    const Object& object = out.objects[frame.target];
    const ClassLayout& layout = out.Layout(object);
    return "member " + Quote(out.memberNames[layout.firstMember + frame.next]) + " of class " +
           std::string(layout.name);
}

// A class record whose members are all primitives (a struct element, as a rule) is read at once;
// any other with members becomes the innermost open record.
bool Parser::InlinePrimitiveMembers(uint32_t object, std::optional<uint32_t>& pushClass) {
    const Object& record = out.objects[object];
    if (record.count == 0) {
        return true;
    }
    const ClassLayout& layout = out.Layout(record);
    if (!layout.allPrimitive) {
        // The frame is not pushed yet: the parent is still at the top of the stack, and StoreSlot
        // has to fill its slot first.
        pushClass = object;
        return true;
    }
    const MemberType* const types = out.memberTypes.data() + layout.firstMember;
    // These slots are not added to pendingSlots, as no other record can be read before they are
    // filled. PrimitiveValue adds nothing to the tables, so it may write straight into out.values.
    for (uint32_t i = 0; i < record.count; ++i) {
        if (!PrimitiveValue(types[i].primitive, out.values[record.begin + i], [&] {
                return "the value of member " + Quote(out.memberNames[layout.firstMember + i]) + " of class " +
                       std::string(layout.name);
            })) {
            return false;
        }
    }
    return true;
}

// Fills the next empty slot of the innermost open record.
bool Parser::NextSlot() {
    Frame& frame = stack.back();
    MemberType type;
    if (frame.isArray) {
        // A frame is popped on the call after its last slot was filled, and that call reads no
        // bytes.
        if (frame.remaining == 0) {
            stack.pop_back();
            return true;
        }
        // A copy, because reading the value may add arrays or member types and move the vectors
        // they are in.
        type = out.arrays[frame.target].element;
    } else {
        const Object& object = out.objects[frame.target];
        const MemberType* const types = out.memberTypes.data() + out.Layout(object).firstMember;
        // Runs of primitive members, the bulk of our records, are read here in one go.
        while (frame.next < object.count && types[frame.next].binaryType == BinaryType::Primitive) {
            --pendingSlots;
            if (!PrimitiveValue(types[frame.next].primitive, out.values[object.begin + frame.next],
                                [&] { return "the value of " + SlotText(frame); })) {
                return false;
            }
            ++frame.next;
        }
        if (frame.next == object.count) {
            stack.pop_back();
            return true;
        }
        type = types[frame.next];
        // Taken off before the value is read, since the slot's own bytes are being consumed now
        // and ClassRecord adds pendingSlots to a nested class's members. With 2 slots open, a
        // nested class of 3 members then needs 1 + 3 bytes left, not 2 + 3.
        --pendingSlots;
    }
    // The value is built in a local and stored afterwards: a nested class resizes out.values,
    // which could leave a reference to the slot dangling.
    Value value;
    SlotFill fill;
    if (type.binaryType == BinaryType::Primitive) {
        if (!PrimitiveValue(type.primitive, value, [&] { return "the value of " + SlotText(frame); })) {
            return false;
        }
    } else if (!SlotRecord(frame, value, fill)) {
        return false;
    }
    StoreSlot(value, fill);
    return true;
}

// The record that fills a slot of any type but a primitive, after the libraries declared before it.
bool Parser::SlotRecord(const Frame& frame, Value& value, SlotFill& fill) {
    // Goes round again only after a BinaryLibrary, which fills no slot. Each pass takes a new at,
    // so value.offset ends up at the record that holds the value.
    for (;;) {
        const size_t at = pos;
        uint8_t kind = 0;
        if (!U8(kind, [&] { return "the value of " + SlotText(frame); })) {
            return false;
        }
        value.offset = static_cast<uint32_t>(at);
        const auto recordKind = static_cast<RecordKind>(kind);
        switch (recordKind) {
            case RecordKind::BinaryLibrary:
                if (!Library(at)) {
                    return false;
                }
                continue;
            case RecordKind::BinaryObjectString: {
                uint32_t object = 0;
                if (!StringRecord(at, object)) {
                    return false;
                }
                value.kind = ValueKind::Object;
                value.data = object;
                return true;
            }
            case RecordKind::MemberReference:
                return ReferenceSlot(value);
            case RecordKind::ObjectNull:
                value.kind = ValueKind::Null;
                return true;
            case RecordKind::ObjectNullMultiple256:
            case RecordKind::ObjectNullMultiple:
                if (frame.isArray) {
                    return NullRunSlot(recordKind, at, frame, value, fill);
                }
                break;  // a run of nulls fills array elements only
            case RecordKind::ClassWithId:
            case RecordKind::ClassWithMembersAndTypes:
            case RecordKind::SystemClassWithMembersAndTypes:
                return ClassSlot(kind, at, value, fill);
            case RecordKind::BinaryArray:
            case RecordKind::ArraySinglePrimitive:
            case RecordKind::ArraySingleObject:
            case RecordKind::ArraySingleString:
                return ArraySlot(recordKind, at, value, fill);
            case RecordKind::MemberPrimitiveTyped:
                return PrimitiveTypedSlot(at, frame, value);
            // A MessageEnd lands here as well, so a stream that ends while a record is open is
            // refused.
            default:
                break;
        }
        return Fail(at, "expected a value for " + SlotText(stack.back()) + ", found " + KindText(kind));
    }
}

// Keeps the raw id, because the object may come later. StoreSlot notes the place in refSites, and
// Finish checks the id and replaces it. A negative id survives the cast to uint32_t and back, so
// Finish can report it.
bool Parser::ReferenceSlot(Value& value) {
    int32_t id = 0;
    if (!I32(id, "the id of a MemberReference record")) {
        return false;
    }
    value.kind = ValueKind::Reference;
    value.data = static_cast<uint32_t>(id);
    return true;
}

// Makes one Value for the whole run, with the count in data, while fill.filled tells StoreSlot how
// many elements it covers. A run of 5 with 8 remaining adds one stored entry and leaves 3.
bool Parser::NullRunSlot(RecordKind kind, size_t at, const Frame& frame, Value& value, SlotFill& fill) {
    int32_t count = 0;
    if (kind == RecordKind::ObjectNullMultiple256) {
        uint8_t small = 0;
        if (!U8(small, "the count of an ObjectNullMultiple256 record")) {
            return false;
        }
        count = small;
    } else if (!I32(count, "the count of an ObjectNullMultiple record")) {
        return false;
    }
    // A larger count would make remaining wrap around in StoreSlot, and the array would not end
    // where it should. A count of 0 would store an entry that fills nothing.
    if (count <= 0 || static_cast<uint64_t>(count) > frame.remaining) {
        return Fail(at + 1, "a run of " + std::to_string(count) + " nulls at " + SlotText(frame) + ", where " +
                                std::to_string(frame.remaining) + " elements remain");
    }
    value.kind = ValueKind::NullRun;
    value.data = static_cast<uint32_t>(count);
    fill.filled = static_cast<uint64_t>(count);
    return true;
}

// On success either the members have been dealt with too, or fill.pushClass names the object whose
// frame StoreSlot has to open.
bool Parser::ClassSlot(uint8_t kind, size_t at, Value& value, SlotFill& fill) {
    uint32_t object = 0;
    if (!ClassRecord(kind, at, object)) {
        return false;
    }
    value.kind = ValueKind::Object;
    value.data = object;
    return InlinePrimitiveMembers(object, fill.pushClass);
}

bool Parser::ArraySlot(RecordKind kind, size_t at, Value& value, SlotFill& fill) {
    uint32_t object = 0;
    bool pushFrame = false;
    if (kind == RecordKind::BinaryArray) {
        if (!BinaryArrayRecord(at, object, pushFrame)) {
            return false;
        }
    } else if (kind == RecordKind::ArraySinglePrimitive) {
        if (!PrimitiveArrayRecord(at, object)) {
            return false;
        }
    } else if (!SingleArrayRecord(kind, at, object, pushFrame)) {
        return false;
    }
    value.kind = ValueKind::Object;
    value.data = object;
    if (pushFrame) {
        // An array frame's target is an index into out.arrays, while value.data holds the index
        // into out.objects. The two must not be swapped.
        fill.pushArray = out.objects[object].index;
    }
    return true;
}

// A primitive in a slot declared Object: its type, then its value.
bool Parser::PrimitiveTypedSlot(size_t at, const Frame& frame, Value& value) {
    const size_t typeAt = pos;
    uint8_t primitive = 0;
    if (!U8(primitive, "the primitive type of a MemberPrimitiveTyped record")) {
        return false;
    }
    if (!IsValuePrimitive(primitive)) {
        return Fail(typeAt, "the primitive type of a MemberPrimitiveTyped record is " + std::to_string(primitive) +
                                ", expected 1 to 16 other than 4");
    }
    if (!PrimitiveValue(static_cast<PrimitiveType>(primitive), value,
                        [&] { return "the value of a MemberPrimitiveTyped record at " + SlotText(frame); })) {
        return false;
    }
    // PrimitiveValue has set offset to the value's own bytes. It goes back to the kind byte, as
    // for other slot records: from 42 to 40 for a record at 40.
    value.offset = static_cast<uint32_t>(at);
    return true;
}

// Puts a slot's value in the innermost open record and opens the record it begins, if any.
void Parser::StoreSlot(const Value& value, const SlotFill& fill) {
    // The records read for the value may have grown the stack's storage: find the frame again.
    Frame& slot = stack.back();
    if (slot.isArray) {
        ArrayData& array = out.arrays[slot.target];
        if (value.kind == ValueKind::Reference) {
            // The current size is the position the value is about to take, so it has to be noted
            // before the push_back.
            refSites.push_back(RefSite{slot.target, static_cast<uint32_t>(array.elements.size())});
        }
        array.elements.push_back(value);
        slot.remaining -= fill.filled;
    } else {
        const uint32_t index = out.objects[slot.target].begin + slot.next;
        if (value.kind == ValueKind::Reference) {
            refSites.push_back(RefSite{NoArray, index});
        }
        out.values[index] = value;
        ++slot.next;
    }
    // Comes last because pushing may move the stack's storage, after which slot must not be used.
    if (fill.pushClass) {
        PushClassFrame(*fill.pushClass);
    } else if (fill.pushArray) {
        stack.push_back(Frame{*fill.pushArray, true, 0, out.arrays[*fill.pushArray].elementCount});
    }
}

// Runs after the MessageEnd, when no more objects can come. The ids are sorted and checked for
// repeats first, because the steps after that look objects up with out.Find.
bool Parser::Finish() {
    if (pos != size) {
        return Fail(pos, "expected the end of the file after the MessageEnd record, found " +
                             std::to_string(size - pos) + " more bytes");
    }
    auto& ids = out.ids;
    // Equal ids end up side by side in index order, which is stream order, so the message can name
    // the later object as the repeat and the earlier one as the first.
    std::sort(ids.begin(), ids.end());
    for (size_t i = 1; i < ids.size(); ++i) {
        if (ids[i].first == ids[i - 1].first) {
            return Fail(out.objects[ids[i].second].offset + 1,
                        "object id " + std::to_string(ids[i].first) + " is used again (first at offset " +
                            std::to_string(out.objects[ids[i - 1].second].offset) + ")");
        }
    }
    for (const RefSite& site : refSites) {
        Value& value = site.array == NoArray ? out.values[site.index] : out.arrays[site.array].elements[site.index];
        const auto id = static_cast<int32_t>(static_cast<uint32_t>(value.data));
        if (id <= 0) {
            return Fail(value.offset, "MemberReference to id " + std::to_string(id) + ", expected a positive id");
        }
        const std::optional<uint32_t> target = out.Find(id);
        if (!target) {
            return Fail(value.offset,
                        "MemberReference to id " + std::to_string(id) + ", which no object in the stream has");
        }
        // From here data is an index into out.objects, as it is for ValueKind::Object, while kind
        // remains Reference.
        value.data = *target;
    }
    // Libraries and objects take their ids from one counter.
    for (const LibraryUse& library : declaredLibraries) {
        if (const std::optional<uint32_t> object = out.Find(library.libraryId)) {
            return Fail(library.offset + 1, "library id " + std::to_string(library.libraryId) +
                                                " is also the id of the object at offset " +
                                                std::to_string(out.objects[*object].offset));
        }
    }
    // Waits until now because a member type may name a library that is declared after it.
    for (const LibraryUse& use : libraryUses) {
        if (libraries.Find(use.libraryId) == nullptr) {
            return Fail(use.offset, "library id " + std::to_string(use.libraryId) + " is not declared in the stream");
        }
    }
    const std::optional<uint32_t> root = out.Find(out.rootId);
    if (!root) {
        return Fail(1,
                    "the header names root id " + std::to_string(out.rootId) + ", which no object in the stream has");
    }
    out.root = *root;
    return true;
}

bool Parser::Run() {
    out.bytes = bytes;
    // Offsets, indexes and sizes are kept in uint32_t, and the casts in the record readers rely on
    // this limit.
    if (size >= UINT32_MAX) {
        return Fail(0, "the file is larger than 4 GiB");
    }
    // Room for what a stream of this size usually holds, so that the tables rarely grow.
    out.objects.reserve(32 + size / 24);
    // The reservations follow the real size of the input and not a count claimed in it: 24000
    // bytes give room for 1032 objects and 4064 values.
    out.values.reserve(64 + size / 6);
    out.memberNames.reserve(32);
    out.memberTypes.reserve(32);
    out.layouts.reserve(4);
    out.arrays.reserve(4);
    out.ids.reserve(16);
    stack.reserve(8);
    if (!Header()) {
        return false;
    }
    while (!ended) {
        // Each successful turn reads at least one byte or pops a frame, so the loop ends on any
        // input, if only because the bytes run out.
        if (stack.empty() ? !TopLevelRecord() : !NextSlot()) {
            return false;
        }
    }
    return Finish();
}

}  // namespace parsing

// A binary search, so it gives right answers only once Finish has sorted ids. Negative ids are not
// in the table and give nullopt. The result is an index into objects.
std::optional<uint32_t> Stream::Find(int32_t id) const {
    const auto it =
        std::lower_bound(ids.begin(), ids.end(), id, [](const auto& entry, int32_t key) { return entry.first < key; });
    if (it == ids.end() || it->first != id) {
        return std::nullopt;
    }
    return it->second;
}

// Class names in the returned Stream are views into bytes and strings are offsets into it, so the
// caller has to keep the input alive as long as it uses the Stream.
Result<Stream> ParseStream(std::span<const uint8_t> bytes, std::pmr::memory_resource* memory) {
    Stream stream(memory);
    parsing::Parser parser(bytes, stream, memory);
    if (!parser.Run()) {
        return Error{parser.error};
    }
    return stream;
}

}  // namespace nb::nrbf
