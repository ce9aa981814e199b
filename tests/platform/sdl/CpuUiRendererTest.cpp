// The interface drawn into memory: coverage of rectangles and triangles (pixel centres, shared
// edges drawn once, both paths agreeing), the two fill cuts, text from the real font with and
// without its outline, clipping, and a frame built from a small canvas of widgets.
#include "TestFont.h"
#include "platform/sdl/CpuUiRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/LookLibrary.h"
#include "platform/core/Scene.h"
#include "platform/core/Ui.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/UiLayout.h"
#include "scene/GameScene.h"
#include "scene/Looks.h"

namespace nb::sdl {
namespace {

constexpr uint32_t Background = 0x00203040;
constexpr uint32_t Guard = 0xA5A5A5A5;  // the top byte is set: the renderer never writes it

// A target with a guard row above and below and guard columns to the right of every row.
struct Picture {
    int width, height, pitch;
    std::vector<uint32_t> store;

    Picture(int w, int h, uint32_t background = Background)
        : width(w), height(h), pitch(w + 3), store(static_cast<size_t>((h + 2) * (w + 3)), Guard) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) Set(x, y, background);
    }
    size_t Index(int x, int y) const { return static_cast<size_t>((y + 1) * pitch + x); }
    uint32_t At(int x, int y) const { return store[Index(x, y)]; }
    void Set(int x, int y, uint32_t v) { store[Index(x, y)] = v; }
    void Draw(const CpuUiRenderer& r, const UiFrame& frame) {
        r.Draw(frame, store.data() + pitch, width, height, pitch);
    }
    bool GuardsIntact() const {
        for (int y = -1; y <= height; ++y)
            for (int x = 0; x < pitch; ++x)
                if ((y < 0 || y == height || x >= width) && store[Index(x, y)] != Guard) return false;
        return true;
    }
};

UiVertex V(float x, float y, Color c, float kind = 0, float amount = 1, Vec2 local = {}, Vec2 uv = {-1, -1}) {
    return UiVertex{{x, y}, uv, c, kind, amount, local};
}

// A rectangle in pixels as two triangles; the sprite's box runs from (-0.5, -0.5) at the bottom
// left to (0.5, 0.5) at the top right. `otherDiagonal` splits it from top right to bottom left.
std::vector<UiVertex> Quad(float x0, float y0, float x1, float y1, Color c, float kind = 0, float amount = 1,
                           bool otherDiagonal = false) {
    const UiVertex tl = V(x0, y0, c, kind, amount, {-0.5f, 0.5f}), tr = V(x1, y0, c, kind, amount, {0.5f, 0.5f});
    const UiVertex br = V(x1, y1, c, kind, amount, {0.5f, -0.5f}), bl = V(x0, y1, c, kind, amount, {-0.5f, -0.5f});
    if (otherDiagonal) return {tr, bl, tl, tr, br, bl};
    return {tl, tr, br, tl, br, bl};
}

UiFrame Frame(std::vector<UiVertex> vertices) {
    UiFrame f;
    f.vertices = std::move(vertices);
    return f;
}

// Every triangle drawn on its own, so that no pair is taken for a rectangle.
void DrawEachTriangle(Picture& p, const CpuUiRenderer& r, const std::vector<UiVertex>& v) {
    for (size_t i = 0; i + 2 < v.size(); i += 3) p.Draw(r, Frame({v[i], v[i + 1], v[i + 2]}));
}

uint32_t Channel(uint32_t px, int shift) {
    return (px >> shift) & 255u;
}

// Inside a convex polygon by more than a hair (> 0), outside by more than a hair (< 0), or on an
// edge (0), whichever way round its corners are given.
int Side(const std::vector<Vec2>& polygon, float x, float y) {
    float sign = 0;
    bool onEdge = false;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const float cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        const float distance = cross / length;
        if (std::fabs(distance) < 1e-3f) {
            onEdge = true;
            continue;
        }
        if (sign == 0) sign = distance > 0 ? 1.0f : -1.0f;
        if ((distance > 0) != (sign > 0)) return -1;
    }
    return onEdge ? 0 : 1;
}

