// The baked atlas as a file: it reads back to the same text, and anything else is refused.
#include "platform/sdl/FontAtlasFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace nb::sdl {
namespace {

// A file that cannot be opened comes back as empty Bytes, not as an error, so callers have to
// notice emptiness themselves: SetUp asserts on it.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each test starts with its own small atlas, the font bytes it was baked from and the saved file,
// so a test may damage copies freely.
class FontAtlasFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ttf = ReadFile(std::string(NB_BINARY_DIR) + "/assets/fonts/Comfortaa-Bold.ttf");
        ASSERT_FALSE(ttf.empty()) << "the build copies Comfortaa into assets/fonts (fonts-comfortaa)";
        Result<FontAtlas> baked = FontAtlas::Bake(ttf, 20, 256);
        ASSERT_TRUE(baked.Ok()) << baked.ErrorMessage();
        atlas = std::make_unique<FontAtlas>(std::move(baked).Value());
        // The font goes into Save as well as the atlas because a saved file is tied to its font:
        // Load is given font bytes too and must refuse others.
        file = FontAtlasFile::Save(*atlas, ttf);
    }
    Bytes ttf, file;
    std::unique_ptr<FontAtlas> atlas;
};

TEST_F(FontAtlasFileTest, ReadsBackToTheSameText) {
    const Result<FontAtlas> read = FontAtlasFile::Load(file, ttf);
    ASSERT_TRUE(read.Ok()) << read.ErrorMessage();
    EXPECT_EQ(read->Pixels(), atlas->Pixels());
    EXPECT_EQ(read->AtlasSize(), atlas->AtlasSize());
    EXPECT_EQ(read->BakeSize(), atlas->BakeSize());
    EXPECT_EQ(read->Ascent(10), atlas->Ascent(10));
    EXPECT_EQ(read->Descent(10), atlas->Descent(10));
    const std::string line = "AV Wa To, {~} \"Perfect! :)\"";
    EXPECT_EQ(read->Measure(line, 31), atlas->Measure(line, 31));  // kerning included
    const std::vector<GlyphQuad> a = atlas->Layout(line, 31), b = read->Layout(line, 31);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // The comparison is bit for bit, with no rounding tolerance. It also covers padding, so a
        // member that leaves gaps in GlyphQuad would bring unspecified bytes into it.
        EXPECT_EQ(std::memcmp(&a[i], &b[i], sizeof(GlyphQuad)), 0) << "glyph " << i;
    }
}

TEST_F(FontAtlasFileTest, RefusesAnotherFontAndDamagedFiles) {
    Bytes otherFont = ttf;
    // XOR with a nonzero value changes the byte whatever it was, and the length stays equal, so
    // only the content can give this font away. The shorter copy below differs in length too.
    otherFont[otherFont.size() / 2] ^= 0x5A;
    EXPECT_FALSE(FontAtlasFile::Load(file, otherFont).Ok());
    Bytes shorterFont(ttf.begin(), ttf.end() - 1);
    EXPECT_FALSE(FontAtlasFile::Load(file, shorterFont).Ok());

    struct Case {
        const char* what;
        size_t at;
        uint8_t value;
    };
    const Case damaged[] = {
        {"magic", 0, 'X'},
        {"version", 4, 9},
        {"bake size made NaN", 27, 0xFF},  // the float's top byte: exponent all ones
        {"atlas size huge", 31, 0x7F},
        {"a glyph's u made NaN", 48 + 4 * 4 + 3, 0xFF},
    };
    for (const Case& c : damaged) {
        Bytes bad = file;
        ASSERT_LT(c.at, bad.size());
        bad[c.at] = c.value;
        // 0xFF on top fills the sign and seven of the eight exponent bits; the eighth is the top
        // bit of the byte below. 0xC0 sets that bit and the highest fraction bit, giving 0xFFC0 as
        // the upper half. Without it the value could stay finite.
        if (c.at == 27) bad[26] = 0xC0;  // a quiet NaN, whatever the byte below was
        if (c.at == 48 + 4 * 4 + 3) bad[c.at - 1] = 0xC0;
        EXPECT_FALSE(FontAtlasFile::Load(bad, ttf).Ok()) << c.what;
    }
    // Every cut short, and one byte too many.
    for (size_t n = 0; n < file.size(); n += n < 4096 ? 1 : 997) {
        // Lengths below 4096 are tried one by one from the empty file, then in steps of 997: 4095,
        // 4096, 5093. The full length is left out, since that file is valid.
        EXPECT_FALSE(FontAtlasFile::Load(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n)), ttf).Ok())
            << "cut at " << n;
    }
    Bytes longer = file;
    longer.push_back(0);
    EXPECT_FALSE(FontAtlasFile::Load(longer, ttf).Ok());
}

TEST(FontAtlasFilePath, SitsBesideTheFont) {
    EXPECT_EQ(FontAtlasFile::PathFor("/a/fonts/Comfortaa-Bold.ttf"), "/a/fonts/Comfortaa-Bold.atlas");
    // A dot in a folder name is no extension, so here the ending is appended, not swapped.
    EXPECT_EQ(FontAtlasFile::PathFor("/a.b/font"), "/a.b/font.atlas");
    EXPECT_EQ(FontAtlasFile::PathFor("font.ttf"), "font.atlas");
}

TEST(FontAtlasFileBuilt, TheBuildBakedTheGamesAtlas) {
    const std::string font = std::string(NB_BINARY_DIR) + "/assets/fonts/Comfortaa-Bold.ttf";
    // A missing atlas reads as empty Bytes, which Load refuses, so this fails both when the build
    // made no atlas and when it was baked from a different font.
    const Result<FontAtlas> read = FontAtlasFile::Load(ReadFile(FontAtlasFile::PathFor(font)), ReadFile(font));
    EXPECT_TRUE(read.Ok()) << read.ErrorMessage();
}

}  // namespace
}  // namespace nb::sdl
