// The ordering of asset names shared by every platform's asset reader, and the keeping aside of
// files that could not be read.
#include "platform/core/Files.h"

#include <algorithm>
#include <string>

#include "platform/core/Utf8.h"

namespace nb {

namespace {
char FoldUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
}  // namespace

Result<std::string> MoveAside(Files& files, const std::string& path) {
    constexpr int MaxNumber = 9999;
    const std::string base = path + ".unreadable";
    for (int n = 0; n <= MaxNumber; ++n) {
        std::string candidate = n == 0 ? base : base + "." + std::to_string(n);
        // Only a name where nothing is at all is free: a folder or a link there is skipped too.
        const Result<bool> there = files.Look(candidate);
        if (!there || *there) continue;
        if (Status moved = files.Rename(path, candidate); !moved) return moved.GetError();
        return candidate;
    }
    return Error{"cannot move '" + path + "' aside: " + base + " to " + base + "." + std::to_string(MaxNumber) +
                 " are all taken"};
}

Result<Bytes> ReadAllRetrying(const Files& files, const std::string& path) {
    constexpr int Attempts = 3;
    Result<Bytes> bytes = files.ReadAll(path);
    for (int attempt = 1; attempt < Attempts && !bytes; ++attempt) bytes = files.ReadAll(path);
    return bytes;
}

bool OrdinalIgnoreCaseLess(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(FoldUpper(a[i]));
        const auto cb = static_cast<unsigned char>(FoldUpper(b[i]));
        if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
}

std::string PrintableName(std::string_view name) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        const size_t n = Utf8SequenceAt(name, i);
        if (n > 0) {
            out.append(name.substr(i, n));
            i += n;
            continue;
        }
        const auto b = static_cast<unsigned char>(name[i]);
        out += "\\x";
        out += Hex[b >> 4];
        out += Hex[b & 15];
        ++i;
    }
    return out;
}

}  // namespace nb
