// The vocabulary of MS-NRBF, the stream format of .NET's BinaryFormatter: record kinds, binary types,
// primitive types and array kinds, with the names the standard gives them (used in error messages).
#pragma once

#include <cstdint>
#include <string_view>

namespace nb::nrbf {

enum class RecordKind : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};
inline constexpr uint8_t LastBinaryType = 7;

enum class PrimitiveType : uint8_t {
    None = 0,  // not a primitive: the slot holds a record
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class ArrayKind : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};
inline constexpr uint8_t LastArrayKind = 5;

// The header that every stream BinaryFormatter writes begins with: root id 1, header id -1, version 1.0.
inline constexpr int32_t HeaderId = -1;
inline constexpr int32_t MajorVersion = 1;
inline constexpr int32_t MinorVersion = 0;

// The primitive types a member, an array element or a typed value may have (Null and String may not).
constexpr bool IsValuePrimitive(uint8_t type) {
    return type >= 1 && type <= 16 && type != 4;
}

// Bytes of a fixed-size primitive; 0 for Char and Decimal, whose length varies.
constexpr int PrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Double:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 0;
    }
}

std::string_view RecordKindName(uint8_t kind);
std::string_view BinaryTypeName(BinaryType type);
std::string_view PrimitiveTypeName(PrimitiveType type);
std::string_view ArrayKindName(ArrayKind kind);

}  // namespace nb::nrbf
