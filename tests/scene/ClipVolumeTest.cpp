// Every clip the bird and the pieces play has its own volume on the effects source: a walk per row
// that sounds most of them, then every clip heard is checked against the table's volume.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "scene/GameFixture.h"

namespace nb {
namespace {

using A = Action;

class ClipVolumeTest;

struct VolumeCase {
    std::string name;
    std::string level;
    std::map<std::string, float> volumes;
    void (ClipVolumeTest::*walk)();
    friend void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.name; }
};

class ClipVolumeTest : public GameFixture, public ::testing::WithParamInterface<VolumeCase> {
public:
    // Turns, hops, the seed that pops and is taken, an item, a dash, an egg, a felled log that
    // spends the last seed, the peck of the refused step and a restart.
    void BirdWalk() {
        Seconds(1.0f);  // past the flash of the egg
        platform.audio.played.clear();
        Press({A::RB});
        UntilFree();
        Press({A::LB});
        UntilFree();
        Steps({A::RIGHT, A::RIGHT, A::LEFT, A::RIGHT});
        ASSERT_EQ(pc().seeds, 6) << "five from the item, one from the grass";
        Step(A::RIGHT);  // the dash over (3, 0) onto the egg
        ASSERT_TRUE(AtCell(4, 0));
        ASSERT_TRUE(pc().hasEgg);
        pc().seeds = 1;
        Step(A::RIGHT);  // fells the log, spending the last seed
        UntilFree();
        PastCoolDown();
        Press({A::A});
    }
    // The flash of the eggs, an egg picked up out of order, a pad that dips and comes back up, and
    // a boulder pushed onto a waiting egg, which splashes.
    void PiecesWalk() {
        Seconds(1.2f);
        Steps({A::RIGHT, A::RIGHT, A::RIGHT});
        ASSERT_EQ(em().heldEggID, 1);
        pc().seeds = 1;
        Step(A::RIGHT);
        ASSERT_TRUE(Egg(0).isLost);
        Seconds(1.5f);
    }
};

TEST_P(ClipVolumeTest, EveryClipPlaysAtItsOwnVolume) {
    const VolumeCase& c = GetParam();
    PlayLevel(c.level);
    ASSERT_NO_FATAL_FAILURE((this->*c.walk)());

    std::map<std::string, int> heard;
    for (const SoundRecord& sound : platform.audio.played) {
        ++heard[sound.clip];
        const auto expected = c.volumes.find(sound.clip);
        if (expected == c.volumes.end()) continue;
        EXPECT_FLOAT_EQ(sound.volume, expected->second) << sound.clip;
        EXPECT_EQ(sound.source, "effects") << sound.clip;
    }
    for (const auto& [clip, volume] : c.volumes) EXPECT_GT(heard[clip], 0) << clip << " was not played";
}

INSTANTIATE_TEST_SUITE_P(
    Walks, ClipVolumeTest,
    ::testing::Values(
        VolumeCase{"bird",
                   "board: 8x1\nS.#~#1~~\nitem 0: id=0 x=2 y=0\negg 0: x=4 y=0\n",
                   {{"rotate", 1},
                    {"jump", 0.1f},
                    {"seedPop", 0.2f},
                    {"bonus", 1},
                    {"gotHalo", 1},
                    {"dash", 0.5f},
                    {"eggOctave0", 0.5f},
                    {"timber", 1},
                    {"lostHalo", 0.5f},
                    {"peck", 0.5f},
                    {"reset", 0.5f}},
                   &ClipVolumeTest::BirdWalk},
        VolumeCase{
            "pieces",
            "board: 7x1\nS#o#B~#\negg 0: x=5 y=0\negg 1: x=1 y=0\n",
            {{"eggOctave0", 0.5f}, {"eggOctave2", 0.5f}, {"pickup", 1}, {"dip", 1}, {"timber", 1}, {"plop", 0.5f}},
            &ClipVolumeTest::PiecesWalk}),
    CaseName());

}  // namespace
}  // namespace nb
