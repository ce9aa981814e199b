// How an attempt ends: death and its 1.5 s wait, the level end with each of its messages and the
// scoring it follows, and the next level: the result recorded, the progress saved, and after the
// last level the list started again, mirrored, with the crown (even when the bird already wears it);
// a level end with a message number of no meaning ends nothing, and a death while a failed try is
// already ending is no second end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "persistence/RecordCodec.h"
#include "scene/GameFixture.h"

namespace nb::flowtest {
namespace {

using Moves = std::vector<Action>;

class LevelEndTest : public GameFixture {
protected:
    // Gives the level-select panel a button for each level, as the level select builds them: an
    // image for the medal colour, the number as child 0 and the bonus mark as child 1.
    void AddLevelButtons(int count) {
        GameObject& panel = *gm().um->uiMenus[3];
        for (int k = 0; k < count; ++k) {
            GameObject& button = scene.CreateObject("level" + std::to_string(k), &panel);
            button.AddComponent<Image>();
            button.AddComponent<Button>().interactable = k == 0;
            scene.CreateObject("number", &button).AddComponent<Text>();
            scene.CreateObject("plus", &button).AddComponent<Image>().SetEnabled(k % 2 == 0);
        }
        scene.AwakePending();
    }
    GameObject& LevelButton(int k) { return gm().um->uiMenus[3]->Child(k + 6); }
    bool SaveWritten() { return platform.files().Exists(refs.ed->SavePath()); }
};

// Water beside the start.
const std::string Pond = Level({"S~#N"});
// An egg on rock and the nest beyond it, grass that is never visited: delivering is not a win.
const std::string NoGrassVisited = Level({"S#N."}, {.pieces = "egg 0: x=1 y=0\n"});
// Grass with an egg on it, then the nest, and a second grass cell left unvisited.
const std::string HalfVisited = Level({"S.N."}, {.pieces = "egg 0: x=1 y=0\n"});
// No grass: every try starts at 100 per cent.
const std::string Bare = Level({"S#N"}, {.pieces = "egg 0: x=1 y=0\n"});
// Two eggs either side of the start, the nest above it.
const std::string TwoEggs = Level({"#N#", "#S#"}, {.pieces = "egg 0: x=2 y=0\negg 1: x=0 y=0\n"});

TEST_F(LevelEndTest, ADeathShowsItsMessageAndResetsOneAndAHalfSecondsLater) {
    PlayLevel(Pond);
    PastCoolDown();
    Step(Action::RIGHT);
    ASSERT_TRUE(pc().playerDead);
    const double died = Now();
    EXPECT_FALSE(gm().playing);
    EXPECT_FALSE(gm().timing);
    EXPECT_EQ(gm().timerTime, 0);
    EXPECT_EQ(Status().text, "TRY AGAIN! :D");
    EXPECT_TRUE(Shown(Status()));

    // A second report of the same death changes nothing, not even the moment of the reset.
    Seconds(0.5f);
    gm().PlayerDead();
    // The clock stands still with nothing used until the reset restarts it.
    EXPECT_EQ(gm().timerTime, 0);
    Press({Action::A});  // no restart while dead
    EXPECT_EQ(Tries().text, "1");

    ASSERT_TRUE(RunUntil([this] { return !pc().playerDead; }, 200));
    EXPECT_NEAR(Now() - died, 1.5, 1.5 * static_cast<double>(HeadlessPlatform::FrameSeconds));
    EXPECT_EQ(Tries().text, "2");
    EXPECT_FALSE(Shown(Status()));
    EXPECT_EQ(pc().x, 0);
    ASSERT_TRUE(RunUntil([this] { return gm().playing; }, 20));
}

struct DeathCase {
    const char* name;
    std::string level;
    float waitAfterHop;  // until the cell under the bird turns to water
    friend void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.name; }
};

class DeathCauseTest : public LevelEndTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathCauseTest, EveryDeathSaysTryAgainAndResetsAfterOneAndAHalfSeconds) {
    const DeathCase& c = GetParam();
    PlayLevel(c.level);
    PastCoolDown();
    Step(Action::RIGHT);
    // Water kills on landing; grass and pads only once they have gone under.
    EXPECT_EQ(pc().playerDead, c.waitAfterHop == 0);
    ASSERT_TRUE(RunUntil([this] { return pc().playerDead; }, static_cast<int>(c.waitAfterHop * 60) + 30));
    const double died = Now();
    EXPECT_EQ(Status().text, "TRY AGAIN! :D");
    EXPECT_FALSE(gm().playing);
    ASSERT_TRUE(RunUntil([this] { return !pc().playerDead; }, 200));
    EXPECT_NEAR(Now() - died, 1.5, 1.5 * static_cast<double>(HeadlessPlatform::FrameSeconds));
    EXPECT_EQ(Tries().text, "2");
}

