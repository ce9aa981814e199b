// A linked GLSL ES 3.00 program and the GL objects the renderers share, owned so that they are
// released with their owner.
#pragma once

#include <epoxy/gl.h>

#include <string>

#include "platform/core/Result.h"

namespace nb::sdl {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept : id(other.id) { other.id = 0; }
    GlProgram& operator=(GlProgram&& other) noexcept;
    ~GlProgram();

    // Compiles and links; the error names the stage and carries the driver's log.
    static Result<GlProgram> Build(const char* vertexSource, const char* fragmentSource);

    GLuint Id() const { return id; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id, name); }

private:
    GLuint id = 0;
};

// The shaders' sources (GlShaders.cpp).
extern const char* const MeshVertexShader;
extern const char* const MeshFragmentShader;
extern const char* const ShadowVertexShader;
extern const char* const ShadowFragmentShader;
extern const char* const UiVertexShader;
extern const char* const UiPlainFragmentShader;
extern const char* const UiFillFragmentShader;
extern const char* const UiTextFragmentShader;

}  // namespace nb::sdl
