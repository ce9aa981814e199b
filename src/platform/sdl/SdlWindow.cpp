// Window and context creation. A GL ES 3.0 context is asked for by profile, so Mesa's desktop
// drivers and Android's give the same API to the same shaders. A window for the CPU renderer makes
// no context, so no GL driver is ever loaded for it.
#include "platform/sdl/SdlWindow.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/sdl/UsableCores.h"
#include "platform/sdl/WindowManagerCheck.h"

namespace nb::sdl {

Status SdlWindow::StartVideo(const WindowOptions& options) {
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    // GL ES through EGL, as on Android and Wayland: on X11 this spares SDL loading GLX (and with it a
    // second start of the driver) only to find out that EGL is wanted.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // Touches are handled as touches; mouse events made from them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
#if defined(__linux__) && !defined(__ANDROID__)
    // On a desktop without X or Wayland there is nothing to show a game on; say so before SDL's
    // probing of the display servers prints its own complaints.
    if (!options.allowOffscreen && std::getenv("SDL_VIDEODRIVER") == nullptr && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr) {
        return Error{"no display to open a window on; run it on a display or under xvfb-run, or use --headless"};
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return Error{std::string("no display to open a window on (") + SDL_GetError() +
                     "); run it on a display or under xvfb-run, or use --headless"};
    }
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (!options.allowOffscreen && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return Error{"no display to open a window on; run it on a display or under xvfb-run, or use --headless"};
    }
    // Controllers and rumble are welcome but not needed.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
    return Success();
}

Result<std::unique_ptr<SdlWindow>> SdlWindow::Open(const WindowOptions& options) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (Status started = StartVideo(options); !started) return started.GetError();
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    // The window opens at its size and goes full screen the way F11 takes it, so that a screen
    // without a window manager (which would not carry out SDL's request) is covered all the same.
    const auto fullscreenIfAsked = [&] {
        if (options.fullscreen) w->ToggleFullscreen();
    };
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    auto create = [&](Uint32 extra) {
        w->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags | extra);
        return w->window != nullptr;
    };
    if (options.renderer == RendererKind::Gl) {
        const Status gl = w->OpenGl(options, create);
        if (gl) {
            fullscreenIfAsked();
            return w;
        }
        if (!options.cpuWhenNoGl) return gl.GetError();
        std::fprintf(stderr, "nestbound: %s; drawing on the CPU instead\n", gl.ErrorMessage().c_str());
        if (w->context != nullptr) SDL_GL_DeleteContext(w->context);
        w->context = nullptr;
        if (w->window != nullptr) SDL_DestroyWindow(w->window);
        w->window = nullptr;
    }
    // The CPU renderer's pixels go to the screen as they are: without this SDL would put them on a GL
    // texture of its own renderer, loading the very GL driver this window is made to do without.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!create(0)) return Error{std::string("the window could not be opened: ") + SDL_GetError()};
    fullscreenIfAsked();
    return w;
}

Status SdlWindow::OpenGl(const WindowOptions& options, const std::function<bool(Uint32)>& create) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
#if defined(__linux__)
    // Mesa's software rasterizer (llvmpipe, where no GPU is) takes a thread per core of the machine,
    // not of the cores this process may use. One thread is too few: the title's frame at 1280 x 720
    // is some 35 ms of its work (the scene, its stretch over the window and the interface, each a
    // third), under 30 frames a second; on four it is shown at the display's rate. More than four
    // share too little of the frame each. Read by that driver alone, and only when the player has
    // not set it; a GPU's driver ignores it.
    constexpr int SoftwareGlThreads = 4;
    setenv("LP_NUM_THREADS", std::to_string(std::min(UsableCores(), SoftwareGlThreads)).c_str(), 0);
#endif
    if (!create(SDL_WINDOW_OPENGL)) return Error{std::string("the window could not be opened: ") + SDL_GetError()};
    context = SDL_GL_CreateContext(window);
    if (context == nullptr) return Error{std::string("no OpenGL ES 3.0 context: ") + SDL_GetError()};
    if (epoxy_gl_version() < 30) return Error{"the driver's OpenGL ES is older than 3.0"};
    // Adaptive vsync first, then plain vsync; without either the frame limiter keeps the pace.
    vsync = options.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    return Success();
}

SDL_Surface* SdlWindow::Surface() const {
    return context == nullptr ? SDL_GetWindowSurface(window) : nullptr;
}

SdlWindow::~SdlWindow() {
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
}

void SdlWindow::DrawableSize(int& width, int& height) const {
    if (context != nullptr)
        SDL_GL_GetDrawableSize(window, &width, &height);
    else
        SDL_GetWindowSizeInPixels(window, &width, &height);
}

void SdlWindow::WindowSize(int& width, int& height) const {
    SDL_GetWindowSize(window, &width, &height);
}

void SdlWindow::ToggleFullscreen() {
    fullscreen = !fullscreen;
    if (fullscreen && !HasWindowManager(window)) {
        // Nobody would carry out the request: the window covers the screen by itself instead, so
        // that the size SDL reports (and the layout made for it) is the window's own.
        SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
        SDL_GetWindowSize(window, &windowed.w, &windowed.h);
        SDL_Rect screen{0, 0, windowed.w, windowed.h};
        SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &screen);
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, screen.x, screen.y);
        SDL_SetWindowSize(window, screen.w, screen.h);
        coversScreenByItself = true;
    } else if (!fullscreen && coversScreenByItself) {
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, windowed.w, windowed.h);
        SDL_SetWindowPosition(window, windowed.x, windowed.y);
        coversScreenByItself = false;
    } else {
        SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
}

void SdlWindow::Swap() {
    if (context != nullptr)
        SDL_GL_SwapWindow(window);
    else
        SDL_UpdateWindowSurface(window);
}

}  // namespace nb::sdl
