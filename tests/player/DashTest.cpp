// The dash: over one water cell for a seed, onto the cells a dash may land on; otherwise a plain hop
// into the water. Its cost, its pace, and the eggs it meets on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string_view>
#include <vector>

#include "scene/GameFixture.h"

namespace nb {
namespace {

struct DashCase {
    const char* name;
    std::vector<std::string_view> rows;
    const char* bridgeTag;  // written on the landing cell before the step ("" for none)
    int seeds;
    Action action;
    bool dashes;
};

void PrintTo(const DashCase& c, std::ostream* os) {
    *os << c.name;
}

class DashLandingTest : public GameFixture, public ::testing::WithParamInterface<DashCase> {};

// The bird starts on S with the water cell ahead of it and the landing cell beyond.
TEST_P(DashLandingTest, TheCellBeyondTheWaterDecides) {
    const DashCase& c = GetParam();
    PlayLevel(Level(c.rows));
    const int fromX = pc().x, fromY = pc().y;
    const int dx = c.action == Action::RIGHT ? 1 : 0, dy = c.action == Action::UP ? 1 : 0;
    if (*c.bridgeTag != '\0') gm().SetTileTag(fromX + 2 * dx, fromY + 2 * dy, KindOfTag(c.bridgeTag));
    pc().seeds = c.seeds;
    Sounds();

    Press({c.action});
    EXPECT_EQ(pc().dashing, c.dashes);
    const int reach = c.dashes ? 2 : 1;
    // The bird's cell is the landing cell from the start of the slide.
    EXPECT_EQ(pc().x, fromX + reach * dx);
    EXPECT_EQ(pc().y, fromY + reach * dy);
    const std::vector<std::string> heard = Sounds();
    EXPECT_EQ(Played(heard, "dash"), c.dashes);
    EXPECT_EQ(Played(heard, "jump"), !c.dashes);

    ASSERT_TRUE(RunUntil([this] { return !pc().moving && !pc().dashing; }));
    EXPECT_EQ(pc().seeds, c.dashes ? c.seeds - 1 : c.seeds);
    EXPECT_EQ(pc().playerDead, !c.dashes);  // a hop into the water drowns
}

const DashCase DashCases[] = {
    {"OntoGrass", {"S~."}, "", 1, Action::RIGHT, true},
    {"OntoRock", {"S~#"}, "", 1, Action::RIGHT, true},
    {"OntoTheTarget", {"S~N"}, "", 1, Action::RIGHT, true},
    {"OntoAPad", {"S~o"}, "", 1, Action::RIGHT, true},
    {"OntoABridgeAlongX", {"S~#"}, "LogX", 2, Action::RIGHT, true},
    {"OntoABridgeAlongY", {"#", "~", "S"}, "LogY", 2, Action::UP, true},
    {"WithoutSeeds", {"S~#"}, "", 0, Action::RIGHT, false},
    {"OntoWater", {"S~~#"}, "", 1, Action::RIGHT, false},
    {"OntoABoulder", {"S~B#"}, "", 1, Action::RIGHT, false},
    {"OntoAStandingLog", {"S~1"}, "", 1, Action::RIGHT, false},
    {"OntoABridgeAcrossTheStepX", {"S~#"}, "LogY", 1, Action::RIGHT, false},
    {"OntoABridgeAcrossTheStepY", {"#", "~", "S"}, "LogX", 1, Action::UP, false},
    {"OffTheBoard", {"########S~"}, "", 1, Action::RIGHT, false},
};

INSTANTIATE_TEST_SUITE_P(Landings, DashLandingTest, ::testing::ValuesIn(DashCases),
                         [](const ::testing::TestParamInfo<DashCase>& p) { return std::string(p.param.name); });

struct SeedCase {
    const char* name;
    int seedsBefore;
    bool crown;
    int seedsAfter;
    bool lastSeed;
};

void PrintTo(const SeedCase& c, std::ostream* os) {
    *os << c.name;
}

class DashSeedTest : public GameFixture, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(DashSeedTest, ADashSpendsASeedUnlessTheyAreUnlimited) {
    const SeedCase& c = GetParam();
    PlayLevel(Level({"S~#"}));
    pc().seeds = c.seedsBefore;
    gm().UpdateSeedsText(c.seedsBefore);
    if (c.crown) pc().ToggleTinyCrownOfLegend();
    if (!c.crown) pc().accessAnimator->SetBool("halo", true);
    Sounds();
    platform.haptics.pulses.clear();