// The triangles of a convex polygon fanned from its first corner.
std::vector<UiVertex> FanOf(const std::vector<Vec2>& polygon, Color c) {
    std::vector<UiVertex> v;
    for (size_t i = 1; i + 1 < polygon.size(); ++i) {
        v.push_back(V(polygon[0].x, polygon[0].y, c));
        v.push_back(V(polygon[i].x, polygon[i].y, c));
        v.push_back(V(polygon[i + 1].x, polygon[i + 1].y, c));
    }
    return v;
}

constexpr Color Opaque{1, 128 / 255.0f, 64 / 255.0f, 1};
constexpr uint32_t OpaquePixel = 0x00FF8040;

TEST(CpuUiRenderer, RectanglesCoverThePixelsWhoseCentresTheyHold) {
    struct Case {
        const char* name;
        float x0, y0, x1, y1;
        int px0, py0, px1, py1;  // the covered pixels, [px0, px1) x [py0, py1)
    };
    const Case cases[] = {
        {"whole pixels", 2, 3, 7, 6, 2, 3, 7, 6},
        {"edges through centres: left and top in, right and bottom out", 2.5f, 3.5f, 6.5f, 5.5f, 2, 3, 6, 5},
        {"fractions", 2.4f, 3.6f, 6.6f, 5.4f, 2, 4, 7, 5},
        {"a sliver between two centres", 3.6f, 1, 4.4f, 8, 0, 0, 0, 0},
    };
    const CpuUiRenderer renderer(nullptr);
    for (const Case& c : cases) {
        for (const int way : {0, 1, 2}) {  // as a rectangle, each diagonal; triangle by triangle
            SCOPED_TRACE(std::string(c.name) + (way == 0 ? ", one pair" : way == 1 ? ", other diagonal" : ", apart"));
            Picture p(10, 10);
            const std::vector<UiVertex> quad = Quad(c.x0, c.y0, c.x1, c.y1, Opaque, 0, 1, way == 1);
            if (way == 2)
                DrawEachTriangle(p, renderer, quad);
            else
                p.Draw(renderer, Frame(quad));
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 10; ++x) {
                    const bool inside = x >= c.px0 && x < c.px1 && y >= c.py0 && y < c.py1;
                    EXPECT_EQ(p.At(x, y), inside ? OpaquePixel : Background) << x << "," << y;
                }
            EXPECT_TRUE(p.GuardsIntact());
        }
    }
}

