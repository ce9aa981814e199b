// The window and its OpenGL ES 3.0 context: resizable, high-DPI (sizes in drawable pixels),
// fullscreen on request, vsync where the driver gives it.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/core/Result.h"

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
};

class SdlWindow {
public:
    // Initialises SDL's video, game controller and haptic parts and opens the window; the message
    // says what is missing when there is no display or no GL ES 3.0.
    static Result<std::unique_ptr<SdlWindow>> Open(const WindowOptions& options);
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    SDL_Window* Handle() const { return window; }
    // The size of the framebuffer in pixels, and of the window in screen points (for mouse events).
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    void ToggleFullscreen();
    bool Fullscreen() const { return fullscreen; }
    // Whether swapping waits for the display's refresh (else the frame limiter sleeps).
    bool VsyncActive() const { return vsync; }
    void Swap();

private:
    SdlWindow() = default;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool fullscreen = false;
    bool vsync = false;
};

}  // namespace nb::sdl
