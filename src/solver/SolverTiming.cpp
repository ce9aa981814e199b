// Frames from the game's values, counted the way the engine counts them: input is read before the
// frame's sequences and animations run, a slide or a shrink adds its step in float every frame, and
// an animation event fires in the frame whose advance reaches its moment.
#include "solver/SolverTiming.h"

#include <cmath>

#include "flow/GameManager.h"
#include "scene/SceneData.h"

namespace nb::solver {
namespace {

constexpr float Frame = 1.0f / static_cast<float>(FramesPerSecond);

// Frames of `perFrame` added up, as a float, until the sum reaches 1 (a slide) or, from 1 taken
// away, until nothing is left (a shrink).
constexpr int FramesToFill(float perFrame) {
    float done = 0;
    int frames = 0;
    do {
        done += perFrame;
        ++frames;
    } while (done < 1);
    return frames;
}
constexpr int FramesToEmpty(float perFrame) {
    float left = 1;
    int frames = 0;
    while (left > 0) {
        left -= perFrame;
        ++frames;
    }
    return frames;
}

// The frames an animation state takes to reach `seconds` of its own time.
int FramesTo(float seconds) {
    return static_cast<int>(std::lround(seconds / Frame));
}

}  // namespace

SolverTiming GameTiming() {
    const GameManager game;  // the tuning values, which the scene leaves as they are
    SolverTiming timing;
    timing.clockFrames = game.universalTimer * FramesTo(1);
    // The slide starts in the press's frame and lands in the frame it is full.
    timing.hop = FramesToFill(Frame * static_cast<float>(game.moveSpeed)) - 1;
    // The landing starts the shrink in its own frame; the cell turns to water in the frame after
    // the last step.
    timing.sinkAfterLanding = FramesToEmpty(Frame * scene::GrassTileScaleSpeed);
    // A pad's dip is set off at the end of the landing's frame, so its animation starts a frame on;
    // the pad takes a new dip from the frame after the state's end.
    timing.padWaterAfterLanding = FramesTo(scene::pad::TagWaterAt);
    timing.padBackAfterLanding = FramesTo(scene::pad::TagPadAt);
    timing.padReadyAfterLanding = FramesTo(scene::pad::DipLength) + 1;
    // A fall and a sink are set off by the press and advance in its own frame; the bird is let go
    // in time for the press of the frame after the event.
    timing.logHold = FramesTo(scene::logFall::AllowPlayerToMoveAt);
    timing.boulderWaterAfterPush = FramesTo(scene::boulder::SetTagToWaterAt) - 1;
    return timing;
}

}  // namespace nb::solver
