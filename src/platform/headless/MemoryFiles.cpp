// The in-memory data folder.
#include "platform/headless/MemoryFiles.h"

#include <utility>

#include "platform/headless/FolderPaths.h"

namespace nb {

MemoryFiles::MemoryFiles(std::string f) : folder(std::move(f)) {}

bool MemoryFiles::Exists(const std::string& path) const {
    const Result<FolderEntry> entry = PathInFolder(folder, path);
    return entry && files.contains(entry->name);
}

Result<Bytes> MemoryFiles::ReadAll(const std::string& path) const {
    const Result<FolderEntry> entry = PathInFolder(folder, path);
    if (!entry) return entry.GetError();
    const auto found = files.find(entry->name);
    if (found == files.end()) return Error{"cannot read '" + entry->fullPath + "': No such file or directory"};
    return found->second;
}

Status MemoryFiles::WriteAll(const std::string& path, std::span<const uint8_t> bytes) {
    const Result<FolderEntry> entry = PathInFolder(folder, path);
    if (!entry) return entry.GetError();
    if (failWrites) return Error{"cannot write '" + entry->fullPath + "': writes are switched off"};
    files[entry->name] = Bytes(bytes.begin(), bytes.end());
    ++writeCount;
    return Success();
}

Status MemoryFiles::Rename(const std::string& from, const std::string& to) {
    const Result<FolderEntry> source = PathInFolder(folder, from);
    if (!source) return source.GetError();
    const Result<FolderEntry> target = PathInFolder(folder, to);
    if (!target) return target.GetError();
    if (failWrites) return Error{"cannot rename '" + source->fullPath + "': writes are switched off"};
    const auto found = files.find(source->name);
    if (found == files.end()) return Error{"cannot rename '" + source->fullPath + "': No such file or directory"};
    if (source->name == target->name) return Success();
    Bytes bytes = std::move(found->second);
    files.erase(found);
    files[target->name] = std::move(bytes);
    return Success();
}

}  // namespace nb
