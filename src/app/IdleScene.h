// The idle scene: what the headless runner plays when no game scene is built in. A few birds bob on
// a looping sequence, a metronome ticks every game second, a tree sways on a looping animation whose
// event rustles it, music plays; "A" chirps with a medium pulse, "B" gives a heavy pulse, "Start"
// asks to quit. Small, but it runs every part of the frame.
#pragma once

#include "platform/core/Result.h"

namespace nb {

class Scene;

// What the idle scene has done, as its state writer shows it.
struct IdleCounts {
    int ticks = 0;
    int hops = 0;
    int rustles = 0;
    int chirps = 0;
};

// Builds the idle scene; the counts it keeps live in `counts`, which must outlive the scene.
void BuildIdleScene(Scene& scene, IdleCounts& counts);

}  // namespace nb
