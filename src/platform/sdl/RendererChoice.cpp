// The choice between the GL ES and the CPU renderer, by the device nodes GPU drivers open.
#include "platform/sdl/RendererChoice.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#if defined(__linux__) && !defined(__ANDROID__)
#include <unistd.h>
#endif

namespace nb::sdl {

namespace {

#if defined(__linux__) && !defined(__ANDROID__)
// Mesa's GPU drivers render through /dev/dri/renderD*, NVIDIA's own through /dev/nvidia*; a user who
// cannot open either gets GL on the CPU whatever is installed.
bool HasGpuDevice() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 && access(entry.path().c_str(), R_OK | W_OK) == 0) return true;
    }
    return access("/dev/nvidia0", R_OK | W_OK) == 0 && access("/dev/nvidiactl", R_OK | W_OK) == 0;
}
#endif

}  // namespace

RendererProbe ProbeRenderer() {
    RendererProbe probe;
#if defined(__EMSCRIPTEN__)
    // A page draws with WebGL 2, which the browser runs on the GPU or on its own software rasterizer.
    probe.gpuDevice = true;
#elif defined(__linux__) && !defined(__ANDROID__)
    probe.gpuDevice = HasGpuDevice();
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    probe.softwareGlForced =
        forced != nullptr && *forced != 0 && std::strcmp(forced, "0") != 0 && std::strcmp(forced, "false") != 0;
#endif
    return probe;
}

RendererKind ChooseRenderer(RendererRequest request, const RendererProbe& probe) {
    switch (request) {
        case RendererRequest::Gl:
            return RendererKind::Gl;
        case RendererRequest::Cpu:
            return RendererKind::Cpu;
        case RendererRequest::Auto:
            break;
    }
    return probe.gpuDevice && !probe.softwareGlForced ? RendererKind::Gl : RendererKind::Cpu;
}

std::optional<RendererRequest> ParseRendererRequest(std::string_view text) {
    if (text == "auto") return RendererRequest::Auto;
    if (text == "gl") return RendererRequest::Gl;
    if (text == "cpu") return RendererRequest::Cpu;
    return std::nullopt;
}

const char* RendererName(RendererKind kind) {
    return kind == RendererKind::Gl ? "gl" : "cpu";
}

}  // namespace nb::sdl
