// The result line at a level's end: what it says for a perfect finish, a new best, and what a
// finish that is not perfect still needs.
#include "flow/LevelResult.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

TEST(LevelResultTest, SaysHowTheLevelWentAndWhatAPerfectFinishNeeds) {
    struct Case {
        LevelResult result;
        const char* text;
    };
    const Case cases[] = {
        {{8.42f, 100, true, true, 2, true}, "8.4 s   100% grass   Gold\nEggs in order   New best!"},
        {{12.0f, 100, true, true, 2, false}, "12.0 s   100% grass   Gold\nEggs in order"},
        {{20.0f, 80.5f, true, false, 1, false},
         "20.0 s   80% grass   Silver\nFor a perfect finish: visit every grass tile"},
        {{5.0f, 100, false, false, 2, false},
         "5.0 s   100% grass   Gold\nFor a perfect finish: bring the eggs in order"},
        {{29.9f, 40, false, false, 0, false},
         "29.9 s   40% grass   Bronze\nFor a perfect finish: visit every grass tile, bring the eggs in order"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result.Text(), c.text);
}

}  // namespace
}  // namespace nb