TEST(CpuUiRenderer, HalfAlphaIsBlendedOnceAlongSharedEdges) {
    const Color half{1, 1, 1, 0.5f};
    const uint32_t once = 0x00808080;  // 255 * 0.5 rounded
    // A diamond whose diagonals run through pixel centres, and an octagon fanned from its centre,
    // whose spokes run through centres too.
    const std::vector<Vec2> diamond{{10.5f, 4.2f}, {16.8f, 10.5f}, {10.5f, 16.8f}, {4.2f, 10.5f}};
    std::vector<Vec2> octagon{{10.5f, 10.5f}};
    for (int i = 0; i <= 8; ++i) {
        const float a = static_cast<float>(i) * 45.0f * DegToRad;
        octagon.push_back({10.5f + 7.0f * std::cos(a), 10.5f + 7.0f * std::sin(a)});
    }
    struct Case {
        const char* name;
        std::vector<UiVertex> vertices;
        std::vector<Vec2> outline;  // the shape's border, for the pixels it must cover
    };
    std::vector<UiVertex> diamondTriangles{V(4.2f, 10.5f, half), V(10.5f, 4.2f, half),  V(16.8f, 10.5f, half),
                                           V(4.2f, 10.5f, half), V(16.8f, 10.5f, half), V(10.5f, 16.8f, half)};
    const Case cases[] = {
        {"rectangle", Quad(3, 3, 17, 15, half), {{3, 3}, {17, 3}, {17, 15}, {3, 15}}},
        {"diamond", diamondTriangles, diamond},
        {"octagon fan", FanOf(octagon, half), std::vector<Vec2>(octagon.begin() + 1, octagon.end() - 1)},
    };
    const CpuUiRenderer renderer(nullptr);
    for (const Case& c : cases) {
        for (const bool apart : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (apart ? ", triangle by triangle" : ", one frame"));
            Picture p(21, 21, 0);
            if (apart)
                DrawEachTriangle(p, renderer, c.vertices);
            else
                p.Draw(renderer, Frame(c.vertices));
            for (int y = 0; y < 21; ++y)
                for (int x = 0; x < 21; ++x) {
                    const int side = Side(c.outline, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    const uint32_t got = p.At(x, y);
                    if (side != 0) {
                        EXPECT_EQ(got, side > 0 ? once : 0u) << x << "," << y;
                    } else {
                        EXPECT_TRUE(got == 0u || got == once) << x << "," << y << ": " << got;
                    }
                }
        }
    }
    // Two triangles over the corners of one rectangle that overlap in its upper half are no
    // rectangle: the overlap is blended twice.
    Picture p(10, 10, 0);
    p.Draw(renderer,
           Frame({V(0, 0, half), V(10, 0, half), V(10, 10, half), V(0, 0, half), V(10, 0, half), V(0, 10, half)}));
    EXPECT_EQ(p.At(5, 1), 0x00C0C0C0u);  // 255 * 0.5 + 128 * 0.5, rounded
    EXPECT_EQ(p.At(1, 7), once);
    EXPECT_EQ(p.At(8, 7), once);
    EXPECT_EQ(p.At(2, 8), 0u);
}

TEST(CpuUiRenderer, TrianglesCoverTheCentresInsideThem) {
    struct Case {
        const char* name;
        std::vector<Vec2> corners;
    };
    // A clock's needle: a thin rectangle turned by 30 degrees about (10, 10).
    std::vector<Vec2> needle;
    for (const Vec2 q : std::vector<Vec2>{{-1.5f, -1}, {1.5f, -1}, {1.5f, 8.5f}, {-1.5f, 8.5f}}) {
        const float a = 30.0f * DegToRad;
        needle.push_back({10 + q.x * std::cos(a) - q.y * std::sin(a), 10 - q.x * std::sin(a) - q.y * std::cos(a)});
    }
    const Case cases[] = {
        {"right triangle", {{0, 0}, {12, 0}, {0, 12}}},
        {"right triangle, the other way round", {{0, 0}, {0, 12}, {12, 0}}},
        {"slanted", {{3.3f, 1.2f}, {17.9f, 8.1f}, {6.4f, 18.7f}}},
        {"needle", needle},
    };
    const CpuUiRenderer renderer(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture p(20, 20);
        p.Draw(renderer, Frame(FanOf(c.corners, Opaque)));
        int covered = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const int side = Side(c.corners, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                covered += p.At(x, y) == OpaquePixel ? 1 : 0;
                if (side != 0) {
                    EXPECT_EQ(p.At(x, y), side > 0 ? OpaquePixel : Background) << x << "," << y;
                }
            }
        EXPECT_GT(covered, 10);
    }
    // Centres on the long edge of the right triangle belong to the triangle on its other side.
    Picture p(20, 20);
    p.Draw(renderer, Frame(FanOf({{0, 0}, {12, 0}, {0, 12}}, Opaque)));
    EXPECT_EQ(p.At(5, 5), OpaquePixel);  // centre 5.5 + 5.5 < 12
    EXPECT_EQ(p.At(5, 6), Background);   // centre on the edge
    EXPECT_EQ(p.At(0, 11), Background);
}

