// Shader compiling and linking with the driver's log in the error.
#include "platform/sdl/GlProgram.h"

#include <utility>
#include <vector>

namespace nb::sdl {
namespace {

// Builds a program by compiling each stage, attaching both and linking; the first failure ends the
// build. Shaders are bare GL names that must be deleted by hand on each path out, while the
// program belongs to a GlProgram from its creation. Moving hands the id on and leaves 0, which the
// destructor skips.
std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so log.data() is a terminated string even when there is no log.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

Result<GLuint> Compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log must be read before the shader is deleted.
        std::string log = ShaderLog(shader);
        glDeleteShader(shader);
        return Error{std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log};
    }
    return shader;
}

}  // namespace

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (id != 0) glDeleteProgram(id);
        id = std::exchange(other.id, 0);
    }
    return *this;
}

GlProgram::~GlProgram() {
    if (id != 0) glDeleteProgram(id);
}

Result<GlProgram> GlProgram::Build(const char* vertexSource, const char* fragmentSource) {
    Result<GLuint> vs = Compile(GL_VERTEX_SHADER, vertexSource);
    if (!vs) return vs.GetError();
    Result<GLuint> fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!fs) {
        glDeleteShader(*vs);
        return fs.GetError();
    }
    GlProgram program;
    program.id = glCreateProgram();
    glAttachShader(program.id, *vs);
    glAttachShader(program.id, *fs);
    glLinkProgram(program.id);
    // While attached, the shaders are only marked for deletion; GL frees them with the program.
    glDeleteShader(*vs);
    glDeleteShader(*fs);
    GLint ok = 0;
    glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program.id, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program.id, static_cast<GLsizei>(log.size()), nullptr, log.data());
        // The log is copied into the Error, and the failed program is deleted as `program` leaves
        // scope.
        return Error{std::string("linking: ") + log.data()};
    }
    return program;
}

}  // namespace nb::sdl
