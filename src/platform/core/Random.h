// Seedable random numbers and two-dimensional Perlin noise. The generator is our own (not the standard
// library's distributions) so that a seed gives the same numbers on every platform and compiler.
#pragma once

#include <cstdint>

namespace nb {

class Random {
public:
    explicit Random(uint64_t seed = 1);

    void Seed(uint64_t seed);

    // A whole number in [min, maxExclusive); gives min when the range is empty.
    int Range(int min, int maxExclusive);
    // A real number in [min, maxInclusive], both ends included.
    float Range(float min, float maxInclusive);
    // A real number in [0, 1).
    float Value01();

    uint64_t NextU64();

private:
    uint64_t state[4];
};

// Perlin gradient noise at (x, y), with values of about 0 to 1 (0.5 on the integer lattice).
float PerlinNoise(float x, float y);

}  // namespace nb