INSTANTIATE_TEST_SUITE_P(Causes, DeathCauseTest,
                         ::testing::Values(DeathCase{"water", Level({"S~#N"}), 0},
                                           DeathCase{"sunken_grass", Level({"S.#N"}), 2.0f},
                                           DeathCase{"dipped_pad", Level({"So#N"}), 0.6f}),
                         [](const ::testing::TestParamInfo<DeathCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(LevelEndTest, ADeathClearsTheSeedsUnlessTheCrownIsOn) {
    struct Case {
        bool completed;
        bool crown;
        int seedsAfter;
    };
    // One game, one death after another; the crown comes last, as it stays on.
    const Case cases[] = {{false, false, 0}, {true, false, 0}, {true, true, 999}};
    PlayLevel(Pond);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "completed " << c.completed << " crown " << c.crown);
        PastCoolDown();
        gm().playerData.gameCompleted = c.completed;
        pc().seeds = 3;
        if (c.crown) pc().ToggleTinyCrownOfLegend();
        ASSERT_EQ(gm().infiniteSeeds, c.crown);
        pc().oldSeedCount = 2;
        gm().PlayerDead();
        ASSERT_TRUE(RunUntil([this] { return !pc().playerDead; }, 200));
        EXPECT_EQ(pc().seeds, c.seedsAfter);
        EXPECT_EQ(pc().oldSeedCount, 0);
        ASSERT_TRUE(RunUntil([this] { return gm().playing; }, 20));
    }
}

TEST_F(LevelEndTest, EveryEggInWithoutAWinSaysTryAgainAndRestartsEvenInsideACoolDown) {
    PlayLevel(NoGrassVisited);
    Steps({Action::RIGHT, Action::RIGHT});
    EXPECT_EQ(Status().text, "Try Again!");
    EXPECT_FALSE(gm().playing);
    EXPECT_FALSE(gm().timing);
    // The failed end clears the cool-down itself before it resets: one in force then (set here
    // once the start's own cool-down is over) does not refuse it.
    Seconds(1.2f);
    ASSERT_FALSE(gm().postResetDelay);
    gm().postResetDelay = true;
    Seconds(0.2f);
    EXPECT_EQ(Tries().text, "1");
    ASSERT_TRUE(RunUntil([this] { return Tries().text == "2"; }, 20));
    EXPECT_FALSE(pc().hasEgg);
    EXPECT_EQ(em().collectedEggCount, 0);
    ASSERT_TRUE(RunUntil([this] { return gm().playing; }, 20));
}

struct ScoreCase {
    const char* name;
    const std::string* level;
    Moves moves;
    float speedSlider;
    float storedBest;
    const char* message;
    bool plus;
    bool newBest;
    bool menuInLastHop = false;  // the options opened while the last hop is in the air
    friend void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }
};

