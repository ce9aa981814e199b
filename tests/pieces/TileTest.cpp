// Grass tiles: a visited tile sinks 2 s of game time later and takes down what stands on it, except
// that a bridge lying over it stays a bridge; its seed pops up when the bird first hops off and is
// taken on a later visit; a reset raises every tile again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pieces/BoulderBehaviour.h"
#include "pieces/BoulderManager.h"
#include "pieces/TileBehaviour.h"
#include "platform/core/Animator.h"
#include "platform/core/Ui.h"
#include "scene/GameFixture.h"

namespace nb {
namespace {

using A = Action;

class TileTest : public GameFixture {};

struct SinkCase {
    const char* name;
    bool birdStays;
    friend void PrintTo(const SinkCase& c, std::ostream* os) { *os << c.name; }
};

class TileSinkTest : public TileTest, public ::testing::WithParamInterface<SinkCase> {};

TEST_P(TileSinkTest, AVisitedTileSinksTwoSecondsAfterTheLanding) {
    const SinkCase& c = GetParam();
    PlayLevel("board: 3x1\nS.#\n");
    Step(A::RIGHT);
    const TileBehaviour& grass = Grass(1, 0);
    EXPECT_TRUE(grass.visited);
    if (!c.birdStays) Step(A::RIGHT);

    Seconds(1.0f);
    EXPECT_NEAR(grass.ct->LocalScale().x, 0.5f, 0.1f) << "the model narrows";
    EXPECT_EQ(grass.ct->LocalScale().y, 1) << "but keeps its height";
    Seconds(0.8f);
    EXPECT_FALSE(grass.tileSunk);
    EXPECT_EQ(Tag(1, 0), "Grass");
    EXPECT_FALSE(pc().playerDead);
    Seconds(0.3f);
    EXPECT_TRUE(grass.tileSunk);
    EXPECT_FALSE(grass.hasSeed);
    EXPECT_EQ(grass.ct->LocalScale().x, 0);
    EXPECT_EQ(Tag(1, 0), "Water");
    EXPECT_EQ(pc().playerDead, c.birdStays);
    if (c.birdStays) {
        EXPECT_EQ(gm().statusTMP->text, "TRY AGAIN! :D");
    }
}

INSTANTIATE_TEST_SUITE_P(Sinks, TileSinkTest,
                         ::testing::Values(SinkCase{"UnderTheBird", true}, SinkCase{"AfterTheBirdLeft", false}),
                         CaseName());

TEST_F(TileTest, ABoulderPushedOntoASinkingTileSinksWithIt) {
    PlayLevel("board: 4x2\n####\nS#B.\nitem 0: id=0 x=1 y=0\n");
    // Visit the grass at (3, 0) from above, come back round and push the boulder onto it.
    Steps({A::RIGHT, A::UP, A::RIGHT, A::RIGHT, A::DOWN, A::UP, A::LEFT, A::LEFT, A::DOWN, A::RIGHT});
    BoulderBehaviour& boulder = *bm().boulderBeList.at(0);
    ASSERT_EQ(boulder.x, 3);
    EXPECT_FALSE(boulder.sunk);
    Sounds();
    ASSERT_TRUE(RunUntil([&] { return Grass(3, 0).tileSunk; }, 120));
    EXPECT_TRUE(boulder.sunk);
    EXPECT_TRUE(boulder.animator->GetBool("Sink"));
    EXPECT_TRUE(Played(Sounds(), "timber"));
    Seconds(0.7f);
    EXPECT_EQ(Tag(3, 0), "Water");
}

TEST_F(TileTest, ABridgeOverASunkenTileStaysABridge) {
    PlayLevel("board: 5x2\n#####\nS#1.#\nitem 0: id=0 x=0 y=1\n");
    // Visit the grass at (3, 0) from above, come back round and fell the log across it.
    Steps({A::UP, A::RIGHT, A::RIGHT, A::RIGHT, A::DOWN, A::UP, A::LEFT, A::LEFT, A::DOWN, A::RIGHT});
    ASSERT_EQ(Tag(3, 0), "LogX");
    ASSERT_TRUE(RunUntil([&] { return Grass(3, 0).tileSunk; }, 120));
    EXPECT_EQ(Tag(3, 0), "LogX");
    Steps({A::RIGHT, A::RIGHT, A::RIGHT});
    EXPECT_EQ(pc().x, 4);
    EXPECT_FALSE(pc().playerDead);
}

struct SeedCase {
    const char* name;
    bool hasSeeds;
    friend void PrintTo(const SeedCase& c, std::ostream* os) { *os << c.name; }
};

class TileSeedTest : public TileTest, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(TileSeedTest, TheSeedPopsUpOnLeavingAndIsTakenOnReturn) {
    const SeedCase& c = GetParam();
    PlayLevel(std::string("hasSeeds: ") + (c.hasSeeds ? "true" : "false") + "\nboard: 3x1\nS.#\n");
    const TileBehaviour& grass = Grass(1, 0);
    EXPECT_EQ(grass.hasSeed, c.hasSeeds);
    Step(A::RIGHT);
    EXPECT_EQ(grass.seedReady, c.hasSeeds);
    Sounds();
    Step(A::RIGHT);
    EXPECT_EQ(Played(Sounds(), "seedPop"), c.hasSeeds);
    EXPECT_FALSE(grass.seedReady);
    Frames(2);
    EXPECT_EQ(grass.animator->CurrentState(), c.hasSeeds ? "Popup" : "Seed_idle");

    Step(A::LEFT);
    EXPECT_EQ(pc().seeds, c.hasSeeds ? 1 : 0);
    EXPECT_FALSE(grass.hasSeed);
    EXPECT_EQ(Played(Sounds(), "gotHalo"), c.hasSeeds);
    Frames(2);
    EXPECT_EQ(grass.animator->CurrentState(), "Seed_idle");
    // A seed is given once.
    Steps({A::RIGHT, A::LEFT});
    EXPECT_EQ(pc().seeds, c.hasSeeds ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TileSeedTest,
                         ::testing::Values(SeedCase{"LevelWithSeeds", true}, SeedCase{"LevelWithoutSeeds", false}),
                         CaseName());

TEST_F(TileTest, AResetRaisesEverySunkenTile) {
    PlayLevel("board: 4x1\nS..#\n");
    Steps({A::RIGHT, A::RIGHT, A::RIGHT, A::LEFT});
    ASSERT_EQ(pc().seeds, 1);
    ASSERT_TRUE(RunUntil([&] { return Grass(1, 0).tileSunk && Grass(2, 0).tileSunk; }, 200));
    Seconds(2.0f);  // the bird sank with the second tile; the try starts again
    ASSERT_TRUE(gm().playing);
    for (const int x : {1, 2}) {
        const TileBehaviour& grass = Grass(x, 0);
        EXPECT_EQ(Tag(x, 0), "Grass");
        EXPECT_FALSE(grass.tileSunk);
        EXPECT_FALSE(grass.visited);
        EXPECT_TRUE(grass.hasSeed);
        EXPECT_EQ(grass.tileScale, 1);
        EXPECT_EQ(grass.ct->LocalScale().x, 1);
    }
    EXPECT_EQ(pc().seeds, 0);
}

}  // namespace
}  // namespace nb
