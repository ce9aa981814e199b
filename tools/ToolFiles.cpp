// Whole-file reads, and writes that replace the target only once the new content is complete.
#include "ToolFiles.h"

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace nb {
namespace {

std::string LastSystemError() { return std::generic_category().message(errno); }

// A name beside the target that no other run is using: the target's name with a random suffix.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& target) {
    std::random_device device;
    const uint64_t suffix = (static_cast<uint64_t>(device()) << 32) ^ device();
    char hex[17] = {};
    std::to_chars(hex, hex + 16, suffix, 16);
    return target.parent_path() / ("." + target.filename().string() + ".tmp-" + hex);
}

}  // namespace

Result<Bytes> ReadFileBytes(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return Error{"cannot read: is a folder"};
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) return Error{"cannot open for reading: " + LastSystemError()};
    Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return Error{"cannot read: " + LastSystemError()};
    return bytes;
}

Result<std::string> ReadTextFile(const std::string& path) {
    Result<Bytes> bytes = ReadFileBytes(path);
    if (!bytes) return bytes.GetError();
    return std::string(bytes->begin(), bytes->end());
}

Status WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    const std::filesystem::path target(path);
    std::error_code ec;
    if (std::filesystem::is_directory(target, ec)) return Error{"cannot write: is a folder"};
    const std::filesystem::path temporary = TemporaryPathFor(target);
    {
        errno = 0;
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) return Error{"cannot create a file in '" + (target.has_parent_path() ? target.parent_path().string() : std::string(".")) + "': " + LastSystemError()};
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        file.close();
        if (!file) {
            const std::string reason = LastSystemError();
            std::filesystem::remove(temporary, ec);
            return Error{"cannot write: " + reason};
        }
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return Error{"cannot replace the file: " + ec.message()};
    }
    return Success();
}

}  // namespace nb
