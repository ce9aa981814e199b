// Lexical path checks (no file system access), and the bounded whole-file read.
#include "platform/desktop/FolderPaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace nb {
namespace {

namespace fs = std::filesystem;

// A zero byte is refused because the system calls take C strings and would stop at it, opening a
// different name from the one checked.
bool PlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::string Trimmed(std::string_view folder) {
    std::string f(folder);
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    return f;
}

std::string ErrnoText() {
    return std::strerror(errno);
}

}  // namespace

// Takes a bare name or a full path directly in the folder. With the folder "/data", "a.dat" and
// "/data/./a.dat" both give "/data/a.dat", while "/data/sub/a.dat" is refused because its parent
// is another folder.
Result<FolderEntry> PathInFolder(std::string_view folder, std::string_view path) {
    const std::string base = Trimmed(folder);
    const auto refuse = [&]() -> Result<FolderEntry> {
        return Error{"'" + std::string(path) + "' is not a file name in the data folder '" + base + "'"};
    };
    if (path.find('\0') != std::string_view::npos) return refuse();
    std::string name;
    if (!path.empty() && path.front() == '/') {
        const fs::path normal = fs::path(std::string(path)).lexically_normal();
        if (normal.parent_path() != fs::path(base).lexically_normal()) return refuse();
        name = normal.filename().string();
    } else {
        // Normalising comes before the name test, so "./a.dat" passes as "a.dat", while "../a.dat"
        // keeps its slash and is refused.
        name = fs::path(std::string(path)).lexically_normal().string();
    }
    if (!PlainName(name)) return refuse();
    // The root is handled apart so that the path doesn't start with two slashes.
    return FolderEntry{base == "/" ? "/" + name : base + "/" + name, name};
}

Result<std::string> PathUnderRoot(std::string_view root, std::string_view relativePath) {
    const auto refuse = [&]() -> Result<std::string> {
        return Error{"'" + std::string(relativePath) + "' is not a path inside the assets folder"};
    };
    if (relativePath.empty() || relativePath.front() == '/') return refuse();
    size_t start = 0;
    // The `<=` lets a trailing slash be seen: for "a/" the second round starts at 2, the size,
    // finds an empty step and refuses it. For "a/b" the start goes 0, 2, 4 and the loop ends.
    while (start <= relativePath.size()) {
        const size_t end = std::min(relativePath.find('/', start), relativePath.size());
        if (!PlainName(relativePath.substr(start, end - start))) return refuse();
        start = end + 1;
    }
    return Trimmed(root) + "/" + std::string(relativePath);
}

Result<Bytes> ReadWholeFile(const std::string& path, ReadRules rules) {
    // O_NONBLOCK keeps the open from hanging on a pipe with no writer, before the type can be
    // tested below. O_NOCTTY keeps a terminal from becoming the process's own.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (rules.followLinks ? 0 : O_NOFOLLOW);
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ELOOP && !rules.followLinks) return Error{"cannot read '" + path + "': it is a symbolic link"};
        return Error{"cannot read '" + path + "': " + ErrnoText()};
    }
    const auto fail = [&](const std::string& why) -> Result<Bytes> {
        ::close(fd);
        return Error{"cannot read '" + path + "': " + why};
    };
    struct stat info {};
    // Asking the open descriptor rather than the path means the type and size belong to the very
    // file that is read.
    if (::fstat(fd, &info) != 0) return fail(ErrnoText());
    if (!S_ISREG(info.st_mode)) return fail("not a regular file");
    // Tested before the buffer is made, so an oversized file costs no memory.
    if (static_cast<uintmax_t>(info.st_size) > rules.maxBytes) {
        return fail("larger than " + std::to_string(rules.maxBytes) + " bytes");
    }
    Bytes bytes(static_cast<size_t>(info.st_size));
    size_t got = 0;
    int busy = 0;
    constexpr int BusyTries = 3;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        // `busy` counts over the whole read and is never reset: two such answers are retried and
        // the third is an error.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && ++busy < BusyTries) continue;
        if (n < 0) return fail(ErrnoText());
        if (n == 0) break;  // the file shrank while we read it
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    // Cuts off the unread end if the file shrank; bytes added after fstat are not read.
    bytes.resize(got);
    return bytes;
}

}  // namespace nb
