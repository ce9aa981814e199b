// The camera's box for a screen of any shape: the level's own orthographic size wherever it already
// shows the whole board filling the part of the screen the interface leaves free, and otherwise a
// box fitted to the board as the camera sees it now, so that it fills that part at every turn.
#pragma once

#include <span>

#include <glm/glm.hpp>

#include "platform/core/Math.h"
#include "platform/sdl/UiLayout.h"

namespace nb::sdl {

// The orthographic box, in view units about the eye.
struct OrthoBox {
    float left = -1, right = 1, bottom = -1, top = 1;
};

struct CameraPose {
    glm::vec3 eye{0.0f}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
};

struct BoardFit {
    // The share of the free part's binding side the designer's framing must fill to be kept.
    static constexpr float KeptFill = 0.87f;

    // `halfHeight` and `halfWidth`: the plain box about the eye for this screen; `restYaw`: the
    // yaw (degrees, 0 looking along +z, 90 along +x) the camera rests at, and every quarter turn on.
    static OrthoBox Frame(std::span<const Vec3> points, const CameraPose& pose, float restYaw, float halfWidth,
                          float halfHeight, const UiLayout& layout, const CanvasRect& area);
};

}  // namespace nb::sdl
