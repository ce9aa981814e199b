// Safe whole-file writes in the data folder: temporary file, fsync, rename, fsync of the folder; made
// on the writer thread when the game hands them over.
#include "platform/desktop/DiskFiles.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/desktop/FolderPaths.h"

namespace nb {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view AppFolder = "nestbound";

// The result is fixed at construction, so a later change of working directory doesn't move the
// data folder. The clean-up is by text alone: "/data/x/../save/" becomes "/data/save", and the
// root "/" keeps its slash. If the current directory can't be read, the path stays as given.
std::string Absolute(std::string_view path) {
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(std::string(path)), ec);
    if (ec) p = fs::path(std::string(path));
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// getpwuid_r puts the strings that `entry` points to into `buffer`, so the home path has to be
// copied into the returned string before `buffer` goes. A user without an entry gives 0 with
// `found` null, which ends in an empty string like a failure does.
std::string HomeFromPasswordDatabase() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return {};
}

// Call it straight after the failing call, since the next system call may overwrite errno.
std::string ErrnoText() {
    return std::strerror(errno);
}

// One write may take only part of the data, so the loop goes on from `done`: if 4096 of 10000
// bytes are taken, the next call offers 5904 from offset 4096. An empty span succeeds without a
// call.
bool WriteFully(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The name of a temporary file of WriteAll's: "." + a ".dat" file's name + "." + six letters or
// digits from mkostemp.
bool IsOurTemporaryName(std::string_view name) {
    constexpr size_t Suffix = 7;  // ".XXXXXX"
    // The shortest match is 13 characters, as in ".a.dat.Ab12Cd": the dot, a name of at least
    // five, and the suffix. This test also keeps the lengths subtracted below from wrapping round.
    if (name.size() < 1 + 5 + Suffix || name.front() != '.') return false;
    const std::string_view tail = name.substr(name.size() - Suffix);
    if (tail.front() != '.') return false;
    for (const char c : tail.substr(1)) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!plain) return false;
    }
    const std::string_view target = name.substr(1, name.size() - 1 - Suffix);
    // For ".level.dat.a1B2c3" the target is "level.dat". Anything else hidden in the folder fails
    // here and is left alone.
    return target.size() > 4 && target.ends_with(".dat") && target.front() != '.';
}

// What is at a full path, links not followed: true for a plain file, false when nothing is there.
Result<bool> LookAt(const std::string& fullPath) {
    struct stat info {};
    if (::lstat(fullPath.c_str(), &info) != 0) {
        if (errno == ENOENT) return false;
        return Error{"cannot tell what '" + fullPath + "' is: " + ErrnoText()};
    }
    if (S_ISREG(info.st_mode)) return true;
    if (S_ISLNK(info.st_mode)) return Error{"'" + fullPath + "' is a symbolic link, which the game does not follow"};
    if (S_ISDIR(info.st_mode)) return Error{"'" + fullPath + "' is a folder, not a file"};
    return Error{"'" + fullPath + "' is not a regular file"};
}

}  // namespace

// The sweep has to come before this object's first write, because a temporary file in use has the
// same form of name as a leftover. `writer` is still null here, so no write can be under way on
// its thread.
DiskFiles::DiskFiles(std::string givenFolder) : folder(Absolute(givenFolder.empty() ? DefaultFolder() : givenFolder)) {
    RemoveLeftoverTemporaries();
}

void DiskFiles::RemoveLeftoverTemporaries() const {
    // A write killed between making its temporary file and the rename leaves it behind; nothing
    // else ever uses these names, so at start-up every one of them is a leftover.
    DIR* dir = ::opendir(folder.c_str());
    // A missing folder is normal before the first write, as CreateFolder runs only from WriteAll.
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!IsOurTemporaryName(name)) continue;
        const std::string full = folder + "/" + std::string(name);
        struct stat info {};
        // A folder or link that happens to bear such a name is kept. A failed unlink is ignored,
        // and the next start tries again.
        if (::lstat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(full.c_str());
    }
    ::closedir(dir);
}

std::string DiskFiles::ChooseFolder(std::string_view given, const char* xdgDataHome, const char* home) {
    if (!given.empty()) return std::string(given);
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/" + std::string(AppFolder);
    // An empty HOME counts as unset.
    std::string homeFolder = (home != nullptr && home[0] != '\0') ? std::string(home) : HomeFromPasswordDatabase();
    // The last resort gives "./.local/share/nestbound", which the constructor turns into an
    // absolute path.
    if (homeFolder.empty()) homeFolder = ".";
    return homeFolder + "/.local/share/" + std::string(AppFolder);
}

