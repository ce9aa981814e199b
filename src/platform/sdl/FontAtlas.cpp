// Baking distance fields with stb_truetype, packing them with stb_rect_pack, and laying out lines
// with the font's own kerning.
#include "platform/sdl/FontAtlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/core/Threads.h"

namespace nb::sdl {

// Bytes outside the baked range fall back to the slot of '?', so callers can index the glyph and
// kerning tables with the result directly.
int FontAtlas::Index(char c) {
    const int i = static_cast<unsigned char>(c) - FirstChar;
    return i >= 0 && i < CharCount ? i : '?' - FirstChar;
}

// The order matters: the fields must exist before their sizes can be packed, and packing must
// finish before pixels are copied and atlas coordinates computed. Glyph boxes and advances are
// kept in pixels at the bake size, while ascent, descent and kerning are kept in ems.
Result<FontAtlas> FontAtlas::Bake(Bytes ttf, float size, int atlas) {
    if (ttf.size() < 12) return Error{"the font file is too short to be a TrueType font"};
    stbtt_fontinfo info;
    const int offset = stbtt_GetFontOffsetForIndex(ttf.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, ttf.data(), offset))
        return Error{"the font file is not a TrueType font stb_truetype can read"};

    FontAtlas result;
    result.atlasSize = atlas;
    result.bakeSize = size;
    // Zero is the far-outside end of the distance range, so the gaps between packed glyphs read as
    // empty.
    result.pixels.assign(static_cast<size_t>(atlas) * static_cast<size_t>(atlas), 0);
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, size);

    // Each glyph's distance field, then all of them packed into the atlas.
    struct Field {
        unsigned char* data = nullptr;
        int w = 0, h = 0, xoff = 0, yoff = 0;
    };
    std::array<Field, CharCount> fields{};
    // The fields are the slow part of the start-up's text (a tenth of a second on one core) and
    // independent of each other: they are made on a few threads, each reading the font only.
    auto bakeEvery = [&](int first, int step) {
        // Strided shares: with a step of 4, the call starting at 1 bakes 1, 5, 9 and so on. No
        // slot belongs to two shares, so the threads write to the array without a lock.
        for (int i = first; i < CharCount; i += step) {
            Field& f = fields[static_cast<size_t>(i)];
            // The outline sits at 128 and the value drops by 128 / Spread per pixel outwards,
            // reaching 0 just at the padding's width. Were Spread 8, a point 3 pixels outside
            // would hold 128 - 48 = 80. A character without an outline, such as the space, yields
            // null.
            f.data = stbtt_GetCodepointSDF(&info, scale, i + FirstChar, Spread, 128, 128.0f / Spread, &f.w, &f.h,
                                           &f.xoff, &f.yoff);
        }
    };
    // hardware_concurrency may report 0 when it can't tell; the clamp turns that into one worker.
    const int workers =
        ThreadsAvailable ? static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)) : 1;
    {
        // The jthreads join when this scope closes, so all fields are complete before the packing
        // below reads them.
        std::vector<std::jthread> helpers;
        std::vector<int> here{0};  // this thread's share, and any a helper could not be started for
        for (int t = 1; t < workers; ++t) {
            try {
                helpers.emplace_back(bakeEvery, t, workers);
            } catch (const std::system_error&) {
                here.push_back(t);
            }
        }
        for (const int first : here) bakeEvery(first, workers);
    }
    std::array<stbrp_rect, CharCount> rects{};
    for (int i = 0; i < CharCount; ++i) {
        const Field& f = fields[static_cast<size_t>(i)];
        // The extra column and row keep linear filtering at one glyph's edge from picking up its
        // neighbour: a 12 x 15 field reserves 13 x 16. Missing fields reserve nothing.
        rects[static_cast<size_t>(i)] = stbrp_rect{i,
                                                   static_cast<stbrp_coord>(f.data != nullptr ? f.w + 1 : 0),
                                                   static_cast<stbrp_coord>(f.data != nullptr ? f.h + 1 : 0),
                                                   0,
                                                   0,
                                                   0};
    }
    // One node per atlas column lets the packer work with exact widths rather than rounding them
    // up.
    std::vector<stbrp_node> nodes(static_cast<size_t>(atlas));
    stbrp_context pack;
    stbrp_init_target(&pack, atlas, atlas, nodes.data(), static_cast<int>(nodes.size()));
    // The packer restores the input order when done, so rects[i] still belongs to fields[i].
    const bool packed = stbrp_pack_rects(&pack, rects.data(), CharCount) != 0;
    const float inv = 1.0f / static_cast<float>(atlas);
    // Runs even after a failed packing, because each field is freed here; the error is returned
    // only afterwards.
    for (int i = 0; i < CharCount; ++i) {
        const Field& f = fields[static_cast<size_t>(i)];
        const stbrp_rect& r = rects[static_cast<size_t>(i)];
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, i + FirstChar, &advance, &bearing);
        Glyph g{};
        g.advance = static_cast<float>(advance) * scale;
        if (packed && f.data != nullptr) {
            for (int y = 0; y < f.h; ++y) {
                std::copy_n(f.data + static_cast<ptrdiff_t>(y) * f.w, f.w,
                            result.pixels.begin() + static_cast<ptrdiff_t>((r.y + y) * atlas + r.x));
            }
            // The atlas coordinates leave out the padding pixel. A glyph without a field keeps an
            // empty box and just its advance.
            g = Glyph{static_cast<float>(f.xoff),
                      static_cast<float>(f.yoff),
                      static_cast<float>(f.xoff + f.w),
                      static_cast<float>(f.yoff + f.h),
                      static_cast<float>(r.x) * inv,
                      static_cast<float>(r.y) * inv,
                      static_cast<float>(r.x + f.w) * inv,
                      static_cast<float>(r.y + f.h) * inv,
                      g.advance};
        }
        result.glyphs[static_cast<size_t>(i)] = g;
        if (f.data != nullptr) stbtt_FreeSDF(f.data, nullptr);
    }
    if (!packed)
        return Error{"the glyphs do not fit a " + std::to_string(atlas) + " pixel atlas at " + std::to_string(size) +
                     " pixels"};

    // Scale from font units to ems.
    const float emScale = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    int capX0 = 0, capY0 = 0, capX1 = 0, capY1 = 0;
    // The capitals' height reads better than the font's ascent for centring a line.
    if (stbtt_GetCodepointBox(&info, 'H', &capX0, &capY0, &capX1, &capY1)) {
        result.ascent = static_cast<float>(capY1) * emScale;
    } else {
        result.ascent = static_cast<float>(asc) * emScale;
    }
    // The font stores descent as a negative number below the baseline; here it becomes positive.
    result.descent = static_cast<float>(-desc) * emScale;
    result.kerning.assign(static_cast<size_t>(CharCount * CharCount), 0.0f);
    for (int a = 0; a < CharCount; ++a) {
        for (int b = 0; b < CharCount; ++b) {
            const int k = stbtt_GetCodepointKernAdvance(&info, a + FirstChar, b + FirstChar);
            if (k != 0) result.kerning[static_cast<size_t>(a * CharCount + b)] = static_cast<float>(k) * emScale;
        }
    }
    return result;
}

