// The range coder: LZMA's scheme of 11-bit probabilities and 32-bit range, with the carry held back
// in a cached byte; the probabilities come from the counts of the bits each context has seen.
#include "board/ShareCodeRange.h"

namespace nb::sharecode {
namespace {

constexpr int ModelBits = 11;
constexpr uint32_t ModelOne = 1u << ModelBits;
constexpr uint32_t Top = 1u << 24;

}  // namespace

uint32_t BitModel::ZeroOdds() const {
    const uint32_t odds = ((2u * zeros + 1u) * ModelOne) / (2u * (zeros + ones) + 2u);
    return odds < 1 ? 1 : odds > ModelOne - 1 ? ModelOne - 1 : odds;
}

void BitModel::Saw(const bool bit) {
    // Halved when full, so a long stream still adapts; no level comes near.
    if (zeros + ones >= 60000) {
        zeros = static_cast<uint16_t>(zeros / 2);
        ones = static_cast<uint16_t>(ones / 2);
    }
    if (bit) {
        ++ones;
    } else {
        ++zeros;
    }
}

void RangeWriter::Bit(BitModel& model, const bool bit) {
    const uint32_t bound = (range >> ModelBits) * model.ZeroOdds();
    model.Saw(bit);
    if (!bit) {
        range = bound;
    } else {
        low += bound;
        range -= bound;
    }
    while (range < Top) {
        range <<= 8;
        ShiftLow();
    }
}

void RangeWriter::Direct(const uint32_t value, const int count) {
    for (int i = count - 1; i >= 0; --i) {
        range >>= 1;
        if ((value >> i) & 1u) low += range;
        while (range < Top) {
            range <<= 8;
            ShiftLow();
        }
    }
}

void RangeWriter::ShiftLow() {
    if (static_cast<uint32_t>(low) < 0xff000000u || (low >> 32) != 0) {
        const uint8_t carry = static_cast<uint8_t>(low >> 32);
        uint8_t pending = cache;
        do {
            out.push_back(static_cast<uint8_t>(pending + carry));
            pending = 0xff;
        } while (--cacheSize != 0);
        cache = static_cast<uint8_t>(low >> 24);
    }
    ++cacheSize;
    low = (low & 0x00ffffffu) << 8;
}

std::vector<uint8_t> RangeWriter::Finish() {
    // Any value in [low, low + range) reads back the same; the one with the most trailing zeros
    // lets the most bytes go.
    const uint64_t high = low + range;
    for (int zeros = 40; zeros >= 0; --zeros) {
        const uint64_t mask = (uint64_t{1} << zeros) - 1;
        const uint64_t value = (low + mask) & ~mask;
        if (value >= low && value < high) {
            low = value;
            break;
        }
    }
    for (int i = 0; i < 5; ++i) ShiftLow();
    // The first byte is the empty cache's, always zero: the reader starts without it.
    out.erase(out.begin());
    while (!out.empty() && out.back() == 0) out.pop_back();
    return std::move(out);
}

RangeReader::RangeReader(const std::span<const uint8_t> stream) : bytes(stream) {
    for (int i = 0; i < 4; ++i) code = (code << 8) | Next();
}

uint8_t RangeReader::Next() {
    const uint8_t byte = position < bytes.size() ? bytes[position] : 0;
    ++position;
    return byte;
}

void RangeReader::Normalise() {
    while (range < Top) {
        range <<= 8;
        code = (code << 8) | Next();
    }
}

bool RangeReader::Bit(BitModel& model) {
    const uint32_t bound = (range >> ModelBits) * model.ZeroOdds();
    bool bit = false;
    if (code < bound) {
        range = bound;
    } else {
        code -= bound;
        range -= bound;
        bit = true;
    }
    model.Saw(bit);
    Normalise();
    return bit;
}

uint32_t RangeReader::Direct(const int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        range >>= 1;
        uint32_t bit = 0;
        if (code >= range) {
            code -= range;
            bit = 1;
        }
        value = (value << 1) | bit;
        Normalise();
    }
    return value;
}

}  // namespace nb::sharecode
