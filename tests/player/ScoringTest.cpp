// Scoring at the nest: deliveries in and out of order, the level won, perfect or failed, the bonus
// mark, the best time at normal speed only, and the close call.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "menus/UiManager.h"
#include "platform/core/Ui.h"
#include "scene/GameFixture.h"

namespace nb {
namespace {

// The nest at (2, 0) between the eggs' cells (1, 1) and (3, 1); no grass, so the share is 100.
constexpr std::string_view TwoEggs = "egg 0: x=1 y=1\negg 1: x=3 y=1\n";
// Rows are drawn top line first, so "S#N#" is y = 0, with the start at (0, 0) and the nest at (2,
// 0), and "####" is y = 1, where both eggs lie on rock.
const std::vector<std::string_view> TwoEggRows = {"####", "S#N#"};

// One walk over the two-egg board and the result it must give. A wrong order still wins the level;
// it costs the in-order flag, the perfect status and the bonus mark.
struct DeliveryCase {
    const char* name;
    std::vector<Action> moves;
    bool inOrder;
    const char* status;
    bool plus;
};

void PrintTo(const DeliveryCase& c, std::ostream* os) {
    *os << c.name;
}

class DeliveryTest : public GameFixture, public ::testing::WithParamInterface<DeliveryCase> {};

// Both walks bring in both eggs, so the checks on the count, the empty beak and the stopped clock
// are the same for each row, and only those taken from the case depend on the order.
TEST_P(DeliveryTest, TheOrderOfDeliveryDecidesTheResult) {
    const DeliveryCase& c = GetParam();
    PlayLevel(Level(TwoEggRows, {.pieces = std::string(TwoEggs)}));
    Seconds(1.2f);  // past the flash of the eggs, which sounds notes of its own
    // Moves the sound cursor past the notes of the flash, so that the list read after the walk
    // holds the walk's clips alone.
    Sounds();
    for (const Action a : c.moves) Step(a);

    EXPECT_EQ(em().collectedEggCount, 2);
    EXPECT_EQ(em().savedInOrder, c.inOrder);
    // One delivery out of turn leaves this count at 0, not 1: bringing egg 0 in after egg 1 does
    // not count as in order either.
    EXPECT_EQ(em().collectedInOrder, c.inOrder ? 2 : 0);
    EXPECT_FALSE(pc().hasEgg);
    EXPECT_TRUE(em().eggBe[0]->isCollected);
    EXPECT_TRUE(em().eggBe[1]->isCollected);
    EXPECT_FALSE(gm().targetAnimator->GetBool("Ready"));
    EXPECT_FALSE(gm().playing);
    EXPECT_FALSE(gm().timing);
    EXPECT_EQ(Status().text, c.status);
    EXPECT_EQ(gm().playerData.levelInfo[0].plus, c.plus);
    // Checked straight after the last step, while the move to the next level is still pending.
    // Further frames before this line could let it finish.
    EXPECT_TRUE(pc().nextLevelCo.Running());

    const std::vector<std::string> heard = Sounds();
    if (c.inOrder) {
        // Pick up and delivery of each egg in turn: the first four notes of the scale.
        std::vector<std::string> notes;
        // Keeps only clips whose name starts with "eggOctave", in the order played, so hops and
        // other sounds between the notes do not matter.
        std::copy_if(heard.begin(), heard.end(), std::back_inserter(notes),
                     [](const std::string& s) { return s.rfind("eggOctave", 0) == 0; });
        EXPECT_EQ(notes, (std::vector<std::string>{"eggOctave0", "eggOctave1", "eggOctave2", "eggOctave3"}));
    } else {
        EXPECT_TRUE(Played(heard, "pickup"));
    }
}

// In order, the third cell walked to, (1, 0), follows egg 0 at (1, 1), and the nest comes fourth;
// egg 1 then goes by (3, 1), (3, 0) and back to (2, 0). Out of order, the bird crosses the nest
// empty on its second step, fetches egg 1 first, and returns by (2, 1) for egg 0.
const DeliveryCase DeliveryCases[] = {
    {"InOrder",
     {Action::UP, Action::RIGHT, Action::DOWN, Action::RIGHT, Action::UP, Action::RIGHT, Action::DOWN, Action::LEFT},
     true,
     "Perfect! :)",
     true},
    {"OutOfOrder",
     {Action::RIGHT, Action::RIGHT, Action::RIGHT, Action::UP, Action::DOWN, Action::LEFT, Action::UP, Action::LEFT,
      Action::DOWN, Action::RIGHT},
     false,
     "Well Done! :)",
     false},
};

INSTANTIATE_TEST_SUITE_P(Orders, DeliveryTest, ::testing::ValuesIn(DeliveryCases),
                         [](const ::testing::TestParamInfo<DeliveryCase>& p) { return std::string(p.param.name); });

class ScoringTest : public GameFixture {};

// The only grass is at (4, 1), off the bird's path, so the egg comes in with 0 of 1 tiles visited.
TEST_F(ScoringTest, EveryEggInWithoutGrassVisitedIsNoWin) {
    PlayLevel(Level({"    .", "S#N"}, {.pieces = "egg 0: x=1 y=0\n"}));
    Steps({Action::RIGHT, Action::RIGHT});
    EXPECT_EQ(em().collectedEggCount, 1);
    EXPECT_EQ(Status().text, "Try Again!");
    EXPECT_FALSE(gm().playing);
    EXPECT_FALSE(gm().playerData.levelInfo[0].plus);
    // The failed try restarts the level.
    ASSERT_TRUE(RunUntil([this] { return gm().playing; }, 150));
    EXPECT_TRUE(AtCell(0, 0));
    EXPECT_EQ(GameManager::curLevelNum, 0);
}

// The grass is at (1, 0), (3, 1) and (4, 1), and the walk crosses only the first: one of three is
// enough to win, but not for the bonus mark or a posted score.
TEST_F(ScoringTest, SomeGrassVisitedWinsWithoutTheBonus) {
    PlayLevel(Level({"   ..", "S.N"}, {.pieces = "egg 0: x=1 y=0\n"}));
    Steps({Action::RIGHT, Action::RIGHT});
    EXPECT_EQ(Status().text, "Well Done! :)");
    EXPECT_FALSE(gm().playerData.levelInfo[0].plus);
    EXPECT_TRUE(platform.services.scores.empty());
}

// Slider position 10 is normal speed, 5 half and 20 double. `stored` tells whether the finish must
// replace `storedBest` and post a score.
struct BestTimeCase {
    const char* name;
    float slider;
    float storedBest;
    bool stored;
};

void PrintTo(const BestTimeCase& c, std::ostream* os) {
    *os << c.name;
}

class BestTimeTest : public GameFixture, public ::testing::WithParamInterface<BestTimeCase> {};

TEST_P(BestTimeTest, APerfectFinishStoresItsTimeAtNormalSpeedOnly) {
    const BestTimeCase& c = GetParam();
    PlayerData progress;
    progress.levelInfo[0].bestTime = c.storedBest;
    progress.speedSliderPosition = c.slider;
    PlayLevel(Level({"S#N"}, {.pieces = "egg 0: x=1 y=0\n"}), &progress);
    // The slider's range is scene data; the cases need positions on both sides of normal speed.
    refs.um->sliderSpeed->maxValue = std::max(refs.um->sliderSpeed->maxValue, 20.0f);
    // Set on the live slider as well, because the saved position was handed over before the range
    // was widened to 20.
    refs.um->sliderSpeed->SetValue(c.slider);
    Steps({Action::RIGHT, Action::RIGHT});

    EXPECT_EQ(Status().text, "Perfect! :)");
    EXPECT_TRUE(gm().playerData.levelInfo[0].plus);  // the bonus mark at any speed
    // timerTime is the used share of the level's time and universalTimer its length in seconds, so
    // 0.01 of 30 s is 0.3 s.
    const float used = gm().timerTime * static_cast<float>(gm().universalTimer);
    if (c.stored) {
        EXPECT_FLOAT_EQ(gm().playerData.levelInfo[0].bestTime, used);
        ASSERT_EQ(platform.services.scores.size(), 1u);
        // The score is posted in milliseconds, 0.25 s as 250; the tolerance of 1 allows for the
        // fraction lost in a whole number.
        EXPECT_NEAR(static_cast<double>(platform.services.scores[0].score), static_cast<double>(used) * 1000, 1.0);
    } else {
        // A stored best of 0 must stay 0 here too, so a finish at another speed does not even fill
        // an empty record.
        EXPECT_FLOAT_EQ(gm().playerData.levelInfo[0].bestTime, c.storedBest);
        EXPECT_TRUE(platform.services.scores.empty());
    }
}

// The two stored times near a tenth stand on either side of the limit. 0.05 counts as no time and
// is replaced, though the walk is slower; 0.11 counts as a real best, and two hops of about a
// tenth of a second each do not beat it.
const BestTimeCase BestTimeCases[] = {
    {"FirstAtNormalSpeed", 10, 0, true},
    {"BelowATenthCountsAsNone", 10, 0.05f, true},
    {"BetterThanTheStoredBest", 10, 20, true},
    {"NotBetterThanTheStoredBest", 10, 0.11f, false},
    {"HalfSpeed", 5, 0, false},
    {"DoubleSpeed", 20, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Speeds, BestTimeTest, ::testing::ValuesIn(BestTimeCases),
                         [](const ::testing::TestParamInfo<BestTimeCase>& p) { return std::string(p.param.name); });

class CloseCallTest : public GameFixture, public ::testing::WithParamInterface<float> {};

// The last hop onto the nest starts once `waitUntil` seconds of the 30 have passed.
TEST_P(CloseCallTest, LessThanHalfASecondLeftIsACloseCall) {
    const float waitUntil = GetParam();
    PlayLevel(Level({"S#N"}, {.pieces = "egg 0: x=1 y=0\n"}));
    Step(Action::RIGHT);
    // The bound of 2400 frames is 40 s, more than the 30 s of the clock, so a wait that fails does
    // so by the assertion and not by hanging.
    ASSERT_TRUE(RunUntil([this, waitUntil] { return gm().timerTime * 30 >= waitUntil; }, 60 * 40));
    Step(Action::RIGHT);
    ASSERT_EQ(Status().text, "Perfect! :)");

    // Read from the clock after the finish, not worked out from `waitUntil`, since the wait ends
    // on a whole frame and the hop may use time as well.
    const float left = 30 - gm().timerTime * 30;
    const auto& reports = platform.services.achievements;
    const bool reported = std::any_of(reports.begin(), reports.end(), [](const ProgressReport& r) {
        return r.achievementId == "achievement_close_call" && r.progress == 100;
    });
    // Compared as equal, so a report with half a second or more left fails just as a missing one
    // does.
    EXPECT_EQ(reported, left < 0.5f) << "left " << left;
}

// Waiting for 29.3 leaves at most 0.7 s, and still more than half a second after a hop of a tenth;
// waiting for 29.5 leaves less than half a second by the finish, yet ends before the clock runs
// out.
INSTANTIATE_TEST_SUITE_P(TimeLeft, CloseCallTest, ::testing::Values(29.3f, 29.5f));

}  // namespace
}  // namespace nb
