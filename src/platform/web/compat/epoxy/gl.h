// The browser build's GL: WebGL 2 through emscripten's GL ES 3 headers, standing in for libepoxy's
// loader, with the one libepoxy call the window makes.
#pragma once

#include <GLES3/gl3.h>

#include <cstdio>

// The context's GL ES version times ten ("OpenGL ES 3.0 (WebGL 2.0)" is 30).
inline int epoxy_gl_version() {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    if (text == nullptr || std::sscanf(text, "OpenGL ES %d.%d", &major, &minor) != 2) return 0;
    return major * 10 + minor;
}