// Adds up the same steps as the pen in Layout, so change both together. Trailing spaces count, and
// empty text measures 0.
float FontAtlas::Measure(std::string_view text, float size) const {
    const float k = size / bakeSize;
    float width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int g = Index(text[i]);
        width += glyphs[static_cast<size_t>(g)].advance * k;
        // Kerning is in ems and scales by size, unlike the advance. Baked at 32 and drawn at 16,
        // an advance of 20 becomes 10, and a kerning of -0.05 becomes -0.8.
        if (i + 1 < text.size()) width += kerning[static_cast<size_t>(g * CharCount + Index(text[i + 1]))] * size;
    }
    return width;
}

std::vector<GlyphQuad> FontAtlas::Layout(std::string_view text, float size) const {
    std::vector<GlyphQuad> quads;
    Layout(text, size, quads);
    return quads;
}

void FontAtlas::Layout(std::string_view text, float size, std::vector<GlyphQuad>& quads) const {
    // Clearing keeps the capacity, so a caller that reuses its vector avoids repeated allocation.
    quads.clear();
    quads.reserve(text.size());
    const float k = size / bakeSize;
    float pen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int g = Index(text[i]);
        const Glyph& glyph = glyphs[static_cast<size_t>(g)];
        // Characters with nothing to draw still move the pen, so quad indices need not match text
        // positions.
        if (text[i] != ' ' && glyph.x1 > glyph.x0 && glyph.y1 > glyph.y0) {
            // The baked boxes have y downwards from the baseline, and the negation turns it
            // upwards: y0 = -20 and y1 = 3 at k = 0.5 give -1.5 and 10. The first position is thus
            // the bottom left, while the first atlas coordinate is the glyph's top left.
            quads.push_back(GlyphQuad{{pen + glyph.x0 * k, -glyph.y1 * k},
                                      {pen + glyph.x1 * k, -glyph.y0 * k},
                                      {glyph.u0, glyph.v0},
                                      {glyph.u1, glyph.v1}});
        }
        pen += glyph.advance * k;
        if (i + 1 < text.size()) pen += kerning[static_cast<size_t>(g * CharCount + Index(text[i + 1]))] * size;
    }
}

}  // namespace nb::sdl
