// The runner's state JSON: the frame, the clocks, the sounds and haptic pulses since the previous
// state, the services' reports, the quit request, then the keys of the scene's state writers.
#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Result.h"

namespace nb {

struct RunContext;
struct SceneHooks;

class StateRecorder {
public:
    // The state now; the lists of what happened restart after each capture.
    nlohmann::json Capture(RunContext& run, const SceneHooks& hooks);

private:
    size_t soundsSeen = 0;
    size_t pulsesSeen = 0;
    size_t scoresSeen = 0;
    size_t achievementsSeen = 0;
    size_t shownSeen = 0;
};

// A float as the decimal it was written as (0.1f is 0.1, not 0.10000000149011612).
double JsonFloat(float value);

// The state as indented JSON with a final newline.
std::string StateText(const nlohmann::json& state);
Status WriteStateFile(const std::string& path, const nlohmann::json& state);

}  // namespace nb