TEST(CpuUiRenderer, FillAmountsCutSprites) {
    // A 20 x 20 sprite over the whole target; the quadrants as seen on the screen.
    enum Quadrant { TopLeft, TopRight, BottomLeft, BottomRight };
    const auto quadrantOf = [](int x, int y) { return static_cast<Quadrant>((x >= 10 ? 1 : 0) + (y >= 10 ? 2 : 0)); };
    struct Case {
        const char* name;
        float kind, amount;
        std::function<bool(int x, int y)> kept;
    };
    const Case cases[] = {
        // The radial fill keeps a wedge that runs counter-clockwise from the top.
        {"radial 0.25", 1, 0.25f, [&](int x, int y) { return quadrantOf(x, y) == TopLeft; }},
        {"radial 0.5", 1, 0.5f, [](int x, int) { return x < 10; }},
        {"radial 0.75", 1, 0.75f, [&](int x, int y) { return quadrantOf(x, y) != TopRight; }},
        {"radial 1", 1, 1, [](int, int) { return true; }},
        // From the left: the columns whose centres lie within the amount of the width.
        {"left 0", 2, 0, [](int, int) { return false; }},
        {"left 0.3", 2, 0.3f, [](int x, int) { return x <= 5; }},
        {"left 0.5", 2, 0.5f, [](int x, int) { return x <= 9; }},
        {"left 1", 2, 1, [](int, int) { return true; }},
    };
    const CpuUiRenderer renderer(nullptr);
    for (const Case& c : cases) {
        for (const bool apart : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (apart ? ", triangle by triangle" : ", one pair"));
            Picture p(20, 20);
            const std::vector<UiVertex> quad = Quad(0, 0, 20, 20, Opaque, c.kind, c.amount);
            if (apart)
                DrawEachTriangle(p, renderer, quad);
            else
                p.Draw(renderer, Frame(quad));
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 20; ++x)
                    EXPECT_EQ(p.At(x, y), c.kept(x, y) ? OpaquePixel : Background) << x << "," << y;
        }
    }
}

TEST(CpuUiRenderer, ColoursBetweenCornersFollowTheShape) {
    // Black on the left, white on the right: every column its own grey, the same down the rows.
    const Color black{0, 0, 0, 1}, white{1, 1, 1, 1};
    const std::vector<UiVertex> v{V(0, 0, black), V(16, 0, white), V(16, 4, white),
                                  V(0, 0, black), V(16, 4, white), V(0, 4, black)};
    const CpuUiRenderer renderer(nullptr);
    for (const bool apart : {false, true}) {
        Picture p(16, 4);
        if (apart)
            DrawEachTriangle(p, renderer, v);
        else
            p.Draw(renderer, Frame(v));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 16; ++x) {
                const uint32_t g = static_cast<uint32_t>(std::lround((static_cast<float>(x) + 0.5f) / 16 * 255));
                EXPECT_NEAR(static_cast<double>(Channel(p.At(x, y), 8)), g, 1.0) << x << "," << y;
                EXPECT_EQ(Channel(p.At(x, y), 0), Channel(p.At(x, y), 16));
            }
    }
}

TEST(CpuUiRenderer, DrawingOffTheTargetIsClipped) {
    const float far = 1e9f, nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<UiVertex> vertices;
        int px0, py0, px1, py1;
    };
    const Case cases[] = {
        {"over the top left", Quad(-5, -5, 4, 3, Opaque), 0, 0, 4, 3},
        {"over the bottom right", Quad(8, 7, 20, 20, Opaque), 8, 7, 10, 10},
        {"all outside", Quad(-20, -20, -10, -10, Opaque), 0, 0, 0, 0},
        {"past every side", {V(-far, -far, Opaque), V(far, -far, Opaque), V(0, far, Opaque)}, 0, 0, 10, 10},
        {"not a number", {V(1, 1, Opaque), V(nan, 1, Opaque), V(1, 8, Opaque)}, 0, 0, 0, 0},
    };
    const CpuUiRenderer renderer(nullptr);
    for (const Case& c : cases) {
        for (const bool apart : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (apart ? ", triangle by triangle" : ", one frame"));
            Picture p(10, 10);
            if (apart)
                DrawEachTriangle(p, renderer, c.vertices);
            else
                p.Draw(renderer, Frame(c.vertices));
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 10; ++x) {
                    const bool inside = x >= c.px0 && x < c.px1 && y >= c.py0 && y < c.py1;
                    EXPECT_EQ(p.At(x, y), inside ? OpaquePixel : Background) << x << "," << y;
                }
            EXPECT_TRUE(p.GuardsIntact());
        }
    }
    // A target that cannot hold its rows is left alone.
    Picture p(10, 10);
    renderer.Draw(Frame(Quad(0, 0, 10, 10, Opaque)), p.store.data() + p.pitch, 10, 10, 5);
    EXPECT_EQ(p.At(0, 0), Background);
}

