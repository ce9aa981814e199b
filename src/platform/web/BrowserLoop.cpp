// Animation frames into the game's frame body. The loop's body is owned by the page from here on:
// nothing outlives a page, and the browser may call it after the caller's stack is gone.
#include "platform/web/BrowserLoop.h"

#include <emscripten.h>

#include <memory>
#include <utility>

namespace nb::web {

namespace {

void OneFrame(void* body) {
    if (!(*static_cast<std::function<bool()>*>(body))()) emscripten_cancel_main_loop();
}

}  // namespace

void RunBrowserLoop(std::function<bool()> frame) {
    // Released to the browser: the page's lifetime is the loop's.
    auto* body = std::make_unique<std::function<bool()>>(std::move(frame)).release();
    // 0 frames a second: the browser's own rate (requestAnimationFrame); no simulated infinite loop,
    // so the caller returns and start-up finishes.
    emscripten_set_main_loop_arg(OneFrame, body, 0, false);
}

}  // namespace nb::web
