// The ray under a pixel, from the near side of the view's box to its far side, cut by the plane.
#include "platform/sdl/GroundPick.h"

#include <algorithm>
#include <cmath>

namespace nb::sdl {

std::optional<Vec3> GroundPoint(const glm::mat4& viewProjection, Vec2 pixel, int width, int height, float planeHeight) {
    const float w = static_cast<float>(std::max(width, 1));
    const float h = static_cast<float>(std::max(height, 1));
    const float x = 2 * pixel.x / w - 1;
    const float y = 1 - 2 * pixel.y / h;
    const glm::mat4 inverse = glm::inverse(viewProjection);
    glm::vec4 nearPoint = inverse * glm::vec4(x, y, -1, 1);
    glm::vec4 farPoint = inverse * glm::vec4(x, y, 1, 1);
    if (nearPoint.w == 0 || farPoint.w == 0) return std::nullopt;
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    const float rise = farPoint.y - nearPoint.y;
    if (std::fabs(rise) < 1e-6f) return std::nullopt;
    const float t = (planeHeight - nearPoint.y) / rise;
    const glm::vec4 hit = nearPoint + t * (farPoint - nearPoint);
    return Vec3{hit.x, planeHeight, hit.z};
}

}  // namespace nb::sdl
