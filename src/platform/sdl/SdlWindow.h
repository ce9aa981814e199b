// The window: resizable, high-DPI (sizes in drawable pixels), fullscreen on request. For the GL ES
// renderer it holds an OpenGL ES 3.0 context with vsync where the driver gives it; for the CPU
// renderer it has no context at all and shows its pixels through SDL's window surface.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Result.h"
#include "platform/sdl/RendererChoice.h"

namespace nb::sdl {

struct WindowOptions {
    std::string title = "Nestbound";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    // Whether a window that nobody can see will do (SDL's offscreen driver, when there is no display):
    // for screenshots yes, for a game no.
    bool allowOffscreen = false;
    RendererKind renderer = RendererKind::Gl;
    // A GL window whose context cannot be made (no GL ES 3.0) opens for the CPU renderer instead.
    bool cpuWhenNoGl = false;
};

class SdlWindow {
public:
    // Initialises SDL's video, game controller and haptic parts and opens the window; the message
    // says what is missing when there is no display or no GL ES 3.0 (and no CPU fallback was asked).
    // SDL's video and events, once per process; Open starts them if they are not running yet.
    static Status StartVideo(const WindowOptions& options);
    static Result<std::unique_ptr<SdlWindow>> Open(const WindowOptions& options);
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    SDL_Window* Handle() const { return window; }
    RendererKind Renderer() const { return context != nullptr ? RendererKind::Gl : RendererKind::Cpu; }
    // The CPU renderer's target: the window's own pixels, valid until the window's size changes
    // (ask again each frame). Null for a GL window, or when SDL cannot give one.
    SDL_Surface* Surface() const;
    // The size of the framebuffer in pixels, and of the window in screen points (for mouse events).
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    void ToggleFullscreen();
    bool Fullscreen() const { return fullscreen; }
    // Whether swapping waits for the display's refresh (else the frame limiter sleeps).
    bool VsyncActive() const { return vsync; }
    // Shows the frame: swaps the GL buffers, or copies the surface to the screen.
    void Swap();

private:
    SdlWindow() = default;
    // The GL window and its context; `create` makes the window with the extra flags.
    Status OpenGl(const WindowOptions& options, const std::function<bool(Uint32)>& create);
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool fullscreen = false;
    bool vsync = false;
    // Fullscreen without a window manager: the window's own place and size before it covered the
    // screen by itself, to go back to.
    bool coversScreenByItself = false;
    SDL_Rect windowed{0, 0, 0, 0};
};

}  // namespace nb::sdl
