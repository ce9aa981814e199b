// The board's framing maths: the board's extent seen from the camera's turns, the designer's framing
// kept where it already does the job, and the fitted box otherwise.
#include "platform/sdl/BoardFit.h"

#include <algorithm>
#include <cmath>

namespace nb::sdl {

namespace {

struct Extent {
    float uMin = 1e30f, uMax = -1e30f, vMin = 1e30f, vMax = -1e30f;

    float Width() const { return uMax - uMin; }
    float Height() const { return vMax - vMin; }
};

// About the vertical: the yaw of a direction grows by `degrees`.
glm::vec3 Turned(const glm::vec3& v, float degrees) {
    const float a = degrees * DegToRad;
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

// The points across and up the screen, from the point the camera turns about.
Extent Measure(std::span<const Vec3> points, const glm::vec3& pivot, const glm::vec3& right, const glm::vec3& up) {
    Extent e;
    for (const Vec3& p : points) {
        const glm::vec3 d{p.x - pivot.x, p.y - pivot.y, p.z - pivot.z};
        const float u = glm::dot(d, right), v = glm::dot(d, up);
        e.uMin = std::min(e.uMin, u);
        e.uMax = std::max(e.uMax, u);
        e.vMin = std::min(e.vMin, v);
        e.vMax = std::max(e.vMax, v);
    }
    return e;
}

// World units per canvas unit that make the extent just fill the area.
float FillingScale(const Extent& e, const CanvasRect& area) {
    return std::max(e.Width() / std::max(area.Width(), 1.0f), e.Height() / std::max(area.Height(), 1.0f));
}

}  // namespace

OrthoBox BoardFit::Frame(std::span<const Vec3> points, const CameraPose& pose, float restYaw, float halfWidth,
                         float halfHeight, const UiLayout& layout, const CanvasRect& area) {
    const OrthoBox plain{-halfWidth, halfWidth, -halfHeight, halfHeight};
    if (points.empty() || area.Width() <= 0 || area.Height() <= 0) return plain;

    // The camera stands on a line through the point it turns about, on the board's plane; at every
    // turn it looks at that point, which is the middle of its view.
    const float t = std::fabs(pose.forward.y) > 1e-4f ? -pose.eye.y / pose.forward.y : 0.0f;
    const glm::vec3 pivot = pose.eye + t * pose.forward;
    const float yaw = std::atan2(pose.forward.x, pose.forward.z) / DegToRad;

    // The designer's framing stays wherever, at each quarter turn, it holds every point inside the
    // free part and fills that part's binding side well enough.
    const float designed = 2 * halfHeight / std::max(layout.canvasHeight, 1.0f);
    bool keep = true;
    for (int k = 0; k < 4; ++k) {
        const float turn = restYaw + 90.0f * static_cast<float>(k) - yaw;
        const Extent e = Measure(points, pivot, Turned(pose.right, turn), Turned(pose.up, turn));
        const CanvasRect seen{{e.uMin / designed, e.vMin / designed}, {e.uMax / designed, e.vMax / designed}};
        keep =
            keep && area.Contains(seen.min) && area.Contains(seen.max) && FillingScale(e, area) / designed >= KeptFill;
    }
    if (keep) return plain;

    // Fitted to the board as it is seen now, so that a turn between two rests changes the zoom
    // smoothly from one rest's to the other's.
    const Extent now = Measure(points, pivot, pose.right, pose.up);
    const float fitted = FillingScale(now, area);
    const float w = fitted * layout.canvasWidth / 2, h = fitted * layout.canvasHeight / 2;
    const Vec2 middle{(now.uMin + now.uMax) / 2 - fitted * area.Centre().x,
                      (now.vMin + now.vMax) / 2 - fitted * area.Centre().y};
    return {middle.x - w, middle.x + w, middle.y - h, middle.y + h};
}

}  // namespace nb::sdl
