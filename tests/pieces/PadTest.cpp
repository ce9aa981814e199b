// Pads: landed on, a pad dips: its cell is water from 0.6 s to 1.4 s after the landing, and a bird
// still on it then drowns.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Ui.h"
#include "scene/GameFixture.h"

namespace nb {
namespace {

using A = Action;

struct DipCase {
    const char* name;
    bool hopOff;  // about 0.25 s after the landing
    friend void PrintTo(const DipCase& c, std::ostream* os) { *os << c.name; }
};

class PadDipTest : public GameFixture, public ::testing::WithParamInterface<DipCase> {};

TEST_P(PadDipTest, APadIsWaterForAMomentAfterTheLanding) {
    const DipCase& c = GetParam();
    PlayLevel("board: 4x1\nS#o#\n");
    Step(A::RIGHT);
    Sounds();
    Step(A::RIGHT);
    EXPECT_EQ(Tag(2, 0), "Pad");
    Frames(1);
    EXPECT_TRUE(Played(Sounds(), "dip"));
    if (c.hopOff) {
        Seconds(0.25f);
        Step(A::RIGHT);
        Seconds(0.1f);
    } else {
        Seconds(0.5f);
    }
    EXPECT_EQ(Tag(2, 0), "Pad");
    EXPECT_FALSE(pc().playerDead);
    Seconds(0.2f);
    EXPECT_EQ(Tag(2, 0), "Water");
    EXPECT_EQ(pc().playerDead, !c.hopOff);
    if (!c.hopOff) {
        EXPECT_EQ(gm().statusTMP->text, "TRY AGAIN! :D");
        return;
    }
    Seconds(0.6f);
    EXPECT_EQ(Tag(2, 0), "Water");
    Sounds();
    Seconds(0.2f);
    EXPECT_EQ(Tag(2, 0), "Pad");
    EXPECT_TRUE(Played(Sounds(), "dip")) << "the pad comes back up with a splash";
}

INSTANTIATE_TEST_SUITE_P(Dips, PadDipTest, ::testing::Values(DipCase{"BirdStays", false}, DipCase{"BirdHopsOff", true}),
                         CaseName());

}  // namespace
}  // namespace nb
