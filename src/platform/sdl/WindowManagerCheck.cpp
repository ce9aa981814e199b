// The window manager check, through the X library that SDL has already loaded: its functions are
// looked up at run time, so the game neither links it nor needs it off X11.
#include "platform/sdl/WindowManagerCheck.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#define NB_CHECK_X11_WINDOW_MANAGER 1
#endif

namespace nb::sdl {

bool HasWindowManager(SDL_Window* window) {
#ifdef NB_CHECK_X11_WINDOW_MANAGER
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (x11 == nullptr) return true;
    const auto internAtom = reinterpret_cast<decltype(&XInternAtom)>(dlsym(x11, "XInternAtom"));
    const auto getProperty = reinterpret_cast<decltype(&XGetWindowProperty)>(dlsym(x11, "XGetWindowProperty"));
    const auto freeData = reinterpret_cast<decltype(&XFree)>(dlsym(x11, "XFree"));
    const auto rootOf = reinterpret_cast<decltype(&XDefaultRootWindow)>(dlsym(x11, "XDefaultRootWindow"));
    bool found = true;
    if (internAtom != nullptr && getProperty != nullptr && freeData != nullptr && rootOf != nullptr) {
        Display* display = info.info.x11.display;
        const Atom check = internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // An atom nobody interned yet already says no window manager has announced itself.
        found = check != 0 &&
                getProperty(display, rootOf(display), check, 0, 1, False, AnyPropertyType, &type, &format, &count,
                            &after, &data) == Success &&
                count > 0;
        if (data != nullptr) freeData(data);
    }
    dlclose(x11);
    return found;
#else
    (void)window;
    return true;
#endif
}

}  // namespace nb::sdl