using test::ReadFont;

class CpuUiTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Result<FontAtlas> baked = FontAtlas::Bake(ReadFont());  // as the front end bakes it
        if (baked) font = std::make_unique<FontAtlas>(std::move(baked).Value());
    }
    static void TearDownTestSuite() { font.reset(); }
    void SetUp() override {
        ASSERT_NE(font, nullptr) << "the build copies Comfortaa into assets/fonts (fonts-comfortaa)";
    }

    struct Box {
        int x0, y0, x1, y1;  // pixels, [x0, x1) x [y0, y1)
    };
    // The glyphs of a line whose baseline starts at `pen` (pixels), as the interface builds them.
    static Box AddText(UiFrame& frame, std::string_view text, float size, Vec2 pen, Color color, float kind) {
        Box box{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
        for (const GlyphQuad& q : font->Layout(text, size)) {
            const float x0 = pen.x + q.min.x, x1 = pen.x + q.max.x, top = pen.y - q.max.y, bottom = pen.y - q.min.y;
            const UiVertex tl = V(x0, top, color, kind, 1, {}, {q.uvMin.x, q.uvMin.y});
            const UiVertex tr = V(x1, top, color, kind, 1, {}, {q.uvMax.x, q.uvMin.y});
            const UiVertex br = V(x1, bottom, color, kind, 1, {}, {q.uvMax.x, q.uvMax.y});
            const UiVertex bl = V(x0, bottom, color, kind, 1, {}, {q.uvMin.x, q.uvMax.y});
            for (const UiVertex& v : {bl, br, tr, bl, tr, tl}) frame.vertices.push_back(v);
            box = {std::min(box.x0, static_cast<int>(std::floor(x0))),
                   std::min(box.y0, static_cast<int>(std::floor(top))),
                   std::max(box.x1, static_cast<int>(std::ceil(x1))),
                   std::max(box.y1, static_cast<int>(std::ceil(bottom)))};
        }
        return box;
    }
    static std::unique_ptr<FontAtlas> font;
};
std::unique_ptr<FontAtlas> CpuUiTextTest::font;

TEST_F(CpuUiTextTest, AGlyphHasOpaqueStemsAndClearSurroundings) {
    const CpuUiRenderer renderer(font.get());
    UiFrame frame;
    const float size = 120;
    const Vec2 pen{20, 140};
    const Box box = AddText(frame, "H", size, pen, Color{1, 1, 1, 1}, 3);
    Picture p(160, 160);
    p.Draw(renderer, frame);
    // A row through both stems, above the bar: two runs of solid face with clear pixels beside them.
    const int row = static_cast<int>(pen.y - font->Ascent(size) * 0.8f);
    std::vector<int> runs;
    int run = 0;
    for (int x = box.x0; x < box.x1; ++x) {
        if (p.At(x, row) == 0x00FFFFFF) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    if (run > 0) runs.push_back(run);
    ASSERT_EQ(runs.size(), 2u);
    for (const int r : runs) EXPECT_GE(r, 6);
    EXPECT_EQ(p.At(std::max(box.x0, 0), row), Background);
    EXPECT_EQ(p.At(std::min(box.x1, 160) - 1, row), Background);
    EXPECT_EQ(p.At((box.x0 + box.x1) / 2, row), Background);  // between the stems
    // Nothing changes outside the glyph's quad.
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x)
            if (x < box.x0 || x >= box.x1 || y < box.y0 || y >= box.y1) {
                ASSERT_EQ(p.At(x, y), Background) << x << "," << y;
            }
    EXPECT_TRUE(p.GuardsIntact());

    // The same glyph with a barely different colour at one corner takes the general per-pixel
    // path (colours across the quad, sampled in floating point): the picture stays the same.
    UiFrame shaded = frame;
    shaded.vertices[5].color = Color{1, 1, 0.999f, 1};
    Picture q(160, 160);
    q.Draw(renderer, shaded);
    uint32_t worst = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x)
            for (const int shift : {0, 8, 16}) {
                const uint32_t a = Channel(p.At(x, y), shift), b = Channel(q.At(x, y), shift);
                worst = std::max(worst, a > b ? a - b : b - a);
            }
    EXPECT_LE(worst, 3u);
}

