// Base 58 by long division of the whole number (codes are short, so the square cost is nothing);
// leading zero bytes are written as leading '1's, as Bitcoin's addresses do, so no byte is lost.
#include "board/ShareCodeText.h"

#include <array>

namespace nb::sharecode {
namespace {

// Turns bytes into base 58 text and back, and computes a checksum over bytes. Both conversions
// keep the number as a list with its lowest digit first, multiply that list by the old base for
// each input digit, add the digit, and write the list out reversed. The lookup tables are built at
// compile time and the functions share no changing state, so calls may come in any order.
constexpr std::string_view Alphabet = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";
static_assert(Alphabet.size() == 58);

// Characters outside the alphabet get -1, because 0 is a real digit, that of '1'.
constexpr std::array<int8_t, 128> MakeDigits() {
    std::array<int8_t, 128> digits{};
    digits.fill(-1);
    for (size_t i = 0; i < Alphabet.size(); ++i) digits[static_cast<size_t>(Alphabet[i])] = static_cast<int8_t>(i);
    return digits;
}
constexpr std::array<int8_t, 128> Digits = MakeDigits();

constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> CrcTable = MakeCrcTable();

}  // namespace

std::string ToBase58(const std::span<const uint8_t> bytes) {
    size_t zeros = 0;
    while (zeros < bytes.size() && bytes[zeros] == 0) ++zeros;
    // Base-58 digits of the number, lowest first.
    std::vector<uint8_t> digits;
    digits.reserve(bytes.size() * 138 / 100 + 1);
    for (size_t i = zeros; i < bytes.size(); ++i) {
        // The carry never passes 255 (57 * 256 + 255 = 14847, and 14847 / 58 = 255), so 32 bits
        // are ample. A lone byte 0xff leaves digits 23 and 4, written "5Q".
        uint32_t carry = bytes[i];
        for (uint8_t& digit : digits) {
            carry += static_cast<uint32_t>(digit) << 8;
            digit = static_cast<uint8_t>(carry % 58);
            carry /= 58;
        }
        while (carry != 0) {
            digits.push_back(static_cast<uint8_t>(carry % 58));
            carry /= 58;
        }
    }
    std::string text(zeros, Alphabet[0]);
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) text.push_back(Alphabet[*it]);
    return text;
}

std::optional<std::vector<uint8_t>> FromBase58(const std::string_view text) {
    size_t ones = 0;
    while (ones < text.size() && text[ones] == Alphabet[0]) ++ones;
    // Bytes of the number, lowest first.
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() * 733 / 1000 + 1);
    for (size_t i = ones; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The size test comes first: a byte of 0x80 or more would index past the table.
        if (c >= Digits.size() || Digits[c] < 0) return std::nullopt;
        uint32_t carry = static_cast<uint32_t>(Digits[c]);
        for (uint8_t& byte : bytes) {
            carry += static_cast<uint32_t>(byte) * 58;
            byte = static_cast<uint8_t>(carry & 0xffu);
            carry >>= 8;
        }
        while (carry != 0) {
            bytes.push_back(static_cast<uint8_t>(carry & 0xffu));
            carry >>= 8;
        }
    }
    std::vector<uint8_t> result(ones, 0);
    result.insert(result.end(), bytes.rbegin(), bytes.rend());
    return result;
}

// Passing an earlier result as crc continues it over the next block, since the first inversion
// undoes that call's last one. An empty block returns crc unchanged.
uint32_t Crc32(const std::span<const uint8_t> bytes, uint32_t crc) {
    crc = ~crc;
    for (const uint8_t byte : bytes) crc = CrcTable[(crc ^ byte) & 0xffu] ^ (crc >> 8);
    return ~crc;
}

}  // namespace nb::sharecode
