// Names of the MS-NRBF enumerations, as the standard spells them, for error messages.
#include "persistence/NrbfFormat.h"

namespace nb::nrbf {

// Turns the codes found in a BinaryFormatter stream into words for error messages. The four
// functions are independent switches that return views of string literals, so the results stay
// valid for the whole run and nothing is allocated or shared. The record kind comes in as a raw
// byte, which may match no known kind, while the other three take enumerators. None of them fails:
// a value without a name gets a phrase that says it is unknown.
std::string_view RecordKindName(uint8_t kind) {
    switch (kind) {
        case 0:
            return "SerializedStreamHeader";
        case 1:
            return "ClassWithId";
        case 2:
            return "SystemClassWithMembers";
        case 3:
            return "ClassWithMembers";
        case 4:
            return "SystemClassWithMembersAndTypes";
        case 5:
            return "ClassWithMembersAndTypes";
        case 6:
            return "BinaryObjectString";
        case 7:
            return "BinaryArray";
        case 8:
            return "MemberPrimitiveTyped";
        case 9:
            return "MemberReference";
        case 10:
            return "ObjectNull";
        case 11:
            return "MessageEnd";
        case 12:
            return "BinaryLibrary";
        case 13:
            return "ObjectNullMultiple256";
        case 14:
            return "ObjectNullMultiple";
        case 15:
            return "ArraySinglePrimitive";
        case 16:
            return "ArraySingleObject";
        case 17:
            return "ArraySingleString";
        // The numbering jumps from 17 to 21; 18 to 20 have no name here and fall to the default.
        case 21:
            return "MethodCall";
        case 22:
            return "MethodReturn";
        // The phrase leaves out the number, so a byte of 18 and one of 200 read the same; a
        // message that must tell them apart has to add the value itself.
        default:
            return "an unknown record kind";
    }
}

// There is no default label, so a compiler that warns about unhandled enumerators can point out
// one added without a name.
std::string_view BinaryTypeName(BinaryType type) {
    switch (type) {
        case BinaryType::Primitive:
            return "Primitive";
        case BinaryType::String:
            return "String";
        case BinaryType::Object:
            return "Object";
        case BinaryType::SystemClass:
            return "SystemClass";
        case BinaryType::Class:
            return "Class";
        case BinaryType::ObjectArray:
            return "ObjectArray";
        case BinaryType::StringArray:
            return "StringArray";
        case BinaryType::PrimitiveArray:
            return "PrimitiveArray";
    }
    // Reached when the value was cast from a byte that matches no enumerator. Without this return
    // such a value would run off the end of the function, which is undefined behaviour.
    return "an unknown binary type";
}

std::string_view PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::None:
            // In lower case, unlike the type names below, because it stands for the absence of a
            // type.
            return "none";
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
        // Distinct from None above: this is a type code of its own, so the two keep different
        // words.
        case PrimitiveType::Null:
            return "Null";
        case PrimitiveType::String:
            return "String";
    }
    return "an unknown primitive type";
}

// These are descriptions in lower case and not the enumerators' spellings, so they read naturally
// inside a sentence.
std::string_view ArrayKindName(ArrayKind kind) {
    switch (kind) {
        case ArrayKind::Single:
            return "single";
        case ArrayKind::Jagged:
            return "jagged";
        case ArrayKind::Rectangular:
            return "rectangular";
        // The three Offset kinds have the same shapes as the three above, but their records also
        // give a lower bound for each dimension, which is what the added words say.
        case ArrayKind::SingleOffset:
            return "single with lower bounds";
        case ArrayKind::JaggedOffset:
            return "jagged with lower bounds";
        case ArrayKind::RectangularOffset:
            return "rectangular with lower bounds";
    }
    // As in the other enum switches, this catches a cast value that no case matches.
    return "an unknown array kind";
}

}  // namespace nb::nrbf
