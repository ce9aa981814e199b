// Headless haptics: records each pulse that passes the global switch.
#pragma once

#include <vector>

#include "platform/core/Haptics.h"

namespace nb {

class HeadlessHaptics : public Haptics {
public:
    std::vector<HapticKind> pulses;  // in order; a pulse while switched off is not delivered

protected:
    void Deliver(HapticKind kind) override;
};

}  // namespace nb
