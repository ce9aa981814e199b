// The board's pieces as they are drawn while they shrink: the footprint of the mesh, carried through
// the transforms the rules and the animations set, stays centred on the piece's cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "flow/GameManager.h"
#include "pieces/EggBehaviour.h"
#include "pieces/EggManager.h"
#include "pieces/TileBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/LookLibrary.h"
#include "player/PlayerController.h"
#include "scene/GameFixture.h"
#include "scene/Looks.h"
#include "scene/SceneData.h"

namespace nb {
namespace {

// The horizontal box a mesh covers in the world when `node` draws it.
struct Footprint {
    // Both ranges start inside out, so the first point sets minimum and maximum alike. lowest() is
    // needed because min() of a float is the smallest positive value, which would hide negative
    // coordinates.
    float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    float minZ = std::numeric_limits<float>::max(), maxZ = std::numeric_limits<float>::lowest();
    float CentreX() const { return (minX + maxX) / 2; }
    float CentreZ() const { return (minZ + maxZ) / 2; }
    float Width() const { return maxX - minX; }
};

// Works in two passes: the mesh's box in its own space, then that box's four corners carried into
// the world. Under a turn that is not a quarter turn the result can be wider than the mesh itself.
Footprint Drawn(const GameObject& node, const MeshData& mesh) {
    Footprint local;
    for (const MeshVertex& v : mesh.vertices) {
        local.minX = std::min(local.minX, v.position.x);
        local.maxX = std::max(local.maxX, v.position.x);
        local.minZ = std::min(local.minZ, v.position.z);
        local.maxZ = std::max(local.maxZ, v.position.z);
    }
    Footprint world;
    for (const float x : {local.minX, local.maxX}) {
        for (const float z : {local.minZ, local.maxZ}) {
            // Height is left at 0, as only the ground plan is measured.
            const Vec3 p = node.TransformPoint({x, 0, z});
            world.minX = std::min(world.minX, p.x);
            world.maxX = std::max(world.maxX, p.x);
            world.minZ = std::min(world.minZ, p.z);
            world.maxZ = std::max(world.maxZ, p.z);
        }
    }
    return world;
}

class ShrinkingLookTest : public GameFixture {
protected:
    LookLibrary looks;
    // The headless scene draws nothing, so each test holds the meshes itself and joins them with
    // the nodes the game moves.
    void SetUp() override {
        look::AddBoardMeshes(looks);
        look::AddPieceMeshes(looks);
    }
    // at() throws on an unknown name, so a misspelt mesh fails the test instead of measuring
    // nothing.
    const MeshData& Mesh(const std::string& name) { return looks.meshes.at(name); }
    // Cells are 16 units apart: cell 2 has its centre at 32 + CellCentre.
    static float CellCentreX(int x) { return static_cast<float>(x) * 16 + scene::CellCentre; }
};

TEST_F(ShrinkingLookTest, SinkingGrassShrinksTowardsItsCellsCentre) {
    PlayLevel("board: 3x1\nS.#\n");
    TileBehaviour& tile = *gm().board.tileBe.At(1, 0);
    ASSERT_NE(tile.ct, nullptr);
    const MeshData& grass = Mesh("grass");

    // Whole, the tile covers its 15 units from the cell's corner.
    const Footprint whole = Drawn(*tile.ct, grass);
    EXPECT_NEAR(whole.minX, 16, 0.01f);
    EXPECT_NEAR(whole.maxX, 16 + scene::TileFootprint, 0.01f);
    EXPECT_NEAR(whole.minZ, 0, 0.01f);

    Press({Action::RIGHT});
    ASSERT_TRUE(RunUntil([&] { return !pc().moving; }, 30));
    Press({Action::RIGHT});
    ASSERT_TRUE(RunUntil([&] { return tile.tileScale <= 0.5f; }, 200));
    const float scale = tile.ct->LocalScale().x;
    // Guards that the node follows tileScale and is caught near half size, not already almost
    // gone.
    ASSERT_GT(scale, 0.4f);
    const Footprint half = Drawn(*tile.ct, grass);
    EXPECT_NEAR(half.CentreX(), CellCentreX(1), 0.01f);
    EXPECT_NEAR(half.CentreZ(), scene::CellCentre, 0.01f);
    // At a scale of 0.49 the 15 units become 7.35, and a fixed centre means both edges have moved
    // in by the same 3.825.
    EXPECT_NEAR(half.Width(), scene::TileFootprint * scale, 0.01f);
}

TEST_F(ShrinkingLookTest, APoppedSeedGoesDownWithItsSinkingTile) {
    PlayLevel("board: 4x1\nS..#\n");
    TileBehaviour& tile = *gm().board.tileBe.At(1, 0);
    const GameObject* seed = tile.Object().Find("model/seed");
    ASSERT_NE(seed, nullptr);
    Press({Action::RIGHT});
    ASSERT_TRUE(RunUntil([&] { return !pc().moving; }, 30));
    Press({Action::RIGHT});  // leaving the tile pops its seed up
    // Long enough for the seed to be up, short enough that the tile under it is still far from
    // gone.
    Seconds(0.4f);
    ASSERT_TRUE(seed->ActiveInHierarchy());
    const Footprint popped = Drawn(*seed, Mesh("seed"));
    EXPECT_NEAR(popped.CentreX(), CellCentreX(1), 0.05f) << "the seed pops up over its own cell";
    EXPECT_GT(seed->WorldPosition().y, 2.0f);
    ASSERT_TRUE(RunUntil([&] { return tile.tileScale <= 0.0f; }, 400));
    // Measured against the popped width, since the seed was already drawn on a shrinking tile
    // then.
    EXPECT_LT(Drawn(*seed, Mesh("seed")).Width(), popped.Width() * 0.02f) << "a sunk tile leaves no seed floating";
}

TEST_F(ShrinkingLookTest, ASplashingEggShrinksOnItsCellsCentre) {
    PlayLevel("board: 4x1\nS1..\negg 0: x=2 y=0\negg 1: x=3 y=0\n");
    pc().seeds = 3;
    Press({Action::RIGHT});
    EggBehaviour& egg = *em().eggBe[0];
    // The log felled at x=1 comes down on egg 0 at x=2, which starts the splash.
    ASSERT_TRUE(RunUntil([&] { return egg.isLost; }));
    Seconds(0.3f);
    // The splash scales this child, so it is measured here and not on the egg's own object.
    const GameObject& model = egg.Object().Child(0);
    // Without this guard an egg still at full size would pass the centre checks and prove nothing
    // about shrinking.
    ASSERT_LT(model.WorldScale().x, 0.95f) << "mid-splash";
    const Footprint drawn = Drawn(model, Mesh("egg"));
    EXPECT_NEAR(drawn.CentreX(), CellCentreX(2), 0.05f);
    EXPECT_NEAR(drawn.CentreZ(), scene::CellCentre, 0.05f);
}

}  // namespace
}  // namespace nb