std::string DiskFiles::DefaultFolder() {
    return ChooseFolder({}, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

bool DiskFiles::Exists(const std::string& path) const {
    // False also covers a bad name, a link, a folder and a failed lstat; Look tells these apart
    // from a missing file.
    const Result<bool> there = Look(path);
    return there && *there;
}

Result<bool> DiskFiles::Look(const std::string& path) const {
    const Result<FolderEntry> entry = PathInFolder(folder, path);
    if (!entry) return entry.GetError();
    // Without this wait, a new file whose first write is still queued would be reported as
    // missing.
    FlushIfPending(entry->fullPath);
    return LookAt(entry->fullPath);
}

Result<Bytes> DiskFiles::ReadAll(const std::string& path) const {
    const Result<FolderEntry> entry = PathInFolder(folder, path);
    if (!entry) return entry.GetError();
    FlushIfPending(entry->fullPath);
    return ReadWholeFile(entry->fullPath, ReadRules{MaxFileBytes, false});
}

// The writer's queue is keyed by full path, so callers pass the one from PathInFolder. The wait is
// for the whole queue, not just this file. It must not run on the writer thread for the file being
// written there: that write would wait for its own end.
void DiskFiles::FlushIfPending(const std::string& fullPath) const {
    if (writer != nullptr && writer->Pending(fullPath)) writer->Flush();
}

// Success means only that the record was handed over; where it is written on the thread, a later
// failure comes out through TakeWriteFailures. `writer` is made here without a lock, so calls must
// not overlap.
Status DiskFiles::WriteSoon(const std::string& path, Bytes bytes) {
    const Result<FolderEntry> entry = PathInFolder(folder, path);
    if (!entry) return entry.GetError();
    if (writer == nullptr) {
        // The writer hands back the full path, which WriteAll accepts because PathInFolder allows
        // an absolute path directly in the folder.
        writer = std::make_unique<BackgroundWriter>(
            [this](const std::string& fullPath, std::span<const uint8_t> data) { return WriteAll(fullPath, data); });
    }
    writer->Put(entry->fullPath, std::move(bytes));
    return Success();
}

bool DiskFiles::WritesPending() const {
    return writer != nullptr && writer->Pending();
}

void DiskFiles::Flush() {
    if (writer != nullptr) writer->Flush();
}

std::vector<Error> DiskFiles::TakeWriteFailures() {
    return writer != nullptr ? writer->TakeFailures() : std::vector<Error>{};
}

Status DiskFiles::CreateFolder() const {
    std::error_code ec;
    // A folder that already exists is no error, so WriteAll can call this each time.
    fs::create_directories(folder, ec);
    if (ec) return Error{"cannot create the data folder '" + folder + "': " + ec.message()};
    return Success();
}

Status DiskFiles::WriteAll(const std::string& path, std::span<const uint8_t> bytes) {
    const Result<FolderEntry> entry = PathInFolder(folder, path);
    if (!entry) return entry.GetError();
    if (Status made = CreateFolder(); !made) return made;

    const std::string& target = entry->fullPath;
    // Only a plain file is replaced: a link would be cut off from its target, a folder cannot be,
    // and a file made read-only is one the player wants left as it is.
    struct stat old {};
    if (::lstat(target.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) {
            // This second look finds the wording for the error. The file may have changed since
            // the first one, so a result without an error still needs a text.
            const Result<bool> what = LookAt(target);
            return Error{"cannot write '" + target + "': " + (what ? "not a regular file" : what.ErrorMessage())};
        }
        // A rename needs write permission on the folder, not on the file it replaces, so the mode
        // has to be tested here. Mode 0444 has none of the three write bits and is refused; 0644
        // passes.
        if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            return Error{"cannot write '" + target + "': it is read-only, and is left as it is"};
        }
    } else if (errno != ENOENT) {
        return Error{"cannot write '" + target + "': " + ErrnoText()};
    }
    // For "level.dat" this is ".level.dat.XXXXXX", the form IsOurTemporaryName recognises, so the
    // two must change together. It lies in the same folder because a rename can't cross file
    // systems.
    std::string pattern = folder + "/." + entry->name + ".XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return Error{"cannot write '" + target + "': " + ErrnoText()};
    // mkostemp has replaced the X's in place, so `pattern` now holds the real name.
    const std::string& temporary = pattern;

    const auto fail = [&](const std::string& why) -> Status {
        ::unlink(temporary.c_str());
        return Error{"cannot write '" + target + "': " + why};
    };
    // The data must reach the disk before the rename; otherwise a power cut could leave the
    // target's name on an empty or partial file.
    if (!WriteFully(fd, bytes) || ::fsync(fd) != 0) {
        // Taken before close, which may change errno.
        const std::string why = ErrnoText();
        ::close(fd);
        return fail(why);
    }
    // close can still report a write error, so the old file isn't replaced until it has succeeded.
    if (::close(fd) != 0) return fail(ErrnoText());
    if (::rename(temporary.c_str(), target.c_str()) != 0) return fail(ErrnoText());

    // The rename itself reaches the disk once the folder is flushed; a failure here loses nothing.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    // This runs before the writer marks the file as done, so on that thread a hook that looks at
    // or reads this same file would wait for ever.
    if (written) written();
    return Success();
}

Status DiskFiles::Rename(const std::string& from, const std::string& to) {
    const Result<FolderEntry> source = PathInFolder(folder, from);
    if (!source) return source.GetError();
    const Result<FolderEntry> target = PathInFolder(folder, to);
    if (!target) return target.GetError();
    // A queued write of the source would bring the old name back after the rename, and one of the
    // target would overwrite the renamed file.
    FlushIfPending(source->fullPath);
    FlushIfPending(target->fullPath);
    // A file already at the target is replaced.
    if (::rename(source->fullPath.c_str(), target->fullPath.c_str()) != 0) {
        return Error{"cannot rename '" + source->fullPath + "' to '" + target->fullPath + "': " + ErrnoText()};
    }
    if (written) written();
    return Success();
}

}  // namespace nb
