// The seedable generator (xoshiro256** seeded through splitmix64) and improved Perlin noise in two
// dimensions. Both are plain integer and float arithmetic, so a seed gives the same numbers everywhere.
#include "platform/core/Random.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace nb {
namespace {

constexpr uint64_t SplitMix64(uint64_t& x) {
    x += 0x9E3779B97F4A7C15ull;
    uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint64_t RotateLeft(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// 24 random bits, the whole precision of a float's significand.
constexpr uint32_t Top24(uint64_t bits) {
    return static_cast<uint32_t>(bits >> 40);
}

// The noise's permutation of 0..255: a Fisher-Yates shuffle driven by splitmix64 from a fixed seed,
// repeated once so that lookups of index + 1 need no wrap.
constexpr std::array<uint8_t, 512> MakePermutation() {
    std::array<uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) {
        p[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    }
    uint64_t state = 0x4E657374626F756Eull;
    for (int i = 255; i > 0; --i) {
        const auto j = static_cast<size_t>(SplitMix64(state) % static_cast<uint64_t>(i + 1));
        std::swap(p[static_cast<size_t>(i)], p[j]);
    }
    std::array<uint8_t, 512> doubled{};
    for (size_t i = 0; i < 512; ++i) {
        doubled[i] = p[i & 255];
    }
    return doubled;
}

constexpr std::array<uint8_t, 512> Permutation = MakePermutation();

// The lattice repeats every 256 cells, negative cells wrapping like positive ones. fmod is exact,
// so this holds for coordinates far beyond the range of an integer.
size_t LatticeCell(float floorValue) {
    float cell = std::fmod(floorValue, 256.0f);
    if (cell < 0.0f) {
        cell += 256.0f;
    }
    return static_cast<size_t>(cell) & 255;
}

float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Lerp(float t, float a, float b) {
    return a + t * (b - a);
}

// Eight gradient directions: the four diagonals and the four axes. With these the noise stays
// within -1 to 1.
float Gradient(uint8_t hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

Random::Random(uint64_t seed) : state{} {
    Seed(seed);
}

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    for (uint64_t& word : state) {
        word = SplitMix64(x);
    }
}

uint64_t Random::NextU64() {
    const uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
    const uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = RotateLeft(state[3], 45);
    return result;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // Lemire's multiply-and-reject on 32 bits: exactly uniform, and the rejection is rare.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - static_cast<int64_t>(min));
    uint64_t product = static_cast<uint64_t>(static_cast<uint32_t>(NextU64() >> 32)) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(static_cast<uint32_t>(NextU64() >> 32)) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(product >> 32));
}

float Random::Range(float min, float maxInclusive) {
    // Dividing by 2^24 - 1 rather than 2^24 lets both ends come out.
    const double t = static_cast<double>(Top24(NextU64())) / 16777215.0;
    const double value = static_cast<double>(min) + (static_cast<double>(maxInclusive) - static_cast<double>(min)) * t;
    const auto result = static_cast<float>(value);
    return std::clamp(result, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

float Random::Value01() {
    return static_cast<float>(Top24(NextU64())) * (1.0f / 16777216.0f);
}

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return 0.5f;
    }
    const float floorX = std::floor(x);
    const float floorY = std::floor(y);
    const size_t cellX = LatticeCell(floorX);
    const size_t cellY = LatticeCell(floorY);
    const float fx = x - floorX;
    const float fy = y - floorY;
    const float u = Fade(fx);
    const float v = Fade(fy);

    const size_t a = Permutation[cellX] + cellY;
    const size_t b = Permutation[cellX + 1] + cellY;
    const float bottom = Lerp(u, Gradient(Permutation[a], fx, fy), Gradient(Permutation[b], fx - 1.0f, fy));
    const float top =
        Lerp(u, Gradient(Permutation[a + 1], fx, fy - 1.0f), Gradient(Permutation[b + 1], fx - 1.0f, fy - 1.0f));
    const float n = Lerp(v, bottom, top);
    return (n + 1.0f) * 0.5f;
}

}  // namespace nb
