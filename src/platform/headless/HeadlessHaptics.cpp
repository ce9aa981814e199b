// Records the pulses the switch lets through.
#include "platform/headless/HeadlessHaptics.h"

namespace nb {

void HeadlessHaptics::Deliver(HapticKind kind) {
    pulses.push_back(kind);
}

}  // namespace nb
