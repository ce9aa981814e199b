// The sun's shadow box the game's looks give the renderers: seen along the light, every corner of
// the board, on the ground and at the height of the bird's hops, lies inside it, so that no shadow
// is cut off at the board's edge.
#include <gtest/gtest.h>

#include <cmath>

#include "board/BoardGrid.h"
#include "scene/Looks.h"
#include "scene/SceneData.h"

namespace nb {
namespace {

Vec3 Minus(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec3 Unit(Vec3 v) {
    const float length = std::sqrt(Dot(v, v));
    return {v.x / length, v.y / length, v.z / length};
}

TEST(ShadowBoxTest, HoldsTheWholeBoardAsTheSunSeesIt) {
    const LookLibrary looks = look::MakeGameLooks(false);
    const ShadowBox& box = looks.shadowBox;
    ASSERT_GT(box.halfSize, 0);
    ASSERT_LT(box.nearDepth, box.farDepth);

    // The sun's view as the renderer builds it: from the sun's place towards the centre, with the
    // world's up (or +z when the light falls almost straight down) as the view's up.
    const Vec3 along = Unit(looks.lightDirection);
    const Vec3 sun{box.centre.x - along.x * box.sunDistance, box.centre.y - along.y * box.sunDistance,
                   box.centre.z - along.z * box.sunDistance};
    const Vec3 worldUp = std::fabs(along.y) > 0.95f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    const Vec3 side = Unit(Cross(along, worldUp));
    const Vec3 up = Cross(side, along);

    // Tiles stand on their cell's corner, a unit short of the spacing between cells.
    const float spacing = scene::TileFootprint + 1;
    const float far = static_cast<float>(BoardCells - 1) * spacing + scene::TileFootprint;
    constexpr float HopTop = 40;  // over the highest the bird or a piece rises
    for (const float x : {0.0f, far}) {
        for (const float z : {0.0f, far}) {
            for (const float y : {0.0f, HopTop}) {
                const Vec3 seen = Minus(Vec3{x, y, z}, sun);
                SCOPED_TRACE(testing::Message() << "corner " << x << ", " << y << ", " << z);
                EXPECT_LE(std::fabs(Dot(seen, side)), box.halfSize);
                EXPECT_LE(std::fabs(Dot(seen, up)), box.halfSize);
                EXPECT_GE(Dot(seen, along), box.nearDepth);
                EXPECT_LE(Dot(seen, along), box.farDepth);
            }
        }
    }
}

}  // namespace
}  // namespace nb
