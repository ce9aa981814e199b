// The moments the solver's rules depend on, in frames of the headless runner (60 a second at normal
// game speed), worked out from the values the game itself runs on: the bird's move speed, the grass
// tile's shrink speed, the moments of the animation events of pads, logs and boulders, and the clock.
// tests/tools/SolverTimingTest.cpp measures each of them in the game and holds them to these.
#pragma once

namespace nb::solver {

// The headless runner's frames a second, which every timing here counts in.
inline constexpr int FramesPerSecond = 60;

// The fields left at 0 are the game's own moments: GameTiming() fills them. The attempt's start is
// the runner's load and the game's start delay, held to the runner by the test.
struct SolverTiming {
    // The attempt starts 0.2 s after the load in frame 1, and a press is taken from the next frame
    // on (frame 14); the first press comes two frames later, so that a frame's shift in the start
    // does not lose it.
    int firstPress = 16;
    int clockStart = 12;            // the clock counts every frame after this one
    int clockFrames = 0;            // until the clock is full; the try is reset a frame later
    int hop = 0;                    // a press to its landing, for a hop and for a dash
    int sinkAfterLanding = 0;       // a tile's first landing to its cell turning to water
    int padWaterAfterLanding = 0;   // a pad's landing to its going under
    int padBackAfterLanding = 0;    // ... to its coming back up
    int padReadyAfterLanding = 0;   // ... to the end of its dip, when it may dip again
    int logHold = 0;                // a press that fells a log to the first press taken again
    int boulderWaterAfterPush = 0;  // a boulder pushed into water to its cell reading "Water"
    int gap = 15;                   // frames between presses: 60 / the moves a second, rounded up
    int margin = 3;                 // frames the solver keeps clear of every change it leans on
};

// The game's own timing, with the solver's gap and margin as above.
SolverTiming GameTiming();

}  // namespace nb::solver
