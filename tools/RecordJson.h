// Level and save records as JSON: every member under its own name, in the record's order, so that a
// record can be read, edited by hand and written back without losing a bit.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "persistence/RecordCodec.h"
#include "platform/core/Result.h"

namespace nb {

using Json = nlohmann::ordered_json;

// Floats are JSON numbers that read back to the same float, through a double as JSON readers do:
// the float's shortest decimal, or for the few floats where that would round wrongly, the double equal
// to the float. NaN and the infinities, which JSON has no numbers for, are the strings "NaN",
// "Infinity" and "-Infinity"; a NaN with other bits than the usual quiet NaN (0x7fc00000) is "NaN:0x"
// and its eight hex digits, so every bit pattern comes back.
Json FloatToJson(float value);
Result<float> FloatFromJson(const Json& value);

// The object starts with "class": "LevelData" or "PlayerData", then the members. tileData is an
// array of columns, so tileData[x][y] is cell (x, y).
Json RecordToJson(const AnyRecord& record);
// Every member must be there, and nothing else; errors name the member, e.g. "eggData[2].x: ...".
Result<AnyRecord> RecordFromJson(const Json& json);

// Indented JSON that keeps short arrays and objects (a tile column, an egg) on one line each.
// Fails only on strings that are not UTF-8.
Result<std::string> FormatJson(const Json& json);

}  // namespace nb
