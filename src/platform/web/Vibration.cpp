// navigator.vibrate, which browsers without a motor (or before a gesture) ignore or lack.
#include "platform/web/Vibration.h"

#include <emscripten.h>

namespace nb::web {

void Vibrate(uint32_t milliseconds) {
    // JavaScript inside: clang-format would split its operators (!== into != =).
    // clang-format off
    EM_ASM(
        {
            if (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function') {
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
