// The selected level's line under the level grid: its name, medal by the buttons' own rule, bonus
// mark, best time and tries; and the level's name shown for a moment when a game starts.
#include "menus/LevelDetails.h"

#include <gtest/gtest.h>

#include "persistence/PlayerRecords.h"
#include "scene/StartupFixture.h"

namespace nb::startup {
namespace {

TEST(LevelDetailsTest, TellsOfTheLevelsProgress) {
    struct Case {
        LevelInfo info;
        const char* line;
    };
    const Case cases[] = {
        {LevelInfo{}, "12 Stepping Stones: not finished yet"},
        {LevelInfo{true, 3, 75.5f, false, 0}, "12 Stepping Stones: bronze, 3 tries"},
        {LevelInfo{true, 1, 76, false, 0}, "12 Stepping Stones: silver, 1 try"},
        {LevelInfo{true, 7, 99, true, 8.44f}, "12 Stepping Stones: gold, bonus mark, best 8.4 s, 7 tries"},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelDetails::Line(11, "Stepping Stones", c.info), c.line);
    EXPECT_EQ(LevelDetails::Line(0, "", LevelInfo{}), "1: not finished yet");
}

TEST(LevelNameTest, AGameStartsWithTheLevelsName) {
    StartupFixture game;
    game.AddLevels(1);
    game.Start();
    game.StartGame();
    ASSERT_NE(game.gm().noticeTMP, nullptr);
    ASSERT_TRUE(GameManager::levelData.levelName.has_value());
    EXPECT_TRUE(game.gm().noticeTMP->Object().ActiveSelf());
    EXPECT_EQ(game.gm().noticeTMP->text, *GameManager::levelData.levelName);
    game.Seconds(1.6f);
    EXPECT_FALSE(game.gm().noticeTMP->Object().ActiveSelf());
}

}  // namespace
}  // namespace nb::startup
