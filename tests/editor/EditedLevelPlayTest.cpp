// A level made in the editor is a level of the game: built from a blank board, written in the level
// text form, loaded and played through the real scene by presses, it ends as its board says.
#include <gtest/gtest.h>

#include <string>

#include "board/BrushTable.h"
#include "board/LevelCheck.h"
#include "board/LevelText.h"
#include "editor/LevelEditor.h"
#include "scene/GameFixture.h"

namespace nb {
namespace {

// The start at (3, 3), an egg on the grass east of it and the nest beyond, on the blank board's grass.
LevelEditor ThreeInARow() {
    LevelEditor editor;
    EXPECT_TRUE(editor.Paint(3, 3, StartBrush));
    EXPECT_TRUE(editor.Paint(5, 3, TargetBrush));
    EXPECT_TRUE(editor.PlaceEgg(4, 3, 0));
    EXPECT_TRUE(editor.SetName("Three in a row"));
    return editor;
}

class EditedLevelPlayTest : public GameFixture {};

TEST_F(EditedLevelPlayTest, AnEditedLevelLoadsAndIsWonByItsMoves) {
    const LevelEditor editor = ThreeInARow();
    ASSERT_TRUE(CheckLevelForPlay(editor.Level()).empty());
    PlayLevel(WriteLevelText(editor.Level()));
    EXPECT_EQ(pc().startX, 3);
    EXPECT_EQ(pc().startY, 3);
    EXPECT_EQ(gm().targetX, 5);
    EXPECT_EQ(gm().targetY, 3);
    PastCoolDown();
    Step(Action::RIGHT);  // onto the egg
    Step(Action::RIGHT);  // into the nest
    EXPECT_EQ(Status().text, "Well Done! :)");
}

TEST_F(EditedLevelPlayTest, WaterPaintedOnThePathDrownsTheBirdAndAnUndoneOneDoesNot) {
    LevelEditor editor = ThreeInARow();
    ASSERT_TRUE(editor.Paint(4, 3, WaterBrush));
    EXPECT_FALSE(editor.EggAt(4, 3).has_value());
    PlayLevel(WriteLevelText(editor.Level()));
    PastCoolDown();
    Step(Action::RIGHT);
    EXPECT_TRUE(pc().playerDead);

    ASSERT_TRUE(editor.Undo());
    Load(WriteLevelText(editor.Level()));
    PastCoolDown();
    Step(Action::RIGHT);
    EXPECT_FALSE(pc().playerDead);
    Step(Action::RIGHT);
    EXPECT_EQ(Status().text, "Well Done! :)");
}

}  // namespace
}  // namespace nb
