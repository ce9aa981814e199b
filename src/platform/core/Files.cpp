// The ordering of asset names shared by every platform's asset reader, and the keeping aside of
// files that could not be read.
#include "platform/core/Files.h"

#include <algorithm>
#include <string>

namespace nb {

namespace {
char FoldUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

Result<std::string> MoveAside(Files& files, const std::string& path) {
    constexpr int MaxNumber = 9999;
    const std::string base = path + ".unreadable";
    for (int n = 0; n <= MaxNumber; ++n) {
        std::string candidate = n == 0 ? base : base + "." + std::to_string(n);
        if (files.Exists(candidate)) continue;
        if (Status moved = files.Rename(path, candidate); !moved) return moved.GetError();
        return candidate;
    }
    return Error{"cannot move '" + path + "' aside: " + base + " to " + base + "." + std::to_string(MaxNumber) +
                 " are all taken"};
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

}  // namespace nb
