// The stream shapes of our record classes: class names, member names in file order and their stream
// types. The reader checks a stream against these; the writer declares them.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "persistence/NrbfFormat.h"

namespace nb::nrbf {

// Describes the records as constant tables that drive the class declarations in a stream. A
// MemberShape gives one member's name and type, a RecordShape ties a class name to its members,
// and Writer::ClassWithMembersAndTypes walks them to declare a class. The values are written
// separately in RecordCodec.cpp, so the tables and that code must agree in order and type.
struct MemberShape {
    std::string_view name;
    BinaryType binaryType;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive
    std::string_view className = {};                // SystemClass and Class (of our library)
};

// The span does not own its members; the arrays below are constants that live as long as the
// program.
struct RecordShape {
    std::string_view name;
    std::span<const MemberShape> members;
};

namespace schema {

using B = BinaryType;
using P = PrimitiveType;

// WriteLevelData writes its values in this order, so a member added, moved or retyped here needs
// the same change there. The members eggData, itemData and tileData hold just references; their
// arrays come after the whole root.
inline constexpr std::array<MemberShape, 15> LevelDataMembers{{
    {"author", B::String},
    {"levelName", B::String},
    {"fileName", B::String},
    {"timeLimit", B::Primitive, P::Int32},
    {"floorMatID", B::Primitive, P::Int32},
    {"skinID", B::Primitive, P::Int32},
    {"cameraZoom", B::Primitive, P::Int32},
    {"camRotation", B::Primitive, P::Int32},
    {"camNudgeX", B::Primitive, P::Int32},
    {"camNudgeZ", B::Primitive, P::Int32},
    {"startRot", B::Primitive, P::Int32},
    {"eggData", B::Class, P::None, "EggData[]"},
    {"itemData", B::Class, P::None, "ItemData[]"},
    {"hasSeeds", B::Primitive, P::Boolean},
    {"tileData", B::SystemClass, P::None, "System.Int32[,]"},
}};

// An element's values take 4 + 4 + 4 + 1 = 13 bytes, after a 9-byte ClassWithId head from the
// second element on.
inline constexpr std::array<MemberShape, 4> EggDataMembers{{
    {"matID", B::Primitive, P::Int32},
    {"x", B::Primitive, P::Int32},
    {"y", B::Primitive, P::Int32},
    {"active", B::Primitive, P::Boolean},
}};

// The strings stand inside the element. A text already written earlier in the stream becomes a
// 5-byte reference.
inline constexpr std::array<MemberShape, 7> ItemDataMembers{{
    {"itemName", B::String},
    {"itemDescription", B::String},
    {"itemID", B::Primitive, P::Int32},
    {"x", B::Primitive, P::Int32},
    {"y", B::Primitive, P::Int32},
    {"found", B::Primitive, P::Boolean},
    {"active", B::Primitive, P::Boolean},
}};

// In the stream flipX comes before the level entries, although levelInfo is listed first, because
// only the reference stands here.
inline constexpr std::array<MemberShape, 9> PlayerDataMembers{{
    {"visualQuality", B::Primitive, P::Int32},
    {"muteMusic", B::Primitive, P::Boolean},
    {"speedSliderPosition", B::Primitive, P::Single},
    {"volumeSliderPosition", B::Primitive, P::Single},
    {"gameCompleted", B::Primitive, P::Boolean},
    {"levelPack", B::Primitive, P::Int32},
    {"currentLevel", B::Primitive, P::Int32},
    {"levelInfo", B::Class, P::None, "LevelInfo[]"},
    {"flipX", B::Primitive, P::Boolean},
}};

// One entry's values take 1 + 4 + 4 + 1 + 4 = 14 bytes.
inline constexpr std::array<MemberShape, 5> LevelInfoMembers{{
    {"done", B::Primitive, P::Boolean},
    {"tries", B::Primitive, P::Int32},
    {"percent", B::Primitive, P::Single},
    {"plus", B::Primitive, P::Boolean},
    {"bestTime", B::Primitive, P::Single},
}};

// These share their names with the record structs in nb, so code outside writes
// nrbf::schema::LevelData for the shape. An element class's name must match the "[]" name in its
// owner's member list: "EggData" here, "EggData[]" there.
inline constexpr RecordShape LevelData{"LevelData", LevelDataMembers};
inline constexpr RecordShape EggData{"EggData", EggDataMembers};
inline constexpr RecordShape ItemData{"ItemData", ItemDataMembers};
inline constexpr RecordShape PlayerData{"PlayerData", PlayerDataMembers};
inline constexpr RecordShape LevelInfo{"LevelInfo", LevelInfoMembers};

}  // namespace schema

// The id BinaryFormatter gives the library of the root's class: the root is 1, its library 2.
inline constexpr int32_t RecordLibraryId = 2;

}  // namespace nb::nrbf
