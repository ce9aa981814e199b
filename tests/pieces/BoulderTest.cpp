// Boulders: a push for a seed moves one a cell along the bird's facing, into water it sinks; a push
// that cannot go ends in a peck and costs nothing; a reset stands every boulder on its start cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pieces/BoulderBehaviour.h"
#include "pieces/BoulderManager.h"
#include "platform/core/Animator.h"
#include "scene/GameFixture.h"

namespace nb {
namespace {

using A = Action;

class BoulderTest : public GameFixture {
protected:
    BoulderBehaviour& Boulder(int number) { return *bm().boulderBeList.at(static_cast<size_t>(number)); }
    float CellX(int x) { return static_cast<float>(x * gm().board.spacing); }
};

struct PushCase {
    const char* name;
    char onto;  // the brush of the cell the boulder is pushed onto, at (3, 0)
    bool sinks;
    friend void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }
};

class BoulderPushTest : public BoulderTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(BoulderPushTest, APushForASeedMovesTheBoulderOn) {
    const PushCase& c = GetParam();
    PlayLevel(std::string("board: 5x1\nS#B") + c.onto + "#\nitem 0: id=0 x=1 y=0\n");
    EXPECT_EQ(Tag(2, 0), "Block");
    const std::string ontoTag = Tag(3, 0);
    Step(A::RIGHT);
    ASSERT_EQ(pc().seeds, 5);
    Sounds();
    Step(A::RIGHT);
    EXPECT_EQ(pc().x, 2) << "the bird hops into the cell the boulder left";
    EXPECT_EQ(Tag(2, 0), "Rock") << "a start cell reads rock once its boulder has gone";
    EXPECT_EQ(Tag(3, 0), "Block");
    EXPECT_EQ(pc().seeds, 4);
    EXPECT_TRUE(Played(Sounds(), "timber"));
    EXPECT_EQ(Boulder(0).x, 3);
    EXPECT_EQ(TagOfKind(Boulder(0).oldTag), ontoTag);
    EXPECT_EQ(Boulder(0).sunk, c.sinks);
    EXPECT_EQ(Boulder(0).animator->GetBool("Sink"), c.sinks);
    Seconds(0.1f);
    EXPECT_EQ(Boulder(0).boulderGO->LocalPosition().x, CellX(3));

