// Well-formed UTF-8, the one check the game's names, level texts and record strings share: no
// overlong forms, no surrogates, nothing above U+10FFFF.
#pragma once

#include <cstddef>
#include <string_view>

namespace nb {

// The length of the well-formed sequence that starts at text[i] (1 for ASCII), or 0 when the bytes
// there start none. `i` is less than text.size().
size_t Utf8SequenceAt(std::string_view text, size_t i);

// Whether all of `text` is well-formed UTF-8.
bool IsUtf8(std::string_view text);

}  // namespace nb
