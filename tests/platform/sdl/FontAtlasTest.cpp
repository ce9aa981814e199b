// The font atlas baked from the Comfortaa copy in the built assets, and the layout of lines on it.
#include "platform/sdl/FontAtlas.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <numeric>

namespace nb::sdl {
namespace {

// Unformatted get keeps whitespace bytes and binary mode prevents newline translation, so the font
// arrives unchanged. A missing file gives an empty result.
Bytes ReadFont() {
    std::ifstream in(std::string(NB_BINARY_DIR) + "/assets/fonts/Comfortaa-Bold.ttf", std::ios::binary);
    Bytes bytes;
    char c = 0;
    while (in.get(c)) bytes.push_back(static_cast<uint8_t>(c));
    return bytes;
}

class FontAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        Bytes ttf = ReadFont();
        ASSERT_FALSE(ttf.empty()) << "the build copies Comfortaa into assets/fonts (fonts-comfortaa)";
        // The glyphs are baked at size 64 into a square 1024 on a side; the tests then lay text
        // out at other sizes, so they exercise scaling as well.
        Result<FontAtlas> baked = FontAtlas::Bake(std::move(ttf), 64, 1024);
        ASSERT_TRUE(baked.Ok()) << baked.ErrorMessage();
        atlas = std::make_unique<FontAtlas>(std::move(baked).Value());
    }
    std::unique_ptr<FontAtlas> atlas;
};

TEST_F(FontAtlasTest, EveryPrintableGlyphIsInTheAtlas) {
    const auto& px = atlas->Pixels();
    ASSERT_EQ(px.size(), 1024u * 1024u);
    // Only pixels above half coverage count, so faint edges alone cannot make a nearly blank atlas
    // pass.
    const size_t inked = static_cast<size_t>(std::count_if(px.begin(), px.end(), [](uint8_t v) { return v > 128; }));
    EXPECT_GT(inked, 20000u);
    // Every glyph but the space has a quad inside the atlas.
    for (char c = '!'; c <= '~'; ++c) {
        const std::vector<GlyphQuad> q = atlas->Layout(std::string(1, c), 36);
        ASSERT_EQ(q.size(), 1u) << "'" << c << "'";
        EXPECT_LT(q[0].min.x, q[0].max.x);
        EXPECT_LT(q[0].min.y, q[0].max.y);
        for (const float uv : {q[0].uvMin.x, q[0].uvMin.y, q[0].uvMax.x, q[0].uvMax.y}) {
            EXPECT_GE(uv, 0.0f);
            EXPECT_LE(uv, 1.0f);
        }
    }
}

TEST_F(FontAtlasTest, MeasuringFollowsTheTextAndTheSize) {
    EXPECT_GT(atlas->Measure("WWW", 36), atlas->Measure("iii", 36));
    // Width grows in proportion to size, so 72 must give twice the width of 36; the tolerance
    // allows for float rounding.
    EXPECT_NEAR(atlas->Measure("Well Done! :)", 72), 2 * atlas->Measure("Well Done! :)", 36), 0.01f);
    EXPECT_EQ(atlas->Measure("", 36), 0.0f);
    EXPECT_GT(atlas->Measure(" ", 36), 0.0f);
    // The laid out line is as wide as measured, and a space draws nothing.
    const std::vector<GlyphQuad> quads = atlas->Layout("TRY AGAIN! :D", 40);
    // The line has 13 characters, two of them spaces, which leaves 11 quads.
    EXPECT_EQ(quads.size(), 11u);
    // The last quad ends at the glyph's ink while the measure counts advances, so the two may
    // differ by up to 40 * 0.2 = 8.
    EXPECT_NEAR(quads.back().max.x, atlas->Measure("TRY AGAIN! :D", 40), 40 * 0.2f);
    EXPECT_GT(atlas->Ascent(40), 20.0f);
    EXPECT_LT(atlas->Ascent(40), 40.0f);
}

TEST_F(FontAtlasTest, CharactersOutsideTheAtlasShowAsAQuestionMark) {
    // The string is one accented letter in UTF-8, but its two bytes are handled separately, hence
    // two question marks.
    EXPECT_NEAR(atlas->Measure("\xc3\xa9", 36), atlas->Measure("??", 36), 0.01f);
}

TEST(FontAtlasBake, RefusesWhatIsNoFont) {
    EXPECT_FALSE(FontAtlas::Bake(Bytes{1, 2, 3}).Ok());
    // Unlike the three bytes above, this input is long enough to hold a header, so it must be
    // refused for its content.
    EXPECT_FALSE(FontAtlas::Bake(Bytes(4096, 0x41)).Ok());
}

TEST(FontAtlasBake, SaysWhenTheGlyphsDoNotFit) {
    Bytes ttf = ReadFont();
    // An empty font would make Bake fail as well, but for a different reason than the lack of room
    // tested here.
    ASSERT_FALSE(ttf.empty());
    const Result<FontAtlas> tiny = FontAtlas::Bake(std::move(ttf), 64, 64);
    ASSERT_FALSE(tiny.Ok());
    EXPECT_NE(tiny.ErrorMessage().find("do not fit"), std::string::npos) << tiny.ErrorMessage();
}

}  // namespace
}  // namespace nb::sdl
