// The strings of the level text form: "~null" for no string, otherwise in double quotes with
// backslash escapes for quotes, backslashes, control characters and bytes that are not UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "board/LevelRecords.h"
#include "platform/core/Result.h"

namespace nb {

// The token for a null string; a string that holds these characters is written in quotes.
inline constexpr std::string_view LevelTextNull = "~null";

// A string as the text form writes it.
std::string QuoteLevelString(const RecordString& value);

// Reads the quoted string that starts at text[pos] (a double quote); pos ends just after the closing
// quote. Errors say what is wrong with the escape or the missing quote.
Result<std::string> ReadQuotedLevelString(std::string_view text, size_t& pos);

}  // namespace nb
