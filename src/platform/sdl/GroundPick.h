// From a point of the screen to the ground under it: the inverse of the view's projection, for taps
// that land on the scene rather than on a control.
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/core/Math.h"

namespace nb::sdl {

// The point of the horizontal plane at `height` that the pixel (from the top left, y down) of a
// width x height window shows through `viewProjection`; none when the view runs along the plane.
std::optional<Vec3> GroundPoint(const glm::mat4& viewProjection, Vec2 pixel, int width, int height, float planeHeight);

}  // namespace nb::sdl