TEST_F(CpuUiTextTest, OutlinedTextGetsADarkEdgeNextToItsFace) {
    const CpuUiRenderer renderer(font.get());
    const uint32_t bright = 0x00C8C8C8;
    // The darkest pixel of the glyph, and whether every dark pixel lies near a face pixel.
    struct Seen {
        uint32_t darkest = 255;
        bool darkNearFace = true;
        int dark = 0;
    };
    const auto draw = [&](float kind) {
        UiFrame frame;
        AddText(frame, "H", 120, {20, 140}, Color{1, 1, 1, 1}, kind);
        Picture p(160, 160, bright);
        p.Draw(renderer, frame);
        Seen seen;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 160; ++x) {
                const uint32_t red = Channel(p.At(x, y), 16);
                seen.darkest = std::min(seen.darkest, red);
                if (red >= 120) continue;
                ++seen.dark;
                bool near = false;
                for (int dy = -10; dy <= 10 && !near; ++dy)
                    for (int dx = -10; dx <= 10 && !near; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        near = nx >= 0 && ny >= 0 && nx < 160 && ny < 160 && p.At(nx, ny) == 0x00FFFFFF;
                    }
                seen.darkNearFace = seen.darkNearFace && near;
            }
        return seen;
    };
    const Seen outlined = draw(4);
    EXPECT_LT(outlined.darkest, 100u);  // 0.6 of the outline's colour over the bright ground
    EXPECT_GT(outlined.dark, 100);
    EXPECT_TRUE(outlined.darkNearFace);
    const Seen plain = draw(3);
    EXPECT_GT(plain.darkest, 150u);  // only the soft edge of the face, which darkens a little
}

TEST_F(CpuUiTextTest, WithoutAFontTextDrawsNothing) {
    UiFrame frame;
    AddText(frame, "HI", 60, {10, 70}, Color{1, 1, 1, 1}, 3);
    AddText(frame, "HI", 60, {10, 140}, Color{1, 1, 1, 1}, 4);
    const std::vector<UiVertex> panel = Quad(150, 0, 160, 10, Opaque);
    frame.vertices.insert(frame.vertices.end(), panel.begin(), panel.end());
    const CpuUiRenderer renderer(nullptr);
    Picture p(160, 160);
    p.Draw(renderer, frame);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x)
            ASSERT_EQ(p.At(x, y), x >= 150 && y < 10 ? OpaquePixel : Background) << x << "," << y;
}

