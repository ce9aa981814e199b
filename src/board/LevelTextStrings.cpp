// The strings of the level text form: how the writer quotes them and how the reader takes them
// back, byte for byte, whatever they hold.
#include "board/LevelTextStrings.h"

#include "platform/core/Utf8.h"

namespace nb {
namespace {

// Writes two digits even for small values, so byte 0x0b followed by the letter 'a' becomes "\x0ba"
// and reads back unambiguously. The parameter is unsigned so that the shift of a byte from 0x80 up
// stays within the digits.
void AppendHexEscape(std::string& out, unsigned char c) {
    constexpr std::string_view Digits = "0123456789abcdef";
    out += "\\x";
    out += Digits[c >> 4];
    out += Digits[c & 15];
}

// Gives -1 for anything else. Capitals are taken too, though the writer uses small letters.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Result<std::string> ReadQuotedLevelString(std::string_view text, size_t& pos) {
    std::string out;
    // Steps over the opening quote without looking at it, so the caller must have found it at pos.
    ++pos;
    while (pos < text.size()) {
        const char c = text[pos++];
        if (c == '"') {
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character leaves the loop and ends in the error for a missing
        // quote.
        if (pos >= text.size()) {
            break;
        }
        const char e = text[pos++];
        switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'x': {
                // A digit beyond the end counts as -1, so "\x4" at the end of the text gives the
                // error and nothing is read past it.
                const int hi = pos < text.size() ? HexDigit(text[pos]) : -1;
                const int lo = pos + 1 < text.size() ? HexDigit(text[pos + 1]) : -1;
                if (hi < 0 || lo < 0) {
                    return Error{"\\x in a string needs two hex digits, found '" + std::string(text.substr(pos, 2)) +
                                 "'"};
                }
                out += static_cast<char>(hi * 16 + lo);
                pos += 2;
                break;
            }
            default:
                return Error{std::string("unknown escape '\\") + e +
                             "' in a string (known: \\\" \\\\ \\n \\r \\t \\xHH)"};
        }
    }
    return Error{"string has no closing quote"};
}

std::string QuoteLevelString(const RecordString& value) {
    // The token stands without quotes, while a string that exists gets them even when empty, so
    // null and "" stay apart.
    if (!value) return std::string(LevelTextNull);
    const std::string_view s = *value;
    std::string out = "\"";
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            // A length of 0 marks a byte that starts no UTF-8 sequence. That byte alone is escaped
            // and the next one is tried afresh; a sequence that is found is copied whole.
            const size_t length = Utf8SequenceAt(s, i);
            if (length == 0) {
                AppendHexEscape(out, c);
                ++i;
            } else {
                out += s.substr(i, length);
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // The remaining control characters would be lost or confusing in an editor, so
                // they are written as hex; other ASCII stays readable.
                if (c < 0x20 || c == 0x7F) {
                    AppendHexEscape(out, c);
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    return out + "\"";
}

}  // namespace nb
