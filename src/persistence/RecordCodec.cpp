// Level files and the save file in and out of MS-NRBF. Reading tries the one-pass reader of
// BinaryFormatter's own layout first, then the general parser and the mapping; writing follows
// BinaryFormatter's order and id sequence.
#include "persistence/RecordCodec.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory_resource>

#include "persistence/NrbfCanonicalReader.h"
#include "persistence/NrbfReader.h"
#include "persistence/NrbfRecordMapper.h"
#include "persistence/NrbfWriter.h"
#include "persistence/RecordSchema.h"

namespace nb {
namespace {

using nrbf::RecordShape;

// The parse's tables live in one arena that starts on the stack and is dropped whole at the end: a
// stream of our records fits in the first block, so a read allocates only the record it gives.
class ParseArena {
public:
    std::pmr::memory_resource* Get() { return &resource; }

private:
    alignas(std::max_align_t) std::array<std::byte, 24 * 1024> buffer;
    std::pmr::monotonic_buffer_resource resource{buffer.data(), buffer.size()};
};

// The general way: the parser's tables, then the mapping onto the record.
template <class Map>
auto ParseAndMap(std::span<const uint8_t> bytes, const Map& map)
    -> decltype(map(std::declval<const nrbf::Stream&>(), nullptr)) {
    ParseArena arena;
    Result<nrbf::Stream> stream = nrbf::ParseStream(bytes, arena.Get());
    if (!stream) {
        return stream.GetError();
    }
    return map(stream.Value(), arena.Get());
}

// ---------------------------------------------------------------------------------------------------
// Writing, in BinaryFormatter's order: the root with its members inline, the arrays it refers to
// after it, first in first out, each with its elements; a struct element's strings where they stand.

struct Start {
    int32_t root;
    int32_t library;
};

Start BeginStream(nrbf::Writer& writer, const RecordShape& shape) {
    const int32_t root = writer.ids.Fresh();
    writer.Header(root);
    const int32_t library = writer.ids.Fresh();
    writer.Library(library, RecordLibraryName);
    writer.ClassWithMembersAndTypes(root, shape, library);
    return Start{root, library};
}

template <class Record, class WriteMembers>
void WriteStructArray(nrbf::Writer& writer, int32_t id, const RecordShape& shape, int32_t library,
                      const std::vector<Record>& records, const WriteMembers& writeMembers) {
    writer.ClassArray(id, shape.name, library, static_cast<int32_t>(records.size()));
    int32_t first = 0;
    for (const Record& record : records) {
        const int32_t element = writer.ids.Struct();
        if (first == 0) {
            first = element;
            writer.ClassWithMembersAndTypes(element, shape, library);
        } else {
            writer.ClassWithId(element, first);
        }
        writeMembers(record);
    }
}

}  // namespace

Result<LevelData> ReadLevelData(std::span<const uint8_t> bytes) {
    LevelData level = LevelData::Empty();
    if (nrbf::ReadCanonical(bytes, level)) {
        return level;
    }
    return ParseAndMap(bytes, nrbf::MapLevelData);
}

Result<PlayerData> ReadPlayerData(std::span<const uint8_t> bytes) {
    PlayerData player;
    if (nrbf::ReadCanonical(bytes, player)) {
        return player;
    }
    return ParseAndMap(bytes, nrbf::MapPlayerData);
}

Result<AnyRecord> ReadAnyRecord(std::span<const uint8_t> bytes) {
    if (std::optional<AnyRecord> record = nrbf::ReadCanonical(bytes)) {
        return std::move(*record);
    }
    return ReadAnyRecordGeneral(bytes);
}

Result<AnyRecord> ReadAnyRecordGeneral(std::span<const uint8_t> bytes) {
    return ParseAndMap(bytes, nrbf::MapAnyRecord);
}

Bytes WriteLevelData(const LevelData& level) {
    const int32_t lengthX = std::max(level.tileData.lengthX, 0);
    const int32_t lengthY = std::max(level.tileData.lengthY, 0);
    nrbf::Writer writer(1024 + level.eggData.size() * 24 + level.itemData.size() * 48 +
                        static_cast<size_t>(lengthX) * static_cast<size_t>(lengthY) * 4);
    const Start start = BeginStream(writer, nrbf::schema::LevelData);
    writer.StringMember(level.author);
    writer.StringMember(level.levelName);
    writer.StringMember(level.fileName);
    for (const int32_t value : {level.timeLimit, level.floorMatID, level.skinID, level.cameraZoom, level.camRotation,
                                level.camNudgeX, level.camNudgeZ, level.startRot}) {
        writer.Int32(value);
    }
    const int32_t eggs = writer.ids.Fresh();
    writer.MemberReference(eggs);
    const int32_t items = writer.ids.Fresh();
    writer.MemberReference(items);
    writer.Boolean(level.hasSeeds);
    const int32_t tiles = writer.ids.Fresh();
    writer.MemberReference(tiles);

    WriteStructArray(writer, eggs, nrbf::schema::EggData, start.library, level.eggData, [&](const EggData& egg) {
        writer.Int32(egg.matID);
        writer.Int32(egg.x);
        writer.Int32(egg.y);
        writer.Boolean(egg.active);
    });
    WriteStructArray(writer, items, nrbf::schema::ItemData, start.library, level.itemData, [&](const ItemData& item) {
        writer.StringMember(item.itemName);
        writer.StringMember(item.itemDescription);
        writer.Int32(item.itemID);
        writer.Int32(item.x);
        writer.Int32(item.y);
        writer.Boolean(item.found);
        writer.Boolean(item.active);
    });
    writer.Int32Grid(tiles, lengthX, lengthY, level.tileData.cells);
    writer.MessageEnd();
    return writer.Take();
}

Bytes WritePlayerData(const PlayerData& player) {
    nrbf::Writer writer(512 + player.levelInfo.size() * 24);
    const Start start = BeginStream(writer, nrbf::schema::PlayerData);
    writer.Int32(player.visualQuality);
    writer.Boolean(player.muteMusic);
    writer.Single(player.speedSliderPosition);
    writer.Single(player.volumeSliderPosition);
    writer.Boolean(player.gameCompleted);
    writer.Int32(player.levelPack);
    writer.Int32(player.currentLevel);
    const int32_t infos = writer.ids.Fresh();
    writer.MemberReference(infos);
    writer.Boolean(player.flipX);
    WriteStructArray(writer, infos, nrbf::schema::LevelInfo, start.library, player.levelInfo,
                     [&](const LevelInfo& info) {
                         writer.Boolean(info.done);
                         writer.Int32(info.tries);
                         writer.Single(info.percent);
                         writer.Boolean(info.plus);
                         writer.Single(info.bestTime);
                     });
    writer.MessageEnd();
    return writer.Take();
}

}  // namespace nb
