// The browser's frame loop: a page cannot loop on its own thread, so each frame is one call from the
// browser's animation frames.
#pragma once

#include <functional>

namespace nb::web {

// Calls `frame` on every animation frame from now on, for as long as the page lives, until it returns
// false; returns at once (the page's start-up goes on and the browser calls back).
void RunBrowserLoop(std::function<bool()> frame);

}  // namespace nb::web