TEST_F(CpuUiTextTest, ACanvasOfWidgetsDrawsOnlyWhereItsControlsAre) {
    HeadlessPlatform platform;
    Scene scene(platform.Get());
    GameObject& canvas = scene.CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    GameObject& play = scene.CreateObject("play", &canvas);
    play.AddComponent<Button>();
    play.SetLocalPosition({-300, 150, 0});
    GameObject& caption = scene.CreateObject("caption", &play);
    caption.AddComponent<Text>().text = "PLAY";
    GameObject& music = scene.CreateObject("music", &canvas);
    music.AddComponent<Toggle>().SetIsOnWithoutNotify(true);
    music.SetLocalPosition({250, 150, 0});
    GameObject& volume = scene.CreateObject("volume", &canvas);
    volume.AddComponent<Slider>().SetValueWithoutNotify(0.4f);
    volume.SetLocalPosition({0, -150, 0});
    scene.AwakePending();

    const LookLibrary looks;
    const UiBuilder builder(looks, font.get());
    const UiLayout layout = UiLayout::ForScreen(640, 360);
    const UiFrame frame = builder.Build(scene, layout, UiState{});
    ASSERT_EQ(frame.hits.size(), 3u);

    const CpuUiRenderer renderer(font.get());
    Picture p(640, 360);
    p.Draw(renderer, frame);
    // The panels' shadows fall a few units below their boxes.
    const float margin = 6 * layout.pixelsPerUnit + 1;
    std::vector<int> changedInside(frame.hits.size(), 0);
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 640; ++x) {
            if (p.At(x, y) == Background) continue;
            const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
            bool within = false;
            for (size_t h = 0; h < frame.hits.size(); ++h) {
                const UiHit& hit = frame.hits[h];
                if (cx >= hit.min.x && cx <= hit.max.x && cy >= hit.min.y && cy <= hit.max.y) ++changedInside[h];
                within = within || (cx >= hit.min.x - 1 && cx <= hit.max.x + 1 && cy >= hit.min.y - 1 &&
                                    cy <= hit.max.y + margin);
            }
            ASSERT_TRUE(within) << x << "," << y;
        }
    for (size_t h = 0; h < frame.hits.size(); ++h) EXPECT_GT(changedInside[h], 100) << frame.hits[h].object->name;
    // The caption is dark on the light button.
    const UiHit& button = frame.hits[0];
    int darkOnButton = 0;
    for (int y = static_cast<int>(button.min.y); y < static_cast<int>(button.max.y); ++y)
        for (int x = static_cast<int>(button.min.x); x < static_cast<int>(button.max.x); ++x)
            darkOnButton += p.At(x, y) != Background && Channel(p.At(x, y), 16) < 100 ? 1 : 0;
    EXPECT_GT(darkOnButton, 20);
    EXPECT_TRUE(p.GuardsIntact());
}

TEST_F(CpuUiTextTest, EveryNumberOfThreadsDrawsTheSamePixelsAsOne) {
    // The title's own interface (text, panels, the focus ring) and the services' sheet over it, in
    // landscape and held upright: bands of rows drawn at once come out as one pass over the frame.
    HeadlessPlatform platform(HeadlessOptions{"", std::string(NB_BINARY_DIR) + "/assets", 1});
    Scene scene(platform.Get());
    BuildGameScene(scene);
    for (int i = 0; i < 40; ++i) platform.Step(scene);
    const LookLibrary looks = look::MakeGameLooks(false);
    const UiBuilder builder(looks, font.get());
    const CpuUiRenderer renderer(font.get());
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{414, 896}, std::pair{301, 97}}) {
        const UiLayout layout = UiLayout::ForScreen(w, h);
        UiFrame frame = builder.Build(scene, layout, UiState{});
        builder.AddScreen(frame, layout, "Leaderboard", {"1. You  0:12.345", "2. You  0:14.001"});
        Picture one(w, h);
        renderer.Draw(frame, one.store.data() + one.pitch, w, h, one.pitch);
        for (const int threads : {2, 3, 7}) {
            CpuRenderPool pool(threads);
            Picture many(w, h);
            renderer.Draw(frame, many.store.data() + many.pitch, w, h, many.pitch, &pool);
            EXPECT_TRUE(many.GuardsIntact()) << w << "x" << h << " on " << threads << " threads";
            size_t differ = 0;
            for (size_t i = 0; i < one.store.size(); ++i) differ += one.store[i] != many.store[i] ? 1 : 0;
            EXPECT_EQ(differ, 0u) << w << "x" << h << " on " << threads << " threads";
        }
    }
}

}  // namespace
}  // namespace nb::sdl
