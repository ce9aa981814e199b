// Draws a UiFrame over a picture in memory without a GPU: the same three kinds of triangles as the
// GL interface pass (plain colour, cut by a fill amount, text from the signed-distance atlas),
// blended with straight alpha in the frame's order into 0x00RRGGBB pixels. Pairs of triangles that
// make an axis-aligned rectangle (panels, glyphs, icons) are filled as rectangles; anything else
// goes through a general triangle fill with the top-left rule, so shared edges are drawn once.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/sdl/CpuRenderPool.h"
#include "platform/sdl/UiBuilder.h"

namespace nb::sdl {

class FontAtlas;

class CpuUiRenderer {
public:
    // `atlas` may be null: then no text is drawn. The atlas must outlive the renderer.
    explicit CpuUiRenderer(const FontAtlas* atlas) : font(atlas) {}

    // Blends the frame's triangles over the target in their order, as the GL pass does. `pitch` is
    // in pixels, rows run top to bottom; nothing outside width x height is touched, and a target
    // that cannot hold width x height (no pixels, pitch below width) is left alone.
    // With a pool of several threads, bands of rows are drawn at once, to the same pixels.
    void Draw(const UiFrame& frame, uint32_t* pixels, int width, int height, int pitch,
              CpuRenderPool* pool = nullptr) const;
    // The same for the rows rowBegin..rowEnd-1 only, each pixel as Draw makes it: bands of one
    // picture may be drawn at the same time, by whoever owns their rows.
    void DrawRows(const UiFrame& frame, uint32_t* pixels, int width, int height, int pitch, int rowBegin,
                  int rowEnd) const;

    // The dark edge that outlined text (fillKind 4) gets, and its width in distance units.
    static constexpr Color OutlineColor{0.08f, 0.12f, 0.20f, 0.6f};
    static constexpr float OutlineWidth = 0.22f;

private:
    const FontAtlas* font;
};

}  // namespace nb::sdl
