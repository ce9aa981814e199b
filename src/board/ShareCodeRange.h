// The bit coder under the share codes: a binary range coder whose odds are learned per context as
// the bits go by, so that what a level holds again and again (water beside water, fields left as a
// blank level has them) costs a fraction of a bit. The writer's flush picks the value with the most trailing zero bytes
// and drops them; the reader takes missing bytes as zeros, so nothing is spent on the stream's end.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace nb::sharecode {

// The bits seen so far in one context; the odds of the next follow from them (Krichevsky and
// Trofimov's estimate, the best there is for a stream this short).
struct BitModel {
    uint16_t zeros = 0;
    uint16_t ones = 0;
    // The probability of a zero bit, out of 2048.
    uint32_t ZeroOdds() const;
    void Saw(bool bit);
};

class RangeWriter {
public:
    void Bit(BitModel& model, bool bit);
    // `count` bits of `value`, highest first, each with even odds.
    void Direct(uint32_t value, int count);
    // Ends the stream and gives its bytes; the writer is spent afterwards.
    std::vector<uint8_t> Finish();

private:
    void ShiftLow();

    uint64_t low = 0;
    uint32_t range = 0xffffffffu;
    uint8_t cache = 0;
    uint64_t cacheSize = 1;
    std::vector<uint8_t> out;
};

class RangeReader {
public:
    explicit RangeReader(std::span<const uint8_t> bytes);
    bool Bit(BitModel& model);
    uint32_t Direct(int count);

private:
    uint8_t Next();
    void Normalise();

    std::span<const uint8_t> bytes;
    size_t position = 0;
    uint32_t range = 0xffffffffu;
    uint32_t code = 0;
};

}  // namespace nb::sharecode
