// Which renderer draws the window. The GL ES renderer is the game's look on any GPU (and the only one
// on Android); the CPU renderer draws the same scene and interface straight into the window's pixels
// for machines where GL itself would run on the CPU (no GPU device: a virtual X server, a container,
// a weak board without a driver), where Mesa's software GL costs far more memory, start-up time and CPU
// than a renderer made for this game's flat low-poly look.
#pragma once

#include <optional>
#include <string_view>

namespace nb::sdl {

enum class RendererKind { Gl, Cpu };

// What the player asked for: `auto` picks by the machine, and falls back to the CPU renderer when no
// GL ES 3.0 context can be made.
enum class RendererRequest { Auto, Gl, Cpu };

// What the machine offers, read once at start.
struct RendererProbe {
    bool gpuDevice = true;          // a GPU device node this user may open
    bool softwareGlForced = false;  // LIBGL_ALWAYS_SOFTWARE: GL was told to run on the CPU
};

RendererProbe ProbeRenderer();
RendererKind ChooseRenderer(RendererRequest request, const RendererProbe& probe);
std::optional<RendererRequest> ParseRendererRequest(std::string_view text);  // "auto", "gl", "cpu"
const char* RendererName(RendererKind kind);                                 // "gl", "cpu"

}  // namespace nb::sdl
