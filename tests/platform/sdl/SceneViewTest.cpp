// The scene walk both renderers share: what is drawn and in which order, and the camera's box on
// wide, exactly 16:9 and tall windows.
#include "platform/sdl/SceneView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Renderer.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"

namespace nb::sdl {
namespace {

MeshData OneTriangle(MeshSurface surface) {
    MeshData mesh;
    mesh.surface = surface;
    mesh.vertices = {MeshVertex{{0, 0, 0}, {0, 0, -1}, {}, 1}, MeshVertex{{1, 0, 0}, {0, 0, -1}, {}, 1},
                     MeshVertex{{0, 1, 0}, {0, 0, -1}, {}, 1}};
    return mesh;
}

struct ViewFixture : ::testing::Test {
    HeadlessPlatform platform;
    Scene scene{platform.Get()};
    LookLibrary looks;
    SceneView view{looks};

    ViewFixture() {
        looks.meshes["solid"] = OneTriangle(MeshSurface::Solid);
        looks.meshes["foam"] = OneTriangle(MeshSurface::Foam);
        looks.meshes["empty"] = MeshData{};
    }

    GameObject& Mesh(const std::string& mesh, Vec3 position, float alpha = 1, GameObject* parent = nullptr) {
        GameObject& obj = scene.CreateObject(mesh, parent);
        obj.SetLocalPosition(position);
        auto& r = obj.AddComponent<MeshRenderer>();
        r.mesh = mesh;
        r.material.color = Color{1, 1, 1, alpha};
        return obj;
    }

    Camera& MakeCamera(Vec3 position, Vec3 euler, float size) {
        GameObject& obj = scene.CreateObject("camera");
        obj.SetLocalPosition(position);
        obj.SetLocalEulerAngles(euler);
        auto& c = obj.AddComponent<Camera>();
        c.orthographicSize = size;
        return c;
    }

