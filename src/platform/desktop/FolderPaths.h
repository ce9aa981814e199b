// The path rules the file and asset stores share: a data-folder name can never leave its folder, an asset
// path can never climb out of the assets root, and whole files are read with a size limit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Files.h"
#include "platform/core/Result.h"

namespace nb {

// Files larger than this are refused rather than read into memory (levels and saves are tiny).
inline constexpr size_t MaxFileBytes = size_t{64} << 20;

struct FolderEntry {
    std::string fullPath;  // folder + "/" + name
    std::string name;      // one file name, never "", "." or ".."
};

// `path` is either a plain file name or an absolute path directly inside `folder`; anything else
// (sub-folders, "..", another folder) is refused with a message naming both.
Result<FolderEntry> PathInFolder(std::string_view folder, std::string_view path);

// A relative path of names under a root, without "." or ".." steps, empty names or NUL; returns
// root + "/" + the path.
Result<std::string> PathUnderRoot(std::string_view root, std::string_view relativePath);

// How a whole file is read: its size limit, and whether a symbolic link at the name is followed.
struct ReadRules {
    size_t maxBytes = MaxFileBytes;
    bool followLinks = true;
};

// The whole content of a regular file, at most `rules.maxBytes`. The file is opened without
// waiting (a pipe put at the name never blocks the game) and its type is checked on the open
// descriptor, so nothing swapped in after a listing is read; anything but a regular file is
// refused. Interrupted calls are tried again.
Result<Bytes> ReadWholeFile(const std::string& path, ReadRules rules = {});

}  // namespace nb