class LevelScoreTest : public LevelEndTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(LevelScoreTest, TheLastDeliveryScoresTheLevel) {
    const ScoreCase& c = GetParam();
    PlayerData progress;
    progress.levelInfo[0].bestTime = c.storedBest;
    PlayLevel(*c.level, &progress);
    gm().um->sliderSpeed->SetValue(c.speedSlider);
    if (c.menuInLastHop) {
        Steps(Moves(c.moves.begin(), c.moves.end() - 1));
        Press({c.moves.back()});
        ASSERT_TRUE(pc().moving);
        Press({Action::Start});
        ASSERT_TRUE(gm().menuOpen) << "the options did not open during the hop";
        ASSERT_TRUE(RunUntil([this] { return !pc().moving; }, 120)) << "the step never landed";
    } else {
        Steps(c.moves);
    }
    const float used = gm().timerTime * 30;

    EXPECT_EQ(Status().text, c.message);
    EXPECT_TRUE(Shown(Status()));
    EXPECT_FALSE(gm().playing);
    EXPECT_FALSE(gm().timing);
    // Under it, how the level went: what a perfect finish still needs, or a new best.
    const std::string result = gm().resultTMP->text;
    EXPECT_EQ(result.find("For a perfect finish") == std::string::npos, c.plus) << result;
    EXPECT_EQ(result.find("New best!") != std::string::npos, c.newBest) << result;
    const LevelInfo& info = gm().playerData.levelInfo[0];
    EXPECT_EQ(info.plus, c.plus);
    if (c.newBest) {
        EXPECT_FLOAT_EQ(info.bestTime, used);
        ASSERT_EQ(platform.services.scores.size(), 1u);
        EXPECT_EQ(platform.services.scores[0].boardId, "leaderboard_level_1_champions");
        EXPECT_EQ(platform.services.scores[0].score, static_cast<int64_t>(used * 1000));
    } else {
        EXPECT_EQ(info.bestTime, c.storedBest);
        EXPECT_TRUE(platform.services.scores.empty());
    }
    // Plenty of time was left: no close call.
    const std::vector<std::string> achievements = Achievements();
    EXPECT_EQ(std::count(achievements.begin(), achievements.end(), "achievement_close_call"), 0);
}

const Moves TwoEggsOutOfOrder = {Action::LEFT,  Action::RIGHT, Action::UP, Action::DOWN,
                                 Action::RIGHT, Action::LEFT,  Action::UP};
const Moves TwoEggsInOrder = {Action::RIGHT, Action::LEFT,  Action::UP, Action::DOWN,
                              Action::LEFT,  Action::RIGHT, Action::UP};

