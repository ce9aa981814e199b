// Whole-file reads, and writes that replace the target only once the new content is complete.
#include "ToolFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "board/LevelText.h"
#include "platform/core/Files.h"

namespace nb {
namespace {

// Moves bytes between the disk and the record types, and returns failures as errors that leave
// naming the file to the caller. ReadFileBytes does the reading and the limits; the text, record
// and level readers are layers over it that choose by extension and by the type of record found.
// Writing goes to a temporary file first, which is then renamed over the target. This helper reads
// errno, so it must run straight after the failing call, before a clean-up call such as close can
// change the value.
std::string LastSystemError() {
    return std::generic_category().message(errno);
}

// Folds ASCII letters only and ignores the locale; other bytes, such as those of UTF-8 names, pass
// unchanged.
char FoldCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A name beside the target that no other run is using: the target's name with a random suffix. It
// starts with a dot and does not end in the target's extension, so no listing of level files sees it.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& target) {
    std::random_device device;
    const uint64_t suffix = (static_cast<uint64_t>(device()) << 32) ^ device();
    // A 64-bit number needs at most 16 hex digits. to_chars writes no terminator, so the zeroed
    // 17th byte ends the string.
    char hex[17] = {};
    std::to_chars(hex, hex + 16, suffix, 16);
    // Staying in the target's folder keeps both names on one file system, which rename needs to
    // replace a file.
    return target.parent_path() / ("." + target.filename().string() + ".tmp-" + hex);
}

}  // namespace

Result<Bytes> ReadFileBytes(const std::string& path) {
    std::error_code ec;
    // This first look serves the clearer messages. If it fails, both tests below are false and the
    // open reports the system's reason.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) return Error{"cannot read: is a folder"};
    if (std::filesystem::is_regular_file(status)) {
        const uintmax_t size = std::filesystem::file_size(path, ec);
        if (!ec && size > MaxInputFileBytes) {
            return Error{"cannot read: " + std::to_string(size) +
                         " bytes is more than any level or save file holds (at most " +
                         std::to_string(MaxInputFileBytes) + ")"};
        }
    }
    // Opened without waiting and checked on the open descriptor: a pipe or a device (even one put
    // at the name after the look above) is refused, never waited on nor read without end.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return Error{"cannot open for reading: " + LastSystemError()};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const std::string reason = LastSystemError();
        ::close(fd);
        return Error{"cannot read: " + reason};
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Error{"cannot read: not a regular file (a pipe, a device or a socket)"};
    }
    Bytes bytes;
    // Each read takes at most 65536 bytes, so the collected data can pass the limit by no more
    // than one buffer before the file is refused.
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal that interrupts the read is no failure; the read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::string reason = LastSystemError();
            ::close(fd);
            return Error{"cannot read: " + reason};
        }
        // Zero means the end of the file. An empty file thus gives empty bytes and no error.
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
        // A file that grows while it is read still stops at the limit.
        if (bytes.size() > MaxInputFileBytes) {
            ::close(fd);
            return Error{"cannot read: more than " + std::to_string(MaxInputFileBytes) +
                         " bytes, more than any level or save file holds"};
        }
    }
    ::close(fd);
    return bytes;
}

Result<std::string> ReadTextFile(const std::string& path) {
    Result<Bytes> bytes = ReadFileBytes(path);
    if (!bytes) return bytes.GetError();
    return std::string(bytes->begin(), bytes->end());
}

// Only the final rename touches the target, so until then its old content stays in place. When
// writing or renaming fails, the temporary file is removed.
Status WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    const std::filesystem::path target(path);
    std::error_code ec;
    if (std::filesystem::is_directory(target, ec)) return Error{"cannot write: is a folder"};
    const std::filesystem::path temporary = TemporaryPathFor(target);
    {
        // Cleared so that the message below cannot show an error left by an earlier call.
        errno = 0;
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) {
            const std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
            return Error{"cannot create a file in '" + folder + "': " + LastSystemError()};
        }
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the stream's buffer, so an error such as a full disk may first appear
        // here. That is why the state is tested after close and not straight after write.
        file.close();
        if (!file) {
            const std::string reason = LastSystemError();
            std::filesystem::remove(temporary, ec);
            return Error{"cannot write: " + reason};
        }
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        // ec still holds the reason for the failed rename, so the clean-up reports into a variable
        // of its own.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return Error{"cannot replace the file: " + ec.message()};
    }
    return Success();
}

bool HasExtension(std::string_view path, std::string_view extension) {
    // Without this test the subtraction below would wrap around for a path shorter than the
    // extension.
    if (path.size() < extension.size()) return false;
    const std::string_view tail = path.substr(path.size() - extension.size());
    return std::equal(tail.begin(), tail.end(), extension.begin(),
                      [](char l, char r) { return FoldCase(l) == FoldCase(r); });
}

Result<std::vector<std::string>> ListFolder(const std::string& folder, std::span<const std::string_view> extensions) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return Error{"cannot list the folder: " + ec.message()};
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        // Links are followed, so a link to a regular file counts. An entry whose kind cannot be
        // found out is skipped.
        if (!entry.is_regular_file(ec)) continue;
        // This comparison is exact, unlike HasExtension: "a.DAT" is not listed for ".dat".
        const bool wanted =
            std::any_of(extensions.begin(), extensions.end(), [&](std::string_view e) { return name.ends_with(e); });
        if (wanted) names.push_back(name);
    }
    // Names that differ only in letter case keep a fixed order between them.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // "a.dat" and "A.dat" are equal without case, so the plain comparison decides and puts
        // "A.dat" first. Directory order is unspecified, and the sort makes the list the same on
        // each run.
        return OrdinalIgnoreCaseLess(a, b) || (!OrdinalIgnoreCaseLess(b, a) && a < b);
    });
    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const std::string& name : names) paths.push_back((std::filesystem::path(folder) / name).string());
    return paths;
}

Result<std::vector<std::string>> ListLevelFolder(const std::string& folder) {
    constexpr std::string_view Extensions[] = {".dat", ".txt"};
    Result<std::vector<std::string>> files = ListFolder(folder, Extensions);
    if (!files) return files;
    // CMakeLists.txt passes the extension filter but is a build script, and would otherwise be
    // read as a level.
    std::erase_if(files.Value(),
                  [](const std::string& path) { return std::filesystem::path(path).filename() == "CMakeLists.txt"; });
    return files;
}

Result<AnyRecord> ReadRecordFile(const std::string& path) {
    Result<Bytes> bytes = ReadFileBytes(path);
    if (!bytes) return bytes.GetError();
    return ReadAnyRecord(bytes.Value());
}

Result<LevelData> ReadLevelFile(const std::string& path) {
    Result<AnyRecord> record = ReadRecordFile(path);
    if (!record) return record.GetError();
    // get_if gives null for a record of another type. The level is moved out because the local
    // record ends with this function.
    if (auto* level = std::get_if<LevelData>(&record.Value())) return std::move(*level);
    return Error{"holds a PlayerData record (a save file), not a level"};
}

Result<LevelData> ReadLevelFileOrSource(const std::string& path) {
    // The extension alone decides, in either letter case: ".txt" is parsed as level text, and any
    // other name is read as a record file.
    if (!HasExtension(path, ".txt")) return ReadLevelFile(path);
    Result<std::string> text = ReadTextFile(path);
    if (!text) return text.GetError();
    return ReadLevelText(text.Value());
}

}  // namespace nb
