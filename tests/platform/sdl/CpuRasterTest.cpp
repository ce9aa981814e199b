// The triangle walker and the edge softening on small buffers: each pixel covered once where
// triangles meet, clipping, broken corners, depth, and which pixels an edge softens.
#include "platform/sdl/CpuRaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Math.h"

namespace nb::sdl {
namespace {

uint32_t Rgb(int r, int g, int b) {
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

// The triangle walker alone, on a 16 x 16 buffer over black.
struct RasterFixture : ::testing::Test {
    static constexpr int Size = 16;
    std::vector<uint32_t> color = std::vector<uint32_t>(Size * Size, 0);
    std::vector<float> depth = std::vector<float>(Size * Size, 1.0f);
    RasterTarget target{color.data(), depth.data(), Size, Size};

    static RasterVertex Corner(float x, float y, float alpha = 255) {
        return RasterVertex{x, y, 0, 255, 255, 255, alpha};
    }
    int Covered() const {
        return static_cast<int>(std::count_if(color.begin(), color.end(), [](uint32_t c) { return c != 0; }));
    }
};

TEST_F(RasterFixture, AFanOfTrianglesCoversEveryPixelInsideItExactlyOnce) {
    // Eight triangles around an off-grid centre, corners off the sub-pixel grid, drawn half see-through:
    // a pixel drawn twice would be brighter than 128, one missed would stay black.
    const float cx = 7.3f, cy = 8.1f, radius = 6.7f;
    std::vector<RasterVertex> rim;
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i) * 2 * Pi / 8 + 0.2f;
        rim.push_back(Corner(cx + radius * std::cos(angle), cy + radius * std::sin(angle), 128));
    }
    for (int i = 0; i < 8; ++i)
        DrawTriangle(target, Corner(cx, cy, 128), rim[static_cast<size_t>(i)], rim[static_cast<size_t>((i + 1) % 8)],
                     RasterBlend::SeeThrough);
    const uint32_t once = Rgb(128, 128, 128);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const uint32_t c = color[static_cast<size_t>(y * Size + x)];
            EXPECT_TRUE(c == 0 || c == once) << x << "," << y << ": " << std::hex << c;
            // Well inside the octagon: covered.
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            if (std::sqrt(dx * dx + dy * dy) < radius * std::cos(Pi / 8) - 0.05f) {
                EXPECT_EQ(c, once) << x << "," << y;
            }
        }
    }
}

struct ClipCase {
    const char* name;
    RasterVertex a, b, c;
    int covered;
};

TEST_F(RasterFixture, TrianglesAreClippedToTheBufferAndBrokenOnesDropped) {
    const ClipCase cases[] = {
        {"larger than the buffer fills it", Corner(-1000, -1000), Corner(3000, -1000), Corner(-1000, 3000),
         Size * Size},
        {"half off the left edge", Corner(-8, 0), Corner(8, 0), Corner(-8, 16), 28},
        {"wholly outside", Corner(20, 0), Corner(30, 0), Corner(20, 10), 0},
        {"no area", Corner(0, 0), Corner(8, 8), Corner(16, 16), 0},
        {"a corner at no number", Corner(NAN, 0), Corner(8, 0), Corner(0, 8), 0},
        {"a corner absurdly far", Corner(0, 0), Corner(8, 0), Corner(0, 1e9f), 0},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::fill(color.begin(), color.end(), 0);
        std::fill(depth.begin(), depth.end(), 1.0f);
        DrawTriangle(target, c.a, c.b, c.c, RasterBlend::Opaque);
        EXPECT_EQ(Covered(), c.covered);
    }
}

TEST_F(RasterFixture, DepthIsTestedAndWrittenOnlyWhenOpaque) {
    auto at = [](float z) {
        return std::vector<RasterVertex>{
            {0, 0, z, 255, 0, 0, 255}, {16, 0, z, 255, 0, 0, 255}, {0, 16, z, 255, 0, 0, 255}};
    };
    const std::vector<RasterVertex> farther = at(0.5f), nearer = at(-0.5f);
    DrawTriangle(target, nearer[0], nearer[1], nearer[2], RasterBlend::SeeThrough);
    EXPECT_FLOAT_EQ(depth[0], 1.0f);  // see-through leaves the depth alone
    DrawTriangle(target, nearer[0], nearer[1], nearer[2], RasterBlend::Opaque);
    EXPECT_FLOAT_EQ(depth[0], -0.5f);
    std::vector<RasterVertex> green = farther;
    for (RasterVertex& v : green) {
        v.r = 0;
        v.g = 255;
    }
    DrawTriangle(target, green[0], green[1], green[2], RasterBlend::Opaque);
    EXPECT_EQ(color[0], Rgb(255, 0, 0));
}

TEST_F(RasterFixture, AChannelThatIsNotANumberIsDrawnAsNone) {
    for (const float red : {NAN, -40.0f, 900.0f}) {
        RasterVertex a = Corner(0, 0), b = Corner(16, 0), c = Corner(0, 16);
        a.r = red;  // the corners differ: the interpolated path
        std::fill(depth.begin(), depth.end(), 1.0f);
        DrawTriangle(target, a, b, c, RasterBlend::Opaque);
        const int expected = std::isnan(red) || red < 0 ? 0 : 255;
        EXPECT_EQ(color[0], Rgb(expected, 255, 255)) << red;
    }
}

struct SoftenCase {
    const char* name;
    uint32_t near, far;  // the colours either side of the edges
    bool level;          // one edge under the first row, instead of edges between columns
    bool softened;
};

TEST(SoftenEdges, OnlyClearEdgesAreSoftenedAndOnlyOnTheirNearSide) {
    const SoftenCase cases[] = {
        {"clear edges", Rgb(200, 0, 0), Rgb(0, 0, 100), false, true},
        {"every channel within the threshold", Rgb(100, 100, 100), Rgb(120, 80, 110), false, false},
        {"one channel beyond it", Rgb(100, 100, 100), Rgb(100, 100, 125), false, true},
        {"a clear level edge", Rgb(200, 0, 0), Rgb(0, 0, 100), true, true},
        {"a faint level edge", Rgb(100, 100, 100), Rgb(120, 80, 110), true, false},
    };
    // 11 x 3: edges between columns 2 and 3 (where four pixels are taken at once) and around column 9
    // (the last pixels, one at a time), or one under the whole first row.
    constexpr int W = 11, H = 3;
    for (const SoftenCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> buffer(W * H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const bool near = c.level ? y == 0 : (x <= 2 || x == 9);
                buffer[static_cast<size_t>(y * W + x)] = near ? c.near : c.far;
            }
        const std::vector<uint32_t> before = buffer;
        SoftenEdges(buffer.data(), W, H, 24);
        // (2 self + right + lower) / 4, one of the neighbours being like self.
        auto soft = [](uint32_t a, uint32_t b) {
            uint32_t out = 0;
            for (const int shift : {0, 8, 16}) {
                const uint32_t x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
                out |= ((x + ((x + y + 1) >> 1) + 1) >> 1) << shift;
            }
            return out;
        };
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const size_t at = static_cast<size_t>(y * W + x);
                const bool edge = c.level ? (y == 0 && x < W - 1) : ((x == 2 || x == 8 || x == 9) && y < H - 1);
                if (edge && c.softened) {
                    const uint32_t other = c.level ? before[at + W] : before[at + 1];
                    EXPECT_EQ(buffer[at], soft(before[at], other)) << x << "," << y;
                } else {
                    EXPECT_EQ(buffer[at], before[at]) << x << "," << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace nb::sdl
