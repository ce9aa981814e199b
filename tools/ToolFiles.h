// Whole-file reads and writes for the tool. A write goes to a temporary file beside the target and
// is renamed over it at the end, so that a failed run never leaves a half-written file.
#pragma once

#include <span>
#include <string>

#include "persistence/RecordCodec.h"
#include "platform/core/Result.h"

namespace nb {

// Errors give the reason only; callers put the file name in front.
Result<Bytes> ReadFileBytes(const std::string& path);
Result<std::string> ReadTextFile(const std::string& path);
Status WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace nb
