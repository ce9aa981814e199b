// Text from a TrueType font: the printable ASCII glyphs baked once with stb_truetype into a
// one-channel atlas of signed distances (128 on the outline, rising inside), so that one quad per
// glyph draws sharp text at any size and, in the shader, its outline; and the layout of a line of
// text into quads on that atlas. No GL here, so the atlas and the layout are tested without a window.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Math.h"
#include "platform/core/Result.h"

namespace nb::sdl {

struct GlyphQuad {
    Vec2 min, max;      // in text units from the line's origin (x right, y up), at the asked size
    Vec2 uvMin, uvMax;  // in the atlas, 0 to 1 (v down)
};

class FontAtlas {
public:
    static constexpr int FirstChar = 32;
    static constexpr int CharCount = 95;  // ' ' to '~'

    // The distance field reaches this many baked pixels beyond a glyph's outline.
    static constexpr int Spread = 5;

    // Bakes the font at `bakeSize` pixels per em into a square atlas of `atlasSize` pixels. Fails
    // with a message when the bytes are no font or the glyphs do not fit.
    static Result<FontAtlas> Bake(Bytes ttf, float bakeSize = 36, int atlasSize = 512);
    // How far (in the atlas's 0 to 1 values) the field falls per baked pixel.
    static constexpr float ValuePerPixel = 128.0f / Spread / 255.0f;

    int AtlasSize() const { return atlasSize; }
    const std::vector<uint8_t>& Pixels() const { return pixels; }  // atlasSize x atlasSize, row 0 on top
    float BakeSize() const { return bakeSize; }

    // The width of a line at `size` units per em; characters outside the atlas count as '?'.
    float Measure(std::string_view text, float size) const;
    // The quads of a line whose baseline starts at the origin.
    std::vector<GlyphQuad> Layout(std::string_view text, float size) const;
    // The same into `quads` (cleared first), reusing its storage.
    void Layout(std::string_view text, float size, std::vector<GlyphQuad>& quads) const;
    // From the baseline: the height above it of capitals and below it of descenders, at `size`.
    float Ascent(float size) const { return ascent * size; }
    float Descent(float size) const { return descent * size; }

private:
    friend struct FontAtlasFile;
    struct Glyph {
        float x0, y0, x1, y1;  // offsets from the pen in baked pixels (y down)
        float u0, v0, u1, v1;
        float advance;  // in baked pixels
    };
    static int Index(char c);

    std::vector<uint8_t> pixels;
    std::array<Glyph, CharCount> glyphs{};
    std::vector<float> kerning;  // CharCount x CharCount, in em
    int atlasSize = 0;
    float bakeSize = 0;
    float ascent = 0;   // per em
    float descent = 0;  // per em
};

}  // namespace nb::sdl
