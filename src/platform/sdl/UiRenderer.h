// Draws a UiFrame over the scene from one buffer, in its order, one call per run of triangles of
// the same kind: straight-alpha blending, the font atlas on texture unit 0.
#pragma once

#include <epoxy/gl.h>

#include <memory>

#include "platform/core/Result.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/UiBuilder.h"

namespace nb::sdl {

class FontAtlas;

class UiRenderer {
public:
    // `font` may be null: then no text is drawn.
    static Result<std::unique_ptr<UiRenderer>> Create(const FontAtlas* font);
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    void Draw(const UiFrame& frame, int width, int height);

private:
    UiRenderer() = default;
    enum Kind { Plain, Fill, Text, KindCount };
    static Kind KindOf(const UiVertex& v);
    GlProgram programs[KindCount];
    GLuint vao = 0, vbo = 0, fontTexture = 0;
};

}  // namespace nb::sdl
