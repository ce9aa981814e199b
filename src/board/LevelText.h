// The level text form: a level record as a few readable lines (header keys, the board drawn one
// character per brush, then the eggs and items) that designers edit and tests build boards from.
#pragma once

#include <string>
#include <string_view>

#include "board/LevelRecords.h"
#include "board/LevelTextStrings.h"
#include "platform/core/Result.h"

namespace nb {

// The full text of a record. Reading it back gives the same record, member for member.
std::string WriteLevelText(const LevelData& level);

// Reads a level from text. Whatever the text leaves out keeps the blank level's value: header keys,
// the board, and the egg and item entries. Errors read "line N: what is wrong".
Result<LevelData> ReadLevelText(std::string_view text);

}  // namespace nb
