// Where the bird lands: water drowns, grass counts toward the percentage and gives its seed on a
// later visit, a pad dips, eggs are picked up and exchanged, and bridges hold the bird to their axis.
#include <gtest/gtest.h>

#include <ostream>

#include "pieces/LogBehaviour.h"
#include "platform/core/Renderer.h"
#include "scene/GameFixture.h"

namespace nb {
namespace {

class LandingTest : public GameFixture {};

TEST_F(LandingTest, WaterDrowns) {
    PlayLevel(Level({"S~"}));
    Sounds();
    Step(Action::RIGHT);
    EXPECT_TRUE(pc().playerDead);
    EXPECT_FALSE(gm().playing);
    EXPECT_EQ(Status().text, "TRY AGAIN! :D");
    // The death animation sounds the death and spreads a ripple a moment later.
    const int ripples = gm().ripplePoolIndex;
    Seconds(0.2f);
    EXPECT_TRUE(Played(Sounds(), "dead"));
    EXPECT_NE(gm().ripplePoolIndex, ripples);

    // Further commands wait for the reset 1.5 s after the death.
    Press({Action::LEFT});
    EXPECT_TRUE(AtCell(1, 0));
    ASSERT_TRUE(RunUntil([this] { return gm().playing; }, 150));
    EXPECT_TRUE(AtCell(0, 0));
    EXPECT_FALSE(pc().playerDead);
}

TEST_F(LandingTest, GrassCountsOnTheFirstVisit) {
    PlayLevel(Level({"S......#"}));
    struct Visit {
        Action action;
        int bonusCounter;
        const char* shown;
    };
    // Six grass cells: 16.7 per cent each, cut to whole numbers. Their float sum stays just below 100,
    // and the last cell shows 100 all the same.
    const Visit visits[] = {
        {Action::RIGHT, 1, "16%"}, {Action::RIGHT, 2, "33%"}, {Action::LEFT, 2, "33%"},  {Action::RIGHT, 2, "33%"},
        {Action::RIGHT, 3, "50%"}, {Action::RIGHT, 4, "66%"}, {Action::RIGHT, 5, "83%"}, {Action::RIGHT, 6, "100%"},
    };
    for (const Visit& v : visits) {
        Step(v.action);
        EXPECT_EQ(pc().bonusCounter, v.bonusCounter);
        EXPECT_EQ(gm().percentTMP->text, v.shown);
    }
    EXPECT_GT(gm().percent, 99);
    EXPECT_EQ(gm().sinkers.size(), 6u);
}

struct SeedVisitCase {
    const char* name;
    int seedsBefore;
    int seedsAfter;
    bool taken;
    const char* shown;
};

void PrintTo(const SeedVisitCase& c, std::ostream* os) {
    *os << c.name;
}

class SeedVisitTest : public GameFixture, public ::testing::WithParamInterface<SeedVisitCase> {};

// Land on a grass cell, hop off, come back: the second landing takes the seed.
TEST_P(SeedVisitTest, ASecondVisitTakesTheSeed) {
    const SeedVisitCase& c = GetParam();
    PlayLevel(Level({"S.#"}));
    Step(Action::RIGHT);
    EXPECT_EQ(pc().seeds, 0);  // the first visit gives nothing
    Step(Action::RIGHT);
    pc().seeds = c.seedsBefore;
    Sounds();

    Step(Action::LEFT);
    EXPECT_EQ(pc().seeds, c.seedsAfter);
    EXPECT_EQ(Grass(1, 0).hasSeed, !c.taken);
    EXPECT_EQ(Played(Sounds(), "gotHalo"), c.taken);
    if (c.taken) {
        EXPECT_TRUE(AccessoryFlag("halo"));
        EXPECT_EQ(Seeds().text, c.shown);
        Frames(1);
        EXPECT_EQ(Grass(1, 0).animator->CurrentState(), "Seed_idle");
    }
}

const SeedVisitCase SeedVisitCases[] = {
    {"FromNone", 0, 1, true, "1"},
    {"FromFive", 5, 6, true, "6"},
    {"NinetyEightBecomesUnlimited", 98, 99, true, "+"},
    {"UnlimitedLeavesTheSeed", 99, 99, false, ""},
};

INSTANTIATE_TEST_SUITE_P(Seeds, SeedVisitTest, ::testing::ValuesIn(SeedVisitCases),
                         [](const ::testing::TestParamInfo<SeedVisitCase>& p) { return std::string(p.param.name); });

TEST_F(LandingTest, ALevelWithoutSeedsGivesNone) {
    PlayLevel(Level({"S.#"}, {.header = "hasSeeds: false\n"}));
    Steps({Action::RIGHT, Action::RIGHT, Action::LEFT});
    EXPECT_EQ(pc().seeds, 0);
}

class PadTest : public GameFixture, public ::testing::WithParamInterface<bool> {};

// A bird that hops off the pad before it goes under lives; one that stays drowns.
TEST_P(PadTest, APadDipsUnderTheBird) {
    const bool stays = GetParam();
    PlayLevel(Level({"So#"}));
    Step(Action::RIGHT);
    EXPECT_EQ(Tag(1, 0), "Pad");
    if (!stays) Step(Action::RIGHT);
    Seconds(1.0f);
    EXPECT_EQ(pc().playerDead, stays);
}

INSTANTIATE_TEST_SUITE_P(StaysOrLeaves, PadTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Stays" : "Leaves"; });

TEST_F(LandingTest, EggsArePickedUpAndExchanged) {
    PlayLevel(Level({"S##N"}, {.pieces = "egg 0: x=1 y=0\negg 1: x=2 y=0\n"}));
    Step(Action::RIGHT);
    EXPECT_TRUE(pc().hasEgg);
    EXPECT_TRUE(pc().animator->GetBool("HasEgg"));
    EXPECT_EQ(em().heldEggID, 0);
    EXPECT_FALSE(em().eggs[0]->ActiveSelf());
    EXPECT_TRUE(gm().targetAnimator->GetBool("Ready"));
    EXPECT_EQ(pc().playerEggRenderer->material.name, em().eggMaterials[0].name);

    // Landing on the second egg gives up the first on the cell the bird left.
    Step(Action::RIGHT);
    EXPECT_TRUE(pc().hasEgg);
    EXPECT_EQ(em().heldEggID, 1);
    EXPECT_FALSE(em().eggs[1]->ActiveSelf());
    ASSERT_TRUE(em().eggs[0]->ActiveSelf());
    EXPECT_EQ(em().eggBe[0]->x, 1);
    EXPECT_EQ(em().droppedEgg, em().eggs[0]);
    EXPECT_EQ(em().eggs[0]->LocalScale().x, 0);
    EXPECT_EQ(pc().playerEggRenderer->material.name, em().eggMaterials[1].name);
    EXPECT_EQ(pc().playerFakeEggRenderer->material.name, em().eggMaterials[0].name);

    // The toss gives the second model the carried egg's look, then puts the dropped egg down at full
    // size.
    Seconds(0.1f);
    EXPECT_EQ(pc().playerFakeEggRenderer->material.name, em().eggMaterials[1].name);
    Seconds(0.3f);
    EXPECT_EQ(em().eggs[0]->LocalScale(), (Vec3{1, 1, 1}));

    // Hopping back onto it exchanges them again.
    Step(Action::LEFT);
    EXPECT_EQ(em().heldEggID, 0);
    EXPECT_EQ(em().eggBe[1]->x, 2);
    EXPECT_TRUE(em().eggs[1]->ActiveSelf());
}

TEST_F(LandingTest, ALandingOnTheTargetWithoutAnEggDoesNothing) {
    PlayLevel(Level({"SN#"}, {.pieces = "egg 0: x=2 y=0\n"}));
    Step(Action::RIGHT);
    EXPECT_EQ(em().collectedEggCount, 0);
    EXPECT_TRUE(gm().playing);
}

// A log of height 1 at (2, 0) felled by a bird moving +x becomes a bridge on (3, 0).
TEST_F(LandingTest, ABridgeHoldsTheBirdToItsAxis) {
    PlayLevel(Level({"   #", "S#1~~"}));
    Step(Action::RIGHT);
    pc().seeds = 2;
    Sounds();
    Step(Action::RIGHT);  // against the log: it falls, the bird stays and pecks
    EXPECT_TRUE(AtCell(1, 0));
    EXPECT_EQ(pc().seeds, 1);
    EXPECT_EQ(Tag(2, 0), "Rock");
    EXPECT_EQ(Tag(3, 0), "LogX");
    EXPECT_TRUE(pc().movingParts);
    const std::vector<std::string> heard = Sounds();
    EXPECT_TRUE(Played(heard, "timber"));
    EXPECT_TRUE(Played(heard, "peck"));

    // Held until the fall is over.
    Press({Action::RIGHT});
    EXPECT_TRUE(AtCell(1, 0));
    UntilFree();

    Steps({Action::RIGHT, Action::RIGHT});
    EXPECT_TRUE(AtCell(3, 0));
    EXPECT_TRUE(pc().inside);
    EXPECT_FALSE(AccessoryFlag("halo"));  // hidden while on the bridge

    // Along y the bridge holds the bird, even toward the open rock at (3, 1).
    Step(Action::UP);
    EXPECT_TRUE(AtCell(3, 0));
    EXPECT_EQ(pc().Facing(), 0);
    Step(Action::LEFT);
    EXPECT_TRUE(AtCell(2, 0));
    EXPECT_TRUE(AccessoryFlag("halo"));  // back on land with a seed
    EXPECT_FALSE(pc().inside);
}

TEST_F(LandingTest, AStandingLogAcrossTheBridgeIsNotHit) {
    // The bridge on (2, 0) runs along x; the log at (2, 1) stands across it.
    PlayLevel(Level({"  1", "S#~"}));
    gm().SetTileTag(2, 0, TileKind::LogX);
    Steps({Action::RIGHT, Action::RIGHT});
    ASSERT_TRUE(pc().inside);
    pc().seeds = 1;
    Sounds();
    Step(Action::UP);
    EXPECT_TRUE(AtCell(2, 0));
    EXPECT_EQ(Tag(2, 1), "Log");
    const LogBehaviour* log = gm().board.tiles.At(2, 1)->GetComponent<LogBehaviour>();
    ASSERT_NE(log, nullptr);
    EXPECT_FALSE(log->fallen);
    EXPECT_EQ(pc().seeds, 1);
    EXPECT_FALSE(Played(Sounds(), "timber"));
}

}  // namespace
}  // namespace nb