    // The items' x positions, which the fixtures use as names.
    std::vector<float> Order() const {
        std::vector<float> xs;
        for (const SceneItem& item : view.Items()) xs.push_back(item.model[3][0]);
        return xs;
    }
};

TEST_F(ViewFixture, SolidFirstInSceneOrderThenSeeThroughFarToNear) {
    MakeCamera({0, 0, -50}, {0, 0, 0}, 10);  // looks along +z: larger z is farther
    Mesh("solid", {1, 0, 5});
    Mesh("foam", {2, 0, 5});
    Mesh("solid", {3, 0, 40});
    Mesh("foam", {4, 0, 20});
    Mesh("solid", {5, 0, 1}, 0.5f);  // a solid mesh with a see-through material
    Mesh("foam", {6, 0, 20});        // as far as 4, and after it: stays after it
    Mesh("solid", {7, 0, 0});
    view.Update(scene, 160, 90);
    EXPECT_EQ(Order(), (std::vector<float>{1, 3, 7, 4, 6, 2, 5}));
    std::vector<bool> seeThrough;
    for (const SceneItem& item : view.Items()) seeThrough.push_back(item.seeThrough);
    EXPECT_EQ(seeThrough, (std::vector<bool>{false, false, false, true, true, true, true}));
}

TEST_F(ViewFixture, SkipsInactiveFlattenedAndMissingMeshes) {
    MakeCamera({0, 0, -50}, {0, 0, 0}, 10);
    GameObject& hidden = scene.CreateObject("hidden");
    Mesh("solid", {1, 0, 0}, 1, &hidden);
    hidden.SetActive(false);
    Mesh("solid", {2, 0, 0}).GetComponent<MeshRenderer>()->SetEnabled(false);
    Mesh("solid", {3, 0, 0}).SetLocalScale({1, 1, 0});  // a sunk tile
    Mesh("solid", {4, 0, 0});
    GameObject& unknown = Mesh("solid", {5, 0, 0});
    unknown.GetComponent<MeshRenderer>()->mesh = "nowhere";
    Mesh("empty", {6, 0, 0});
    view.Update(scene, 160, 90);
    EXPECT_EQ(Order(), (std::vector<float>{4}));
    EXPECT_EQ(view.MissingCount(), 2);
    // Counted again in every walk, though looked up once.
    view.Update(scene, 160, 90);
    EXPECT_EQ(view.MissingCount(), 2);
}

TEST_F(ViewFixture, TheFirstActiveCameraInTheWalkIsUsed) {
    Camera& off = MakeCamera({0, 0, 0}, {0, 0, 0}, 3);
    off.Object().SetActive(false);
    MakeCamera({0, 0, 0}, {0, 0, 0}, 12);
    MakeCamera({0, 0, 0}, {0, 0, 0}, 30);
    view.Update(scene, 1600, 900);
    ASSERT_TRUE(view.HasCamera());
    EXPECT_FLOAT_EQ(view.OrthographicSize(), 12);
}

TEST_F(ViewFixture, WithoutACameraTheDefaultBoxIsUsed) {
    view.Update(scene, 1600, 900);
    EXPECT_FALSE(view.HasCamera());
    EXPECT_FLOAT_EQ(view.HalfHeight(), SceneView::DefaultOrthographicSize);
}

struct BoxCase {
    int width, height;
    float halfWidth, halfHeight;
};

// The size is the half height while the window is at least 16:9; narrower windows keep 16:9's width.
TEST_F(ViewFixture, TheBoxKeepsTheHalfHeightOnWideWindowsAndTheWidthOnTallOnes) {
    MakeCamera({0, 0, 0}, {0, 0, 0}, 10);
    const BoxCase cases[] = {
        {1600, 900, 160.0f / 9, 10},
        {2000, 500, 40, 10},
        {900, 1600, 160.0f / 9, 160.0f / 9 * 16 / 9},
        {1000, 1000, 160.0f / 9, 160.0f / 9},
    };
    for (const BoxCase& c : cases) {
        view.Update(scene, c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_NEAR(view.HalfWidth(), c.halfWidth, 1e-4);
        EXPECT_NEAR(view.HalfHeight(), c.halfHeight, 1e-4);
        // The box's right edge and top edge land on the clip space's.
        const glm::vec4 corner = view.ViewProjection() * glm::vec4(c.halfWidth, c.halfHeight, 5, 1);
        EXPECT_NEAR(corner.x, 1, 1e-5);
        EXPECT_NEAR(corner.y, 1, 1e-5);
    }
}

TEST_F(ViewFixture, ATurnedCameraLooksAlongItsZWithItsXToTheRight) {
    // Yaw 90 turns +z into +x: the camera at (10, 0, 0) looks along +x, its right is -z.
    MakeCamera({10, 0, 0}, {0, 90, 0}, 10);
    view.Update(scene, 1600, 900);
    EXPECT_NEAR(view.Forward().x, 1, 1e-5);
    const glm::vec4 right = view.ViewProjection() * glm::vec4(10, 0, -view.HalfWidth() / 2, 1);
    EXPECT_NEAR(right.x, 0.5f, 1e-5);
    EXPECT_NEAR(right.y, 0, 1e-5);
    // Depth grows with the distance ahead, over the whole box of 3000 each way.
    const glm::vec4 ahead = view.ViewProjection() * glm::vec4(10 + SceneView::DepthReach / 2, 0, 0, 1);
    EXPECT_NEAR(ahead.z, 0.5f, 1e-5);
    const glm::vec4 behind = view.ViewProjection() * glm::vec4(10 - SceneView::DepthReach / 2, 0, 0, 1);
    EXPECT_NEAR(behind.z, -0.5f, 1e-5);
}

TEST_F(ViewFixture, TheLightIsTurnedTowardsTheSunAndOfUnitLength) {
    looks.lightDirection = {0, -3, 4};
    view.Update(scene, 160, 90);
    EXPECT_NEAR(view.ToLight().x, 0, 1e-6);
    EXPECT_NEAR(view.ToLight().y, 0.6f, 1e-6);
    EXPECT_NEAR(view.ToLight().z, -0.8f, 1e-6);
}

}  // namespace
}  // namespace nb::sdl
