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

namespace {

// The length of the well-formed UTF-8 sequence at `i`, or 0 when the byte there starts none.
size_t Utf8SequenceAt(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    if (b < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0) low = 0xA0;   // no overlong forms
        if (b == 0xED) high = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        const unsigned char c = byte(i + k);
        if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

}  // namespace

bool IsUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t n = Utf8SequenceAt(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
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
