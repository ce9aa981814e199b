// Whole-file reads and writes for the tool. A write goes to a temporary file beside the target and
// is renamed over it at the end, so that a failed run never leaves a half-written file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/RecordCodec.h"
#include "platform/core/Result.h"

namespace nb {

// Level and save files are a few kilobytes; anything past this is not one of ours.
inline constexpr uintmax_t MaxInputFileBytes = 16u << 20;

// Errors give the reason only; callers put the file name in front.
Result<Bytes> ReadFileBytes(const std::string& path);
Result<std::string> ReadTextFile(const std::string& path);
Status WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// A record file of either kind; a level file (a save file given by mistake gets its own message);
// a level file or a level source in the text form (by its ".txt").
Result<AnyRecord> ReadRecordFile(const std::string& path);
Result<LevelData> ReadLevelFile(const std::string& path);
Result<LevelData> ReadLevelFileOrSource(const std::string& path);

// The regular files directly in `folder` whose names end in one of `extensions` (".dat"), as paths
// "folder/name", listed as the game lists its levels: the same names, in the same order.
Result<std::vector<std::string>> ListFolder(const std::string& folder, std::span<const std::string_view> extensions);

// The level files and level sources of a folder, in the game's order: its *.dat files and its *.txt
// files but CMakeLists.txt, the build's own.
Result<std::vector<std::string>> ListLevelFolder(const std::string& folder);

// Whether the path's extension is `extension` (".txt"), letter case ignored.
bool HasExtension(std::string_view path, std::string_view extension);

}  // namespace nb
