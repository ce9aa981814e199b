// Eggs: pick-up and exchange, delivery order and its notes, the eggs lost to water, sunken tiles,
// logs and boulders (once only, when its tile sank before the log landed), the failed try when no egg
// is left in play, and a pick-up on a board without a nest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pieces/TileBehaviour.h"
#include "platform/core/Animator.h"
#include "platform/core/Ui.h"
#include "scene/GameFixture.h"

namespace nb {
namespace {

class EggTest : public GameFixture {
protected:
    // The notes and pickup sounds since the last call, in order.
    std::vector<std::string> EggSounds() {
        std::vector<std::string> out;
        for (const std::string& s : Sounds()) {
            if (s.starts_with("eggOctave") || s == "pickup") out.push_back(s);
        }
        return out;
    }
};

TEST_F(EggTest, LandingOnAWaitingEggPicksItUpAndReadiesTheNest) {
    PlayLevel(
        "board: 4x1\n"
        "S##N\n"
        "egg 0: x=1 y=0\n");
    Seconds(1);
    Sounds();
    Step(Action::RIGHT);
    EXPECT_TRUE(pc().hasEgg);
    EXPECT_EQ(em().heldEggID, 0);
    EXPECT_FALSE(EggObject(0).ActiveSelf());
    EXPECT_TRUE(gm().targetAnimator->GetBool("Ready"));
    EXPECT_TRUE(Played(Sounds(), "eggOctave0"));
    // A carried egg is no longer on the board for logs and boulders.
    EXPECT_EQ(em().EggLogCollisionCheck(1, 0), 99);
}

TEST_F(EggTest, AnExchangePutsTheCarriedEggDownOnTheCellLeftAndTakesThatGrassSeed) {
    PlayLevel(
        "board: 4x1\n"
        "S.#N\n"
        "egg 0: x=1 y=0\n"
        "egg 1: x=2 y=0\n");
    Steps({Action::RIGHT, Action::RIGHT});
    EXPECT_EQ(em().heldEggID, 1);
    EXPECT_TRUE(pc().hasEgg);
    EXPECT_FALSE(EggObject(1).ActiveSelf());
    ASSERT_TRUE(EggObject(0).ActiveSelf());
    EXPECT_EQ(Egg(0).x, 1);
    EXPECT_EQ(Egg(0).y, 0);
    EXPECT_EQ(em().droppedEgg, &EggObject(0));
    EXPECT_EQ(em().EggLogCollisionCheck(1, 0), 0);
    const TileBehaviour& grass = *gm().board.tileBe.At(1, 0);
    EXPECT_FALSE(grass.hasSeed);
    EXPECT_FALSE(grass.seedReady);
    // Put down small, the egg grows to full size with the bird's toss.
    EXPECT_EQ(EggObject(0).LocalScale().x, 0);
    Seconds(0.4f);
    EXPECT_EQ(EggObject(0).LocalScale().x, 1);
}

// The nest in the middle, one egg on each side of it.
constexpr const char* AroundTheNest =
    "board: 3x3\n"
    "###\n"
    "#N#\n"
    "S##\n"
    "egg 0: x=0 y=1\n"
    "egg 1: x=1 y=2\n"
    "egg 2: x=2 y=1\n"
    "egg 3: x=1 y=0\n";

struct OrderCase {
    const char* name;
    std::vector<Action> steps;
    std::vector<std::string> sounds;
    bool savedInOrder;
    int collectedInOrder;
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

const std::vector<std::string> Scale = {"eggOctave0", "eggOctave1", "eggOctave2", "eggOctave3",
                                        "eggOctave4", "eggOctave5", "eggOctave6", "eggOctave7"};

std::vector<std::string> PickupThenScale() {
    std::vector<std::string> s = {"pickup"};
    s.insert(s.end(), Scale.begin(), Scale.end());
    return s;
}

class EggOrderTest : public EggTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(EggOrderTest, TheOrderOfDeliveriesDecidesTheNotes) {
    const OrderCase& c = GetParam();
    PlayLevel(AroundTheNest);
    Seconds(2.5f);  // the flash at the start plays notes of its own
    EggSounds();
    for (const Action step : c.steps) Step(step);
    EXPECT_EQ(EggSounds(), c.sounds);
    EXPECT_EQ(em().collectedEggCount, 4);
    EXPECT_EQ(em().savedInOrder, c.savedInOrder);
    EXPECT_EQ(em().collectedInOrder, c.collectedInOrder);
    if (c.savedInOrder) {
        EXPECT_EQ(em().eggOctIndex, 0) << "the eighth note wraps the scale";
    }
}

using A = Action;
INSTANTIATE_TEST_SUITE_P(
    Orders, EggOrderTest,
    ::testing::Values(
        OrderCase{"InSlotOrder", {A::UP, A::RIGHT, A::UP, A::DOWN, A::RIGHT, A::LEFT, A::DOWN, A::UP}, Scale, true, 4},
        // Egg 3 is picked up first and given up for egg 0 on the start cell: the order still holds,
        // only its pick-up sounds plain.
        OrderCase{
            "PickedUpOutOfOrderDeliveredInOrder",
            {A::RIGHT, A::LEFT, A::UP, A::RIGHT, A::UP, A::DOWN, A::RIGHT, A::LEFT, A::LEFT, A::DOWN, A::UP, A::RIGHT},
            PickupThenScale(),
            true,
            4},
        OrderCase{"LastSlotDeliveredFirst",
                  {A::RIGHT, A::UP, A::LEFT, A::RIGHT, A::UP, A::DOWN, A::RIGHT, A::LEFT},
                  std::vector<std::string>(8, "pickup"),
                  false,
                  0}),
    CaseName());

// Slot 0's egg is lost `lostAfter` seconds of game time after the last step (0: in that step's
// frame), and not before.
struct LossCase {
    const char* name;
    const char* level;
    std::vector<Action> steps;
    float lostAfter;
    friend void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }
};

class EggLossTest : public EggTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(EggLossTest, TheEggIsLostWhenItsCellGoesUnder) {
    const LossCase& c = GetParam();
    PlayLevel(c.level);
    for (size_t i = 0; i + 1 < c.steps.size(); ++i) Step(c.steps[i]);
    Press({c.steps.back()});
    if (c.lostAfter > 0) {
        Seconds(c.lostAfter - 0.1f);
        EXPECT_FALSE(Egg(0).isLost) << "lost too early";
        Seconds(0.2f);
    }
    EXPECT_TRUE(Egg(0).isLost);
    EXPECT_EQ(em().eggsLost, 1);
    EXPECT_EQ(em().uiEggs[0]->sprite, em().uiEggSprites[1]);
    EXPECT_EQ(Egg(0).animator->CurrentState(), "Splash");
    // A lost egg is never picked up or lost again.
    EXPECT_EQ(em().EggLogCollisionCheck(Egg(0).x, Egg(0).y), 99);
}

INSTANTIATE_TEST_SUITE_P(
    Losses, EggLossTest,
    ::testing::Values(
        // Carrying egg 0, the bird dashes over the water onto egg 1 and puts egg 0 down in the water.
        LossCase{"PutDownInTheWaterOfADash",
                 "board: 6x1\nS##~#N\nitem 0: id=0 x=1 y=0\negg 0: x=2 y=0\negg 1: x=4 y=0\n",
                 {A::RIGHT, A::RIGHT, A::RIGHT},
                 0.1f + 0.6f},
        // Egg 0 is given up on the grass tile the bird has just visited, which sinks 2 s after that visit.
        LossCase{"PutDownOnGrassThatSinks",
                 "board: 4x1\nS.#N\negg 0: x=1 y=0\negg 1: x=2 y=0\n",
                 {A::RIGHT, A::RIGHT},
                 2.0f - 0.1f},
        LossCase{"UnderAFallingLog",
                 "board: 4x1\nS#1#\nitem 0: id=0 x=1 y=0\negg 0: x=3 y=0\n",
                 {A::RIGHT, A::RIGHT},
                 0.35f},
        LossCase{"UnderAPushedBoulder",
                 "board: 4x1\nS#B#\nitem 0: id=0 x=1 y=0\negg 0: x=3 y=0\n",
                 {A::RIGHT, A::RIGHT},
                 0}),
    CaseName());

// When every placed egg is delivered or lost without a win, the try fails and starts again.
struct LastEggCase {
    const char* name;
    const char* level;
    std::vector<Action> steps;
    friend void PrintTo(const LastEggCase& c, std::ostream* os) { *os << c.name; }
};

class LastEggTest : public EggTest, public ::testing::WithParamInterface<LastEggCase> {};

TEST_P(LastEggTest, NoEggLeftInPlayMeansTryAgain) {
    const LastEggCase& c = GetParam();
    PlayLevel(c.level);
    for (size_t i = 0; i + 1 < c.steps.size(); ++i) Step(c.steps[i]);
    EXPECT_TRUE(gm().playing);
    const int tries = gm().tries;
    Step(c.steps.back());
    EXPECT_FALSE(gm().playing);
    EXPECT_FALSE(gm().timing);
    EXPECT_EQ(Status().text, "Try Again!");
    EXPECT_EQ(em().eggsLost + em().collectedEggCount, em().eggsInLevel);

    // 1.5 s later the level starts again, with every egg back in place.
    Seconds(1.4f);
    EXPECT_FALSE(gm().playing);
    Seconds(0.4f);
    EXPECT_TRUE(gm().playing);
    EXPECT_EQ(gm().tries, tries + 1);
    EXPECT_EQ(em().eggsLost, 0);
    EXPECT_FALSE(Egg(0).isLost);
    EXPECT_TRUE(EggObject(0).ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    LastEggs, LastEggTest,
    ::testing::Values(LastEggCase{"TheOnlyEggIsLost",
                                  "board: 4x1\nS#B#\nitem 0: id=0 x=1 y=0\negg 0: x=3 y=0\n",
                                  {A::RIGHT, A::RIGHT}},
                      // Egg 1 is carried while egg 0 goes under the boulder; its delivery settles the last egg.
                      LastEggCase{"OneLostTheOtherDelivered",
                                  "board: 5x1\nS#B#N\nitem 0: id=0 x=1 y=0\negg 0: x=3 y=0\negg 1: x=1 y=0\n",
                                  {A::RIGHT, A::RIGHT, A::RIGHT, A::RIGHT}}),
    CaseName());

// A bird that has drowned already restarts the try; an egg that goes under during the wait must
// not end the try a second time (which would reset the next try as well).
TEST_F(EggTest, AnEggLostAfterTheBirdDiedDoesNotEndTheTryAgain) {
    PlayLevel("board: 6x1\nS#.#N~\negg 0: x=1 y=0\negg 1: x=3 y=0\n");
    // Egg 0 is given up on the visited grass, egg 1 delivered; then the bird hops into the water.
    Steps({A::RIGHT, A::RIGHT, A::RIGHT, A::RIGHT});
    EXPECT_EQ(em().collectedEggCount, 1);
    Seconds(0.8f);
    const int tries = gm().tries;
    Step(A::RIGHT);
    EXPECT_TRUE(pc().playerDead);
    EXPECT_EQ(Status().text, "TRY AGAIN! :D");

    Seconds(1.0f);
    EXPECT_TRUE(Egg(0).isLost) << "the grass sank under the egg during the wait";
    EXPECT_EQ(Status().text, "TRY AGAIN! :D");
    Seconds(3.0f);
    EXPECT_EQ(gm().tries, tries + 1) << "one reset only";
    EXPECT_TRUE(gm().playing);
    EXPECT_FALSE(pc().playerDead);
}

// Where each egg entry stands: mirrored with the board, and never off it.
struct PlacementCase {
    const char* name;
    bool flipX;
    int entryX;
    bool placed;
    int boardX;
    friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

class EggPlacementTest : public EggTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(EggPlacementTest, AnEggStandsOnItsBoardColumn) {
    const PlacementCase& c = GetParam();
    PlayerData progress;
    progress.flipX = c.flipX;
    PlayLevel("board: 10x2\n..........\nS........N\negg 1: x=" + std::to_string(c.entryX) + " y=1\negg 2: x=4 y=1\n",
              &progress);
    EXPECT_EQ(em().eggsInLevel, c.placed ? 2 : 1);
    EXPECT_EQ(EggObject(1).ActiveSelf(), c.placed);
    EXPECT_EQ(em().uiEggs[1]->Enabled(), c.placed);
    EXPECT_FALSE(EggObject(0).ActiveSelf()) << "an unused slot stays hidden";
    if (c.placed) {
        EXPECT_EQ(Egg(1).x, c.boardX);
        EXPECT_EQ(EggObject(1).LocalPosition().x, static_cast<float>(c.boardX * gm().board.spacing));
    }
    // The checks that look for eggs on water run over every slot without harm.
    em().EggSplashDetection();
    EXPECT_EQ(em().eggsLost, 0);
}

INSTANTIATE_TEST_SUITE_P(Placements, EggPlacementTest,
                         ::testing::Values(PlacementCase{"Plain", false, 2, true, 2},
                                           PlacementCase{"Mirrored", true, 2, true, 7},
                                           PlacementCase{"OffTheBoard", false, 12, false, 0},
                                           PlacementCase{"MirroredOffTheBoard", true, -3, false, 0}),
                         CaseName());

// Egg 0 is given up on the visited grass at (2, 0) in exchange for egg 1; the bird goes round to
// (2, 2) and fells the log at (2, 1) onto the grass just before it sinks. The sinking takes egg 0
// down; the trunk lands on it a moment later, and the try goes on with egg 1 still carried.
TEST_F(EggTest, AnEggThatSankBeforeTheLogLandedIsLostOnce) {
    PlayLevel("board: 4x3\n~~##\n~~1#\nS#.#\negg 0: x=1 y=0\negg 1: x=3 y=0\n");
    Steps({A::RIGHT, A::RIGHT, A::RIGHT});
    ASSERT_TRUE(pc().hasEgg);
    ASSERT_EQ(em().heldEggID, 1);
    ASSERT_EQ(Egg(0).x, 2);
    Steps({A::UP, A::UP, A::LEFT});
    ASSERT_TRUE(pc().x == 2 && pc().y == 2);

    TileBehaviour* const grass = &Grass(2, 0);
    ASSERT_TRUE(RunUntil([grass] { return grass->tileScale < 0.1f; }, 240));
    ASSERT_FALSE(grass->tileSunk);
    pc().seeds = 1;
    Press({A::DOWN});
    ASSERT_EQ(Tag(2, 0), "LogY") << "the log fell across the grass";

    ASSERT_TRUE(RunUntil([this] { return !pc().movingParts; }, 120));
    EXPECT_TRUE(grass->tileSunk);
    EXPECT_TRUE(Egg(0).isLost);
    EXPECT_EQ(em().eggsLost, 1);
    EXPECT_TRUE(gm().playing) << "egg 1 is still in play";
    EXPECT_NE(gm().statusTMP->text, "Try Again!");
}

// The nest's controller belongs to the board that placed it. A board without a nest, loaded after one
// with a nest, has none to ready: picking an egg up there touches nothing of the old board.
TEST_F(EggTest, AnEggPickedUpOnABoardWithoutANestReadiesNoNest) {
    PlayLevel("board: 3x1\nS#N\n");
    ASSERT_NE(gm().targetAnimator, nullptr);
    Load("board: 3x1\nS##\negg 0: x=1 y=0\n");
    Frames(2);  // the old board's tiles are gone

    Step(A::RIGHT);
    EXPECT_TRUE(pc().hasEgg);
    EXPECT_EQ(em().heldEggID, 0);
}

}  // namespace
}  // namespace nb
