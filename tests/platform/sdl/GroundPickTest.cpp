// A tap on the scene finds the ground under it: a point of the plane, drawn through the game's kind
// of view (orthographic, looking down at the camera holder's pitch, turned), comes back from the
// pixel it lands on.
#include "platform/sdl/GroundPick.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace nb::sdl {
namespace {

constexpr int Width = 1280;
constexpr int Height = 720;

// The pixel (top left, y down) that a world point is drawn at.
Vec2 PixelOf(const glm::mat4& viewProjection, glm::vec3 world) {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1);
    return {(clip.x / clip.w + 1) / 2 * Width, (1 - clip.y / clip.w) / 2 * Height};
}

TEST(GroundPick, APointOfThePlaneComesBackFromItsPixelAtEveryTurnAndHeight) {
    struct Case {
        float yaw, pitch, planeHeight;
        glm::vec3 point;
    };
    const Case cases[] = {
        {315, 45, 0, {72, 0, 72}}, {315, 45, 0, {3, 0, 150}},   {45, 45, 0, {100, 0, 20}},
        {135, 60, 2, {40, 2, 90}}, {225, 30, -4, {155, -4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " pitch " << c.pitch);
        // A camera above the board's middle, looking down at it.
        const glm::vec3 target{80, 0, 80};
        const float yaw = glm::radians(c.yaw), pitch = glm::radians(c.pitch);
        const glm::vec3 back{std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
        const glm::mat4 view = glm::lookAt(target + back * 500.0f, target, {0, 1, 0});
        const glm::mat4 projection = glm::ortho(-124.0f, 124.0f, -70.0f, 70.0f, -3000.0f, 3000.0f);
        const glm::mat4 viewProjection = projection * view;
        const std::optional<Vec3> ground =
            GroundPoint(viewProjection, PixelOf(viewProjection, c.point), Width, Height, c.planeHeight);
        ASSERT_TRUE(ground.has_value());
        EXPECT_NEAR(ground->x, c.point.x, 0.05f);
        EXPECT_NEAR(ground->y, c.planeHeight, 1e-4f);
        EXPECT_NEAR(ground->z, c.point.z, 0.05f);
    }
}

TEST(GroundPick, AViewAlongThePlaneMeetsNoGround) {
    const glm::mat4 view = glm::lookAt(glm::vec3{0, 0, 500}, glm::vec3{0, 0, 0}, {0, 1, 0});
    const glm::mat4 projection = glm::ortho(-124.0f, 124.0f, -70.0f, 70.0f, -3000.0f, 3000.0f);
    EXPECT_FALSE(GroundPoint(projection * view, {640, 360}, Width, Height, 0).has_value());
}

}  // namespace
}  // namespace nb::sdl