    // Pushed into water it goes under, and the cell is water again once the animation says so.
    Seconds(0.6f);
    EXPECT_EQ(Tag(3, 0), c.sinks ? "Water" : "Block");
}

INSTANTIATE_TEST_SUITE_P(Pushes, BoulderPushTest,
                         ::testing::Values(PushCase{"OntoGrass", '.', false}, PushCase{"OntoRock", '#', false},
                                           PushCase{"OntoTheNest", 'N', false}, PushCase{"IntoWater", '~', true}),
                         CaseName());

TEST_F(BoulderTest, ASecondPushGivesTheCoveredCellItsTagBack) {
    PlayLevel("board: 5x1\nS#B.#\nitem 0: id=0 x=1 y=0\n");
    Steps({A::RIGHT, A::RIGHT, A::RIGHT});
    EXPECT_EQ(Tag(3, 0), "Grass");
    EXPECT_EQ(Tag(4, 0), "Block");
    EXPECT_EQ(pc().x, 3);
    EXPECT_EQ(pc().seeds, 3);
}

TEST_F(BoulderTest, ASunkBoulderIsNeverPushedAgain) {
    PlayLevel("board: 5x1\nS#B~~\nitem 0: id=0 x=1 y=0\n");
    Steps({A::RIGHT, A::RIGHT});
    Seconds(0.7f);
    const int seeds = pc().seeds;
    Step(A::RIGHT);  // into the water over the sunk boulder
    EXPECT_EQ(Boulder(0).x, 3);
    EXPECT_EQ(pc().seeds, seeds);
    EXPECT_TRUE(pc().playerDead);
}

struct RefusalCase {
    const char* name;
    const char* level;
    std::vector<Action> walk;
    Action push;
    int boulder;
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class BoulderRefusalTest : public BoulderTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(BoulderRefusalTest, ARefusedPushEndsInAPeck) {
    const RefusalCase& c = GetParam();
    PlayLevel(c.level);
    for (const Action step : c.walk) {
        Step(step);
        Seconds(0.5f);  // a log felled on the way has landed
    }
    const BoulderBehaviour& b = Boulder(c.boulder);
    const int bx = b.x, by = b.y;
    const int x = pc().x, y = pc().y;
    const int seeds = pc().seeds;
    const std::string behind = Tag(bx + (bx - x), by + (by - y));
    Sounds();
    Step(c.push);
    EXPECT_EQ(b.x, bx);
    EXPECT_EQ(b.y, by);
    EXPECT_EQ(Tag(bx, by), "Block");
    EXPECT_EQ(Tag(bx + (bx - x), by + (by - y)), behind);
    EXPECT_EQ(pc().x, x);
    EXPECT_EQ(pc().y, y);
    EXPECT_EQ(pc().seeds, seeds);
    EXPECT_FALSE(bm().canMoveBoulder);
    const std::vector<std::string> sounds = Sounds();
    EXPECT_TRUE(Played(sounds, "peck"));
    EXPECT_FALSE(Played(sounds, "timber"));
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, BoulderRefusalTest,
    ::testing::Values(RefusalCase{"WithoutASeed", "board: 4x1\nS#B.\n", {A::RIGHT}, A::RIGHT, 0},
                      RefusalCase{"OntoAPad", "board: 4x1\nS#Bo\nitem 0: id=0 x=1 y=0\n", {A::RIGHT}, A::RIGHT, 0},
                      RefusalCase{"OntoALog", "board: 4x1\nS#B1\nitem 0: id=0 x=1 y=0\n", {A::RIGHT}, A::RIGHT, 0},
                      RefusalCase{
                          "OntoAnotherBoulder", "board: 4x1\nS#BB\nitem 0: id=0 x=1 y=0\n", {A::RIGHT}, A::RIGHT, 0},
                      RefusalCase{"PastTheEdge", "board: 1x3\nS\n#\nB\nitem 0: id=0 x=0 y=1\n", {A::DOWN}, A::DOWN, 0},
                      // On the bridge that the log became, the bird moves across it against the boulder.
                      RefusalCase{"AcrossABridge",
                                  "board: 4x2\n###B\nS#1#\nitem 0: id=0 x=1 y=0\n",
                                  {A::RIGHT, A::RIGHT, A::RIGHT, A::RIGHT},
                                  A::UP,
                                  0}),
    CaseName());

TEST_F(BoulderTest, AResetStandsEveryBoulderOnItsStartCell) {
    PlayLevel("board: 5x1\nS#B~.\nitem 0: id=0 x=1 y=0\n");
    Steps({A::RIGHT, A::RIGHT});
    Seconds(1.0f);
    Press({A::A});
    Seconds(0.3f);
    ASSERT_TRUE(gm().playing);
    EXPECT_EQ(Boulder(0).x, 2);
    EXPECT_FALSE(Boulder(0).sunk);
    EXPECT_FALSE(Boulder(0).animator->GetBool("Sink"));
    EXPECT_EQ(TagOfKind(Boulder(0).oldTag), "Rock");
    EXPECT_EQ(Boulder(0).boulderGO->LocalPosition().x, CellX(2));
    EXPECT_EQ(Tag(2, 0), "Block");
    EXPECT_EQ(Tag(3, 0), "Water");
}

// At a slow game speed the slide (game time) outlasts the bird's hop (real time); a reset then must
// leave the boulder on its start cell, not let the old slide carry it off.
TEST_F(BoulderTest, AResetStopsASlideStillUnderWay) {
    PlayLevel("board: 5x1\nS#B.#\nitem 0: id=0 x=1 y=0\n");
    scene.SetTimeScale(0.2f);
    Seconds(1.1f);  // past the restart cool-down
    Steps({A::RIGHT, A::RIGHT});
    ASSERT_LT(Boulder(0).boulderGO->LocalPosition().x, CellX(3)) << "the slide is still under way";
    gm().ResetLevel();
    Seconds(0.2f);
    EXPECT_EQ(Boulder(0).x, 2);
    EXPECT_EQ(Boulder(0).boulderGO->LocalPosition().x, CellX(2));
}

}  // namespace
}  // namespace nb
