// The in-memory data folder.
#include "platform/headless/MemoryFiles.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/desktop/FolderPaths.h"

namespace nb {

namespace {

// The next failure planned for the name, or 0.
int TakeFault(std::map<std::string, std::deque<int>>& faults, const std::string& name) {
    const auto found = faults.find(name);
    // A list used up by earlier calls stays in the map, so a missing name and an empty list both
    // mean no failure.
    if (found == faults.end() || found->second.empty()) return 0;
    const int error = found->second.front();
    // A planned 0 is used up too and lets its call through: with {0, 5} the first call goes ahead
    // and the second fails with error 5.
    found->second.pop_front();
    return error;
}

}  // namespace

MemoryFiles::MemoryFiles(std::string f) : folder(std::move(f)) {}

// A failed look counts as absent, and asking uses up a planned look fault just as Look does.
bool MemoryFiles::Exists(const std::string& path) const {
    const Result<bool> there = Look(path);
    return there && *there;
}

Result<bool> MemoryFiles::Look(const std::string& path) const {
    const Result<FolderEntry> entry = PathInFolder(folder, path);
    if (!entry) return entry.GetError();
    if (const int error = TakeFault(lookFaults, entry->name); error != 0) {
        return Error{"cannot tell what '" + entry->fullPath + "' is: " + std::strerror(error)};
    }
    return files.contains(entry->name);
}

Result<Bytes> MemoryFiles::ReadAll(const std::string& path) const {
    const Result<FolderEntry> entry = PathInFolder(folder, path);
    if (!entry) return entry.GetError();
    if (const int error = TakeFault(readFaults, entry->name); error != 0) {
        return Error{"cannot read '" + entry->fullPath + "': " + std::strerror(error)};
    }
    const auto found = files.find(entry->name);
    if (found == files.end()) return Error{"cannot read '" + entry->fullPath + "': No such file or directory"};
    return found->second;
}

Status MemoryFiles::WriteAll(const std::string& path, std::span<const uint8_t> bytes) {
    const Result<FolderEntry> entry = PathInFolder(folder, path);
    if (!entry) return entry.GetError();
    // Tested ahead of the planned faults, so a write refused here leaves the fault list as it was.
    if (failWrites) return Error{"cannot write '" + entry->fullPath + "': writes are switched off"};
    if (const int error = TakeFault(writeFaults, entry->name); error != 0) {
        return Error{"cannot write '" + entry->fullPath + "': " + std::strerror(error)};
    }
    files[entry->name] = Bytes(bytes.begin(), bytes.end());
    ++writeCount;
    return Success();
}

// Both paths are resolved before anything changes, so a bad target name uses up no fault and
// leaves the source in place.
Status MemoryFiles::Rename(const std::string& from, const std::string& to) {
    const Result<FolderEntry> source = PathInFolder(folder, from);
    if (!source) return source.GetError();
    const Result<FolderEntry> target = PathInFolder(folder, to);
    if (!target) return target.GetError();
    if (failWrites) return Error{"cannot rename '" + source->fullPath + "': writes are switched off"};
    if (const int error = TakeFault(writeFaults, source->name); error != 0) {
        return Error{"cannot rename '" + source->fullPath + "': " + std::strerror(error)};
    }
    const auto found = files.find(source->name);
    if (found == files.end()) return Error{"cannot rename '" + source->fullPath + "': No such file or directory"};
    if (source->name == target->name) return Success();
    // The bytes are moved out before the erase destroys their entry. A file already under the
    // target name is replaced, and writeCount stays the same.
    Bytes bytes = std::move(found->second);
    files.erase(found);
    files[target->name] = std::move(bytes);
    return Success();
}

Status MemoryFiles::WriteSoon(const std::string& path, Bytes bytes) {
    // Unheld, a failure goes straight back to the caller and is not kept for TakeWriteFailures.
    if (!holdWrites) return WriteAll(path, bytes);
    const Result<FolderEntry> entry = PathInFolder(folder, path);
    if (!entry) return entry.GetError();
    const auto same = std::find_if(held.begin(), held.end(), [&](const auto& h) { return h.first == entry->name; });
    if (same != held.end()) {
        // The newer bytes keep the older record's place: holding a, b, then a again releases the
        // new a before b.
        same->second = std::move(bytes);
    } else {
        held.emplace_back(entry->name, std::move(bytes));
    }
    return Success();
}

void MemoryFiles::ReleaseWrites() {
    std::vector<std::pair<std::string, Bytes>> writes;
    // The queue is emptied before any write is tried. A record whose write fails is dropped, its
    // error is kept, and the rest still go ahead.
    writes.swap(held);
    for (const auto& [name, bytes] : writes) {
        if (Status written = WriteAll(name, bytes); !written) failures.push_back(written.GetError());
    }
}

std::vector<Error> MemoryFiles::TakeWriteFailures() {
    std::vector<Error> taken;
    // Swapping with an empty list means each failure is reported once, oldest first.
    taken.swap(failures);
    return taken;
}

}  // namespace nb
