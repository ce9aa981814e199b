// The game as a web page: the loop handed to the browser, and the page's look at the game's state.
#pragma once

#include <memory>

#include "app/WindowedLoop.h"

namespace nb {

#if defined(__EMSCRIPTEN__)
// Hands the loop to the browser's animation frames for the page's lifetime; returns at once.
void WebPage(std::unique_ptr<WindowedLoop> loop);
#endif

}  // namespace nb
