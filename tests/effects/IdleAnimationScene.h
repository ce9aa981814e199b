// A small scene for the idle animations: characters with a two-state controller (waiting, then the
// blink or chirp on a trigger, back to waiting at the clip's end), on the headless platform.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"

namespace nb::test {

// Counts the animation events that reach its object.
class EventCounter : public Component {
public:
    std::string operation;
    std::vector<double> times;  // game time of each
    bool Call(std::string_view op, const CallArg&) override {
        if (op != operation) return false;
        times.push_back(Time().time);
        return true;
    }
};

// "wait" plays once and, when `restart` is set, calls `restart` at its start; the trigger leads to
// `action`, a 0.25 s clip whose start sends `done` and which returns to "wait" at its end.
inline std::shared_ptr<const AnimatorController> IdleController(const std::string& trigger, const std::string& restart,
                                                                const std::string& done) {
    auto c = std::make_shared<AnimatorController>();
    Clip wait{"wait", 0.5f, false, {}, {}};
    if (!restart.empty()) wait.events.push_back({0, restart, {}, {}});
    Clip action{"action", 0.25f, false, {}, {{0, done, {}, {}}}};
    c->states = {{"wait", wait}, {"action", action}};
    c->transitions = {{"", "action", {{ConditionKind::Trigger, trigger}}, false}, {"action", "wait", {}, false}};
    c->triggers = {trigger};
    return c;
}

// The first seed whose first draw from [min, maxExclusive) is `wanted`.
inline uint64_t SeedDrawingFirst(int min, int maxExclusive, int wanted) {
    for (uint64_t seed = 1;; ++seed) {
        Random r(seed);
        if (r.Range(min, maxExclusive) == wanted) return seed;
    }
}

struct IdleAnimationScene {
    explicit IdleAnimationScene(uint64_t seed = 1) : platform(HeadlessOptions{"", "", seed}) {}
    HeadlessPlatform platform;
    Scene scene{platform.Get()};

    void Frames(int n) {
        for (int i = 0; i < n; ++i) platform.Step(scene);
    }
};

}  // namespace nb::test
