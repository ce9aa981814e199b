// Names of the haptic pulses, as state dumps and logs show them.
#include "platform/core/Haptics.h"

namespace nb {

std::string_view HapticName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Medium:
            return "medium";
        case HapticKind::Heavy:
            return "heavy";
        case HapticKind::Default:
            return "default";
        case HapticKind::Warning:
            return "warning";
    }
    return "unknown";
}

}  // namespace nb
