// navigator.vibrate, which browsers without a motor (or before a gesture) ignore or lack.
#include "platform/web/Vibration.h"

#include <emscripten.h>

namespace nb::web {

void Vibrate(uint32_t milliseconds) {
    // JavaScript inside: clang-format would split its operators (!== into != =).
    // clang-format off
    EM_ASM(
        {
            // Before the page's first gesture the browser refuses the call and logs a complaint:
            // a pulse then (a level's start after a reload) is simply not felt.
            if (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' &&
                (!navigator.userActivation || navigator.userActivation.hasBeenActive)) {
                try {
                    navigator.vibrate($0);
                } catch (e) {
                }
            }
        },
        milliseconds);
    // clang-format on
}

}  // namespace nb::web