    Step(Action::RIGHT);
    EXPECT_TRUE(AtCell(2, 0));
    EXPECT_EQ(pc().seeds, c.seedsAfter);
    EXPECT_EQ(Played(Sounds(), "lostHalo"), c.lastSeed);
    const auto& pulses = platform.haptics.pulses;
    EXPECT_EQ(std::find(pulses.begin(), pulses.end(), HapticKind::Warning) != pulses.end(), c.lastSeed);
    if (c.lastSeed) {
        EXPECT_FALSE(AccessoryFlag("halo"));
        EXPECT_EQ(Seeds().text, "0");
    }
    if (c.seedsAfter >= 99) {
        EXPECT_EQ(Seeds().text, "+");
    }
}

const SeedCase SeedCases[] = {
    {"LastSeed", 1, false, 0, true},       {"OneOfFive", 5, false, 4, false},
    {"NinetyEight", 98, false, 97, false}, {"NinetyNineIsUnlimited", 99, false, 99, false},
    {"Crown", 3, true, 999, false},
};

INSTANTIATE_TEST_SUITE_P(Seeds, DashSeedTest, ::testing::ValuesIn(SeedCases),
                         [](const ::testing::TestParamInfo<SeedCase>& p) { return std::string(p.param.name); });

class DashTest : public GameFixture {};

TEST_F(DashTest, TwoCellsInTheTimeOfOneHop) {
    PlayLevel(Level({"S~#"}));
    pc().seeds = 1;
    const int splashes = gm().boomPoolIndex;
    Press({Action::RIGHT});
    EXPECT_NE(gm().boomPoolIndex, splashes);
    int frames = 1;
    while (pc().dashing && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 7);
    EXPECT_EQ(pc().Object().LocalPosition(), (Vec3{32, 0, 0}));
    // From the start of the dash the cell it came from is the water jumped over.
    EXPECT_EQ(pc().oldX, 1);
    EXPECT_FALSE(pc().playerDead);
}

TEST_F(DashTest, TheNextStepMayStartBeforeTheSplashCheck) {
    PlayLevel(Level({"S~##"}));
    pc().seeds = 1;
    Step(Action::RIGHT);
    ASSERT_TRUE(AtCell(2, 0));
    const int ripples = gm().ripplePoolIndex;
    Step(Action::RIGHT);
    EXPECT_TRUE(AtCell(3, 0));
    // The dash's own ripple comes 0.6 s after its landing, on the bird's cell of that moment.
    Seconds(0.6f);
    EXPECT_NE(gm().ripplePoolIndex, ripples);
}

TEST_F(DashTest, AnEggOnTheWaterJumpedOverIsPickedUpOnTheWay) {
    PlayLevel(Level({"S~#N"}, {.pieces = "egg 0: x=1 y=0\n"}));
    pc().seeds = 1;
    Press({Action::RIGHT});
    EXPECT_TRUE(pc().dashing);
    EXPECT_TRUE(pc().hasEgg);
    EXPECT_EQ(em().heldEggID, 0);
    ASSERT_TRUE(RunUntil([this] { return !pc().dashing; }));
    Seconds(0.7f);
    EXPECT_FALSE(em().eggBe[0]->isLost);
}

TEST_F(DashTest, AnEggGivenUpOnADashIsLostOnTheWater) {
    PlayLevel(Level({"S#~#N"}, {.pieces = "egg 0: x=1 y=0\negg 1: x=3 y=0\n"}));
    Step(Action::RIGHT);
    ASSERT_TRUE(pc().hasEgg);
    ASSERT_EQ(em().heldEggID, 0);
    pc().seeds = 1;

    Step(Action::RIGHT);
    EXPECT_TRUE(AtCell(3, 0));
    EXPECT_EQ(em().heldEggID, 1);
    EXPECT_EQ(em().eggBe[0]->x, 2);
    EXPECT_EQ(em().eggBe[0]->y, 0);
    EXPECT_TRUE(em().eggs[0]->ActiveSelf());
    Seconds(0.5f);
    EXPECT_FALSE(em().eggBe[0]->isLost);
    Seconds(0.15f);
    EXPECT_TRUE(em().eggBe[0]->isLost);
    EXPECT_EQ(em().eggsLost, 1);
    EXPECT_TRUE(gm().playing);  // egg 1 is still in play
}

}  // namespace
}  // namespace nb
