// The user-interface pass on the GPU: the frame's vertices streamed into one buffer and drawn.
#include "platform/sdl/UiRenderer.h"

#include <cstddef>

#include "platform/sdl/FontAtlas.h"

namespace nb::sdl {

// Create does the one-time GL work: it builds a program for each kind, records the vertex layout
// in the vertex array and uploads the font atlas. Draw then streams a frame's vertices into the
// same buffer and walks them a triangle at a time, using KindOf to find where one run ends and the
// next begins. Runs are drawn in the order they come, since blending without a depth test makes
// later triangles cover earlier ones. Every call, the destructor included, needs the GL context to
// be current.
Result<std::unique_ptr<UiRenderer>> UiRenderer::Create(const FontAtlas* font) {
    std::unique_ptr<UiRenderer> r(new UiRenderer());
    const char* const fragments[KindCount] = {UiPlainFragmentShader, UiFillFragmentShader, UiTextFragmentShader};
    for (int k = 0; k < KindCount; ++k) {
        Result<GlProgram> program = GlProgram::Build(UiVertexShader, fragments[k]);
        // Returning here destroys the half-built renderer; its buffer, array and texture names are
        // still 0, so the destructor skips them.
        if (!program) return Error{"the interface shader: " + program.ErrorMessage()};
        r->programs[k] = std::move(program).Value();
    }
    glGenVertexArrays(1, &r->vao);
    glBindVertexArray(r->vao);
    glGenBuffers(1, &r->vbo);
    glBindBuffer(GL_ARRAY_BUFFER, r->vbo);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    // The pointer call records the buffer bound at that moment, so the vertex buffer must be bound
    // first.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    // fillKind, fillAmount and local lie one after the other.
    glEnableVertexAttribArray(3);
    // One attribute of four floats covers three fields, so their order in UiVertex must not
    // change.
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, fillKind)));
    glBindVertexArray(0);

    glGenTextures(1, &r->fontTexture);
    glBindTexture(GL_TEXTURE_2D, r->fontTexture);
    // Atlas rows are tightly packed single bytes; the default alignment of 4 would skew an atlas
    // whose width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (font != nullptr) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->AtlasSize(), font->AtlasSize(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     font->Pixels().data());
    } else {
        const unsigned char blank = 0;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &blank);
    }
    // Only level 0 is uploaded, and the default minifying filter would need mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return r;
}

UiRenderer::~UiRenderer() {
    if (fontTexture != 0) glDeleteTextures(1, &fontTexture);
    if (vbo != 0) glDeleteBuffers(1, &vbo);
    if (vao != 0) glDeleteVertexArrays(1, &vao);
}

UiRenderer::Kind UiRenderer::KindOf(const UiVertex& v) {
    // Thresholds lie halfway between the whole values: 3 and 4 give Text, 1 and 2 give Fill, 0
    // gives Plain.
    if (v.fillKind > 2.5f) return Text;
    if (v.fillKind > 0.5f) return Fill;
    return Plain;
}

void UiRenderer::Draw(const UiFrame& frame, int width, int height) {
    if (frame.vertices.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque target stays opaque: 0.5 drawn over 1
    // gives 0.5 + 0.5 = 1, not 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.vertices.size() * sizeof(UiVertex)),
                 frame.vertices.data(), GL_STREAM_DRAW);
    int current = -1;
    size_t runStart = 0;
    auto flush = [&](size_t end) {
        if (end > runStart)
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(runStart), static_cast<GLsizei>(end - runStart));
        runStart = end;
    };
    for (size_t i = 0; i + 2 < frame.vertices.size(); i += 3) {
        const int kind = KindOf(frame.vertices[i]);
        if (kind == current) continue;
        // The waiting triangles need the old program, so they are drawn before the switch. Two
        // plain triangles followed by text flush vertices 0 to 5 at i = 6.
        flush(i);
        current = kind;
        const GlProgram& p = programs[kind];
        glUseProgram(p.Id());
        glUniform2f(p.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
        if (kind == Text) {
            glUniform1i(p.Uniform("uFont"), 0);
            glUniform4f(p.Uniform("uOutlineColor"), 0.08f, 0.12f, 0.20f, 0.6f);
            glUniform1f(p.Uniform("uOutlineWidth"), 0.22f);
        }
    }
    // Draws the last run, leaving out an incomplete triangle: 7 vertices end at 6.
    flush(frame.vertices.size() - frame.vertices.size() % 3);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace nb::sdl
