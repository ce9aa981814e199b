// The files a player hands the program by name (--level, --script): read whole, but only from a
// regular file and only up to a size no level or script comes near, so that a device, a pipe or a
// huge file can neither hang the program nor fill its memory.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

#include "platform/core/Result.h"

namespace nb {

// The same limit as the tool's on its inputs.
inline constexpr size_t MaxInputBytes = size_t{16} << 20;

// The whole text of a regular file of at most MaxInputBytes; the error gives the reason only.
Result<std::string> ReadInputFile(const std::string& path);
// The whole text of a stream (standard input), refused once it passes MaxInputBytes.
Result<std::string> ReadInputStream(std::istream& in);

}  // namespace nb