INSTANTIATE_TEST_SUITE_P(
    Outcomes, LevelScoreTest,
    ::testing::Values(
        ScoreCase{"half the grass", &HalfVisited, {Action::RIGHT, Action::RIGHT}, 10, 0, "Well Done! :)", false, false},
        ScoreCase{"out of order", &TwoEggs, TwoEggsOutOfOrder, 10, 0, "Well Done! :)", false, false},
        ScoreCase{"in order", &TwoEggs, TwoEggsInOrder, 10, 0, "Perfect! :)", true, true},
        ScoreCase{"perfect, first time", &Bare, {Action::RIGHT, Action::RIGHT}, 10, 0, "Perfect! :)", true, true},
        ScoreCase{"perfect at half speed", &Bare, {Action::RIGHT, Action::RIGHT}, 5, 0, "Perfect! :)", true, false},
        ScoreCase{"perfect, slower than the best",
                  &Bare,
                  {Action::RIGHT, Action::RIGHT},
                  10,
                  0.1f,
                  "Perfect! :)",
                  true,
                  false},
        ScoreCase{"a best below 0.1 s counts as none",
                  &Bare,
                  {Action::RIGHT, Action::RIGHT},
                  10,
                  0.09f,
                  "Perfect! :)",
                  true,
                  true},
        ScoreCase{
            "perfect, faster than the best", &Bare, {Action::RIGHT, Action::RIGHT}, 10, 20, "Perfect! :)", true, true},
        // The clock stood still while the menu was open, so the time is no fair best.
        ScoreCase{"perfect, a menu opened in the last hop",
                  &Bare,
                  {Action::RIGHT, Action::RIGHT},
                  10,
                  0,
                  "Perfect! :)",
                  true,
                  false,
                  true}),
    [](const ::testing::TestParamInfo<ScoreCase>& param) {
        std::string name = param.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

struct CloseCallCase {
    float usedBeforeLastHop;
    bool closeCall;
    friend void PrintTo(const CloseCallCase& c, std::ostream* os) { *os << "used " << c.usedBeforeLastHop; }
};

class CloseCallFinishTest : public LevelEndTest, public ::testing::WithParamInterface<CloseCallCase> {};

TEST_P(CloseCallFinishTest, APerfectFinishWithUnderHalfASecondLeftIsACloseCall) {
    const CloseCallCase& c = GetParam();
    PlayLevel(Bare);
    Step(Action::RIGHT);
    gm().timerTime = c.usedBeforeLastHop / 30;
    Step(Action::RIGHT);
    ASSERT_EQ(Status().text, "Perfect! :)");
    const float left = 30 - gm().timerTime * 30;
    EXPECT_EQ(left < 0.5f, c.closeCall) << "left " << left;
    const std::vector<std::string> achievements = Achievements();
    EXPECT_EQ(std::count(achievements.begin(), achievements.end(), "achievement_close_call"), c.closeCall ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(TimeLeft, CloseCallFinishTest,
                         ::testing::Values(CloseCallCase{29.6f, true}, CloseCallCase{29.0f, false}));

TEST_F(LevelEndTest, AWinRecordsTheResultSavesAndLoadsTheNextLevel) {
    PlayerData progress;
    progress.levelInfo[0].percent = 80;  // higher than this win's 50
    progress.currentLevel = 5;
    PlayLevel(HalfVisited, &progress);
    gm().levelFileNames = {"level", "second"};
    AddLevelFile("second", Level({"#S#", "N.."}));
    AddLevelButtons(2);
    Steps({Action::RIGHT, Action::RIGHT});
    ASSERT_EQ(Status().text, "Well Done! :)");
    ASSERT_FALSE(SaveWritten());

    ASSERT_TRUE(RunUntil([] { return GameManager::curLevelNum == 1; }, 200));
    const LevelInfo& info = gm().playerData.levelInfo[0];
    EXPECT_TRUE(info.done);
    EXPECT_EQ(info.percent, 80);
    EXPECT_EQ(gm().playerData.currentLevel, 5);  // never lowered by a win
    EXPECT_TRUE(SaveWritten());
    // The finished level's button takes the medal of the stored 80 and hides its bonus mark; the
    // next one opens.
    EXPECT_EQ(Get<Image>(LevelButton(0)).color, gm().um->starredButtonColors[1]);
    EXPECT_FALSE(Get<Image>(LevelButton(0).Child(1)).Enabled());
    EXPECT_TRUE(Get<Button>(LevelButton(1)).interactable);

    // The second level is built and its first attempt counted and started.
    EXPECT_EQ(GameManager::levelData.fileName, "second");
    EXPECT_EQ(Tag(1, 1), "Start");
    EXPECT_EQ(pc().x, 1);
    EXPECT_EQ(pc().y, 1);
    EXPECT_EQ(Tries().text, "1");
    EXPECT_EQ(gm().levelTMP->text, "2");
    ASSERT_TRUE(RunUntil([this] { return gm().playing; }, 20));
}

TEST_F(LevelEndTest, AWinRaisesTheUnlockedLevelAndThePerfectMedal) {
    PlayLevel(Bare);
    gm().levelFileNames = {"level", "second"};
    AddLevelFile("second", Level({"S#N"}));
    AddLevelButtons(2);
    Get<Image>(LevelButton(0).Child(1)).SetEnabled(false);
    Steps({Action::RIGHT, Action::RIGHT});
    ASSERT_TRUE(RunUntil([] { return GameManager::curLevelNum == 1; }, 200));
    EXPECT_EQ(gm().playerData.currentLevel, 1);
    EXPECT_EQ(gm().playerData.levelInfo[0].percent, 100);
    EXPECT_EQ(Get<Image>(LevelButton(0)).color, gm().um->starredButtonColors[2]);
    EXPECT_TRUE(Get<Image>(LevelButton(0).Child(1)).Enabled());
}

struct CompletionCase {
    bool completedBefore;
    bool flippedBefore;
    int endPanel;
    bool crownAfter;
    friend void PrintTo(const CompletionCase& c, std::ostream* os) {
        *os << (c.completedBefore ? "completed" : "first") << (c.flippedBefore ? "_mirrored" : "");
    }
};

class GameCompletionTest : public LevelEndTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(GameCompletionTest, FinishingTheLastLevelStartsTheListAgainMirrored) {
    const CompletionCase& c = GetParam();
    PlayerData progress;
    progress.gameCompleted = c.completedBefore;
    progress.flipX = c.flippedBefore;
    progress.currentLevel = 0;
    // The fixture's level list holds this one level; its file is in the assets to load again.
    PlayLevel(HalfVisited, &progress);
    AddLevelFile("level", HalfVisited);
    pc().seeds = 4;
    Seconds(12.0f);  // well into the clock, whose dial must not outlast the level
    // On a mirrored board the camera stands a quarter turn back: "DOWN" goes towards -x.
    const Action towardsNest = c.flippedBefore ? Action::DOWN : Action::RIGHT;
    Steps({towardsNest, towardsNest});
    ASSERT_EQ(Status().text, "Well Done! :)");
    ASSERT_TRUE(RunUntil([this, &c] { return gm().playerData.flipX != c.flippedBefore; }, 200));

    EXPECT_TRUE(gm().playerData.gameCompleted);
    EXPECT_EQ(gm().playerData.currentLevel, 0);
    EXPECT_EQ(GameManager::curLevelNum, 0);
    EXPECT_EQ(gm().infiniteSeeds, c.crownAfter);
    EXPECT_EQ(pc().seeds, c.crownAfter ? 999 : 0);
    EXPECT_EQ(pc().oldSeedCount, 0);
    EXPECT_TRUE(gm().playerData.levelInfo[0].done);
    EXPECT_TRUE(SaveWritten());
    const std::vector<std::string> achievements = Achievements();
    EXPECT_EQ(std::count(achievements.begin(), achievements.end(), "achievement_the_tiny_crown_of_awesomeness"), 1);
    EXPECT_TRUE(PanelShown(c.endPanel));
    EXPECT_FALSE(PanelShown(c.endPanel == 4 ? 5 : 4));
    // The first level again, mirrored the other way: the start of record column 0.
    EXPECT_EQ(pc().x, c.flippedBefore ? 0 : 9);
    EXPECT_EQ(Tag(c.flippedBefore ? 1 : 8, 0), "Grass");
    // Behind the end panel the first level's new attempt shows a full clock, not the last one's.
    Seconds(0.5f);
    const Image& clock = *gm().um->timerImage;
    EXPECT_FLOAT_EQ(clock.fillAmount, 1.0f);
    EXPECT_EQ(clock.color, gm().timerLerpColors[0]);
    EXPECT_NEAR(gm().triesTMP->faceColor.g, gm().timerLerpColors[0].g, 0.01f);
    EXPECT_NEAR(gm().triesTMP->faceColor.r, gm().timerLerpColors[0].r, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(FirstAndLater, GameCompletionTest,
                         ::testing::Values(CompletionCase{false, false, 4, true}, CompletionCase{true, true, 5, false},
                                           CompletionCase{true, false, 5, false}));

// Grass with an egg (and a crown item, when asked) on it, the nest, a second grass cell never
// visited: a win without the bonus.
std::string LastLevel(bool crownItem) {
    return Level({"S.N."}, {.pieces = crownItem ? "egg 0: x=1 y=0\nitem 0: id=2 x=1 y=0\n" : "egg 0: x=1 y=0\n"});
}

class FirstCompletionTest : public LevelEndTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FirstCompletionTest, PutsTheCrownOnAndLeavesOnACrownAlreadyWorn) {
    const bool crownItem = GetParam();
    PlayLevel(LastLevel(crownItem));
    AddLevelFile("level", LastLevel(crownItem));
    Sounds();
    Step(Action::RIGHT);
    ASSERT_EQ(gm().infiniteSeeds, crownItem);
    Step(Action::RIGHT);
    ASSERT_EQ(Status().text, "Well Done! :)");
    ASSERT_TRUE(RunUntil([this] { return gm().playerData.gameCompleted; }, 200));

    EXPECT_TRUE(gm().infiniteSeeds);
    EXPECT_EQ(pc().seeds, 999) << "the crown's seeds are unlimited on the mirrored list";
    EXPECT_TRUE(gm().uiCrownImage->Enabled());
    EXPECT_TRUE(AccessoryFlag("crown"));
    EXPECT_TRUE(PanelShown(4));
    // One "bonus": the crown item's, or the crown's own as it goes on.
    EXPECT_EQ(Count(Sounds(), "bonus"), 1);
}

INSTANTIATE_TEST_SUITE_P(CrownBefore, FirstCompletionTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "crown_item_taken" : "no_crown");
                         });

TEST_F(LevelEndTest, ALevelEndWithAnUnknownMessageShowsTheOldTextAndEndsNothing) {
    PlayLevel(Level({"S.#N"}));
    PastCoolDown();
    Status().SetText("earlier");
    const std::string tries = Tries().text;
    pc().nextLevelCo = pc().StartSequence(gm().LevelEnded(3));
    EXPECT_TRUE(Shown(Status()));
    EXPECT_EQ(Status().text, "earlier");
    EXPECT_TRUE(gm().playing);
    Seconds(2.0f);
    EXPECT_EQ(Tries().text, tries);
    EXPECT_EQ(GameManager::curLevelNum, 0);
    EXPECT_FALSE(gm().playerData.levelInfo[0].done);
    EXPECT_FALSE(Shown(Status()));
}

// The last egg goes under a felled log while the bird stands on the grass it has just visited; the
// try fails ("Try Again!") and the level restarts 1.5 s later. The grass sinks under the bird just
// before that restart. The failed try is already on its way to the one reset it needs: the death
// must not reset the next try once more, 1.5 s after it.
TEST_F(LevelEndTest, ADeathDuringAFailedTrysEndDoesNotResetTheNextTry) {
    PlayLevel("board: 4x1\nS.1#\negg 0: x=3 y=0\n");
    Step(Action::RIGHT);
    const double landedAt = scene.Time().time;
    Seconds(0.3f);
    pc().seeds = 1;
    Press({Action::RIGHT});
    ASSERT_TRUE(RunUntil([this] { return em().eggBe[0]->isLost; }, 60));
    ASSERT_EQ(Status().text, "Try Again!");
    const int tries = gm().tries;

    // The bird's grass goes under while the failed try's end waits: that death is no second end.
    ASSERT_TRUE(RunUntil([this, landedAt] { return scene.Time().time - landedAt > 2.1; }, 180));
    ASSERT_TRUE(RunUntil([this] { return gm().playing; }, 120)) << "the failed try restarts the level";
    EXPECT_EQ(gm().tries, tries + 1);
    Step(Action::RIGHT);
    EXPECT_TRUE(AtCell(1, 0));

    Seconds(2.0f);
    EXPECT_EQ(gm().tries, tries + 1) << "one reset only";
    EXPECT_TRUE(AtCell(1, 0)) << "the new try goes on";
    EXPECT_TRUE(gm().playing);
}

}  // namespace
}  // namespace nb::flowtest
