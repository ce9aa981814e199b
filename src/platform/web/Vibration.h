// The phone's vibration motor through the browser's Vibration API, where it has one.
#pragma once

#include <cstdint>

namespace nb::web {

// Vibrates for `milliseconds`; nothing where the browser has no Vibration API or refuses it.
void Vibrate(uint32_t milliseconds);

}  // namespace nb::web
