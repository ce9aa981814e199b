// The bird's rules where they meet the rest of the game: every sound at its own volume, a restart
// that must not leave the bird believing it still stands on the bridge of the last try, and a death
// that comes after the try has already failed.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "pieces/LogBehaviour.h"
#include "player/PlayerFixture.h"

namespace nb {
namespace {

class ReviewBirdTest : public PlayerTest {
protected:
    LogBehaviour* LogAt(int x, int y) {
        return gm().tiles[static_cast<size_t>(x)][static_cast<size_t>(y)]->GetComponent<LogBehaviour>();
    }
};

// A walk that sounds most of the bird's clips, each of which has its own volume on the effects
// source: turns, hops, the seed that pops and is taken, an item, a dash, an egg, a felled log that
// spends the last seed, the peck of the refused step and a restart.
TEST_F(ReviewBirdTest, EverySoundPlaysAtItsOwnVolume) {
    const std::map<std::string, float> volumes = {
        {"rotate", 1},        {"jump", 0.1f}, {"seedPop", 0.2f},  {"bonus", 1},   {"gotHalo", 1},  {"dash", 0.5f},
        {"eggOctave0", 0.5f}, {"timber", 1},  {"lostHalo", 0.5f}, {"peck", 0.5f}, {"reset", 0.5f},
    };
    PlayLevel("board: 8x1\nS.#~#1~~\nitem 0: id=0 x=2 y=0\negg 0: x=4 y=0\n");
    Seconds(1.0f);  // past the flash of the egg
    platform.audio.played.clear();

    Press({Action::RB});
    UntilFree();
    Press({Action::LB});
    UntilFree();
    Steps({Action::RIGHT, Action::RIGHT, Action::LEFT, Action::RIGHT});
    ASSERT_EQ(pc().seeds, 6) << "five from the item, one from the grass";
    Step(Action::RIGHT);  // the dash over (3, 0) onto the egg
    ASSERT_TRUE(AtCell(4, 0));
    ASSERT_TRUE(pc().hasEgg);
    pc().seeds = 1;
    Step(Action::RIGHT);  // fells the log, spending the last seed
    UntilFree();
    PastCoolDown();
    Press({Action::A});

    std::map<std::string, int> heard;
    for (const SoundRecord& sound : platform.audio.played) {
        ++heard[sound.clip];
        const auto expected = volumes.find(sound.clip);
        if (expected == volumes.end()) continue;
        EXPECT_FLOAT_EQ(sound.volume, expected->second) << sound.clip;
        EXPECT_EQ(sound.source, "effects") << sound.clip;
    }
    for (const auto& [clip, volume] : volumes) EXPECT_GT(heard[clip], 0) << clip << " was not played";
}

struct LogAfterRestartCase {
    const char* name;
    int seeds;
    bool falls;
    friend void PrintTo(const LogAfterRestartCase& c, std::ostream* os) { *os << c.name; }
};

class LogAfterRestartTest : public ReviewBirdTest, public ::testing::WithParamInterface<LogAfterRestartCase> {};

// The bird fells the log at (1, 0) onto (2, 0), walks onto the bridge and restarts; back on the
// start tile, the log stands again and the first step against it hits it like any other.
TEST_P(LogAfterRestartTest, TheFirstStepIntoALogHitsIt) {
    const LogAfterRestartCase& c = GetParam();
    PlayLevel(Level({"S1~#"}));
    LogBehaviour* const log = LogAt(1, 0);
    ASSERT_NE(log, nullptr);
    ASSERT_NE(log->basePivot, nullptr);
    ASSERT_NE(log->animator, nullptr);
    pc().seeds = 1;
    Step(Action::RIGHT);
    UntilFree();
    ASSERT_EQ(Tag(2, 0), "LogX");
    Steps({Action::RIGHT, Action::RIGHT});
    ASSERT_TRUE(AtCell(2, 0));
    ASSERT_TRUE(pc().inside);

    PastCoolDown();
    Press({Action::A});
    ASSERT_TRUE(RunUntil([this] { return gm().playing; }, 60));
    ASSERT_TRUE(AtCell(0, 0));
    ASSERT_EQ(Tag(1, 0), "Log");
    pc().seeds = c.seeds;
    log->basePivot->SetLocalEulerAngles({0, 180, 0});
    Sounds();

    Step(Action::RIGHT);
    EXPECT_TRUE(AtCell(0, 0));
    EXPECT_FALSE(pc().inside);
    EXPECT_EQ(log->fallen, c.falls);
    EXPECT_EQ(Tag(1, 0), c.falls ? "Rock" : "Log");
    EXPECT_EQ(log->animator->GetBool("timber"), c.falls);
    EXPECT_NEAR(log->basePivot->LocalEulerAngles().y, 90, 1e-3f) << "the hit turns the log to the blow";
    EXPECT_TRUE(Contains(Sounds(), "peck")) << "a log hit from off a bridge pecks";
}

INSTANTIATE_TEST_SUITE_P(Seeds, LogAfterRestartTest,
                         ::testing::Values(LogAfterRestartCase{"WithASeed", 1, true},
                                           LogAfterRestartCase{"WithoutSeeds", 0, false}),
                         [](const ::testing::TestParamInfo<LogAfterRestartCase>& p) {
                             return std::string(p.param.name);
                         });

// The last egg goes under a felled log while the bird stands on the grass it has just visited; the
// try fails ("Try Again!") and the level restarts 1.5 s later. The grass sinks under the bird just
// before that restart. The failed try is already on its way to the one reset it needs: the death
// must not reset the next try once more, 1.5 s after it. Disabled until the death stands aside for
// an end of the try already under way (GameManager::PlayerDead); run it with
// --gtest_also_run_disabled_tests.
TEST_F(ReviewBirdTest, ADeathDuringAFailedTrysEndDoesNotResetTheNextTry) {
    PlayLevel("board: 4x1\nS.1#\negg 0: x=3 y=0\n");
    Step(Action::RIGHT);
    const double landedAt = scene.Time().time;
    Seconds(0.3f);
    pc().seeds = 1;
    Press({Action::RIGHT});
    ASSERT_TRUE(RunUntil([this] { return em().eggBe[0]->isLost; }, 60));
    ASSERT_EQ(StatusLabel(), "Try Again!");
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
}  // namespace nb
