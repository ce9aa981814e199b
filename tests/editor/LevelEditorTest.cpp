// The editor's model on its own: painting with the brush table, eggs and items, one start and one
// nest, the settings, and undo and redo over every kind of edit.
#include "editor/LevelEditor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/BrushTable.h"
#include "board/LevelCheck.h"

namespace nb {
namespace {

// Drives LevelEditor directly, with no scene or panel: each test starts an editor, nearly always
// on the blank board, makes edits and compares the record from Level() with what it should hold.
// An edit's bool result is tied to the history throughout: true means the record changed and one
// undo step was added, false means both stayed as they were. CheckLevelForPlay is asked again
// after edits, since an edited board must still be playable. The tests share only these brush and
// item numbers, so they can run in any order.
constexpr int RockBrush = 4;
constexpr int PadBrush = 5;
constexpr int LogBrush = 6;
constexpr int TallLogBrush = 8;
constexpr int BoulderBrush = 9;
constexpr int TreeBrush = 10;
// Item kinds are numbered apart from the brushes, so 0 to 2 here go to PlaceItem and never to
// Paint.
constexpr int SeedBag = 0;
constexpr int Apple = 1;
constexpr int Crown = 2;

TEST(LevelEditorTest, StartsFromABlankBoardThatTheChecksOfPlayAccept) {
    const LevelEditor editor;
    // The other tests lean on this equality: they use LevelData() as the state to come back to,
    // and the start at (0, 0) and the nest at (9, 9) as known cells.
    EXPECT_EQ(editor.Level(), LevelData());
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_FALSE(editor.CanRedo());
    EXPECT_TRUE(CheckLevelForPlay(editor.Level()).empty());
    EXPECT_EQ(editor.Find(StartBrush), (EditorCell{0, 0}));
    EXPECT_EQ(editor.Find(TargetBrush), (EditorCell{9, 9}));
}

TEST(LevelEditorTest, PaintsEveryBrushAndRefusesWhatItCannotPaint) {
    struct Case {
        const char* name;
        int x, y, brush;
        // Stands for three things at once: what Paint returns, whether a step can be undone, and
        // whether the record differs afterwards.
        bool changes;
    };
    // On the blank board (4, 4) is grass, so painting grass there is turned down just like a bad
    // brush number. Rock on (0, 0) or water on (9, 9) is refused because it would leave the level
    // without its start or its nest.
    const Case cases[] = {
        {"rock on grass", 4, 4, RockBrush, true},
        {"pad", 4, 4, PadBrush, true},
        {"log of height 1", 4, 4, LogBrush, true},
        {"log of height 3", 4, 4, TallLogBrush, true},
        {"boulder", 4, 4, BoulderBrush, true},
        {"rock with a tree", 4, 4, TreeBrush, true},
        {"rock with flowers", 4, 4, 11, true},
        {"water", 4, 4, WaterBrush, true},
        {"grass over the moat", 0, 5, GrassBrush, true},
        {"grass on grass", 4, 4, GrassBrush, false},
        {"a brush the table does not have", 4, 4, 12, false},
        {"a negative brush", 4, 4, -1, false},
        {"off the board at x 10", 10, 4, RockBrush, false},
        {"off the board at y -1", 4, -1, RockBrush, false},
        {"rock over the start", 0, 0, RockBrush, false},
        {"water over the nest", 9, 9, WaterBrush, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh editor for each case keeps CanUndo() tied to this one paint.
        LevelEditor editor;
        const LevelData before = editor.Level();
        EXPECT_EQ(editor.Paint(c.x, c.y, c.brush), c.changes);
        EXPECT_EQ(editor.CanUndo(), c.changes);
        if (c.changes) {
            EXPECT_EQ(editor.BrushAt(c.x, c.y), c.brush);
            EXPECT_TRUE(CheckLevelForPlay(editor.Level()).empty());
        } else {
            // The whole record is compared, not just the painted cell, because a refused paint
            // must not disturb anything else.
            EXPECT_EQ(editor.Level(), before);
        }
    }
}

TEST(LevelEditorTest, KeepsExactlyOneStartAndOneNest) {
    struct Case {
        const char* name;
        // Runs before the paint under test. The result of its own edit is not checked here, so a
        // failed set-up shows up as a wrong brush left behind.
        std::function<void(LevelEditor&)> setUp;
        int x, y, brush;
        EditorCell start, nest;
        int leftBehind;  // the brush on the cell the start or nest left
        EditorCell left;
    };
    const auto none = [](LevelEditor&) {};
    // The start or nest trades brushes with the cell it goes to. The nest painted on the moat at
    // (0, 5) leaves water at (9, 9), and the start painted on the rock at (5, 5) leaves rock at
    // (0, 0). Painting one over the other is the same trade, so neither is ever lost.
    const Case cases[] = {
        {"the start onto grass", none, 3, 3, StartBrush, {3, 3}, {9, 9}, GrassBrush, {0, 0}},
        {"the nest onto water", none, 0, 5, TargetBrush, {0, 0}, {0, 5}, WaterBrush, {9, 9}},
        {"the start onto rock",
         [](LevelEditor& e) { e.Paint(5, 5, RockBrush); },
         5,
         5,
         StartBrush,
         {5, 5},
         {9, 9},
         RockBrush,
         {0, 0}},
        // Painted over each other they change places.
        {"the start onto the nest", none, 9, 9, StartBrush, {9, 9}, {0, 0}, TargetBrush, {0, 0}},
        {"the nest onto the start", none, 0, 0, TargetBrush, {9, 9}, {0, 0}, StartBrush, {9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelEditor editor;
        c.setUp(editor);
        // Counted after the set-up, so that the rock painted there is not taken for part of the
        // move.
        const size_t steps = editor.UndoSteps();
        ASSERT_TRUE(editor.Paint(c.x, c.y, c.brush));
        EXPECT_EQ(editor.UndoSteps(), steps + 1);  // the move is one step
        // Find gives a single cell and could not show a second start, so the whole board is
        // counted. Each comparison adds 0 or 1.
        int starts = 0, nests = 0;
        for (int x = 0; x < 10; ++x) {
            for (int y = 0; y < 10; ++y) {
                starts += editor.BrushAt(x, y) == StartBrush;
                nests += editor.BrushAt(x, y) == TargetBrush;
            }
        }
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(nests, 1);
        EXPECT_EQ(editor.Find(StartBrush), c.start);
        EXPECT_EQ(editor.Find(TargetBrush), c.nest);
        EXPECT_EQ(editor.BrushAt(c.left.x, c.left.y), c.leftBehind);
    }
}

TEST(LevelEditorTest, APieceLiesOnlyWhereTheBirdCanPickItUp) {
    struct Case {
        const char* name;
        int brush;
        // One flag for both directions: a piece already there survives the brush exactly when a
        // new piece could be put on that brush.
        bool holds;
    };
    const Case cases[] = {
        {"grass", GrassBrush, true},      {"rock", RockBrush, true},    {"rock with a tree", TreeBrush, true},
        {"pad", PadBrush, true},          {"water", WaterBrush, false}, {"log", LogBrush, false},
        {"boulder", BoulderBrush, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Painted over a cell with an egg and one with an item, the brush keeps or takes off both.
        LevelEditor editor;
        ASSERT_TRUE(editor.PlaceEgg(4, 4, 2));
        ASSERT_TRUE(editor.PlaceItem(5, 5, Apple));
        // The result is left unchecked on purpose: in the grass case the cell is grass already and
        // Paint returns false, yet the piece must still be there.
        editor.Paint(4, 4, c.brush);
        editor.Paint(5, 5, c.brush);
        EXPECT_EQ(editor.EggAt(4, 4).has_value(), c.holds);
        EXPECT_EQ(editor.ItemAt(5, 5).has_value(), c.holds);
        // And a piece is put on such a cell, or refused there.
        editor.Paint(7, 7, c.brush);
        editor.Paint(7, 2, c.brush);
        // These cells never held a piece, so this asks only whether the ground takes one. On water
        // both calls return false, on a pad both return true.
        EXPECT_EQ(editor.PlaceEgg(7, 7, 1), c.holds);
        EXPECT_EQ(editor.PlaceItem(7, 2, Crown), c.holds);
    }
    // The start and the nest hold none, and painting the start over an egg takes the egg off.
    LevelEditor editor;
    EXPECT_FALSE(editor.PlaceEgg(0, 0, 0));
    EXPECT_FALSE(editor.PlaceItem(9, 9, SeedBag));
    ASSERT_TRUE(editor.PlaceEgg(3, 3, 0));
    ASSERT_TRUE(editor.Paint(3, 3, StartBrush));
    EXPECT_FALSE(editor.EggAt(3, 3).has_value());
}

TEST(LevelEditorTest, EggsGoBySlotAndItemsByKind) {
    LevelEditor editor;
    // An egg has one place: placing its slot again moves it.
    ASSERT_TRUE(editor.PlaceEgg(2, 2, 0));
    ASSERT_TRUE(editor.PlaceEgg(3, 2, 0));
    EXPECT_FALSE(editor.EggAt(2, 2).has_value());
    // EggAt gives the slot inside an optional, so 0 here means the egg of slot 0 and not an empty
    // cell.
    EXPECT_EQ(editor.EggAt(3, 2), 0);
    EXPECT_FALSE(editor.PlaceEgg(3, 2, 0));  // already there: no step
    EXPECT_FALSE(editor.PlaceEgg(4, 2, 4));  // only slots 0 to 3 play
    EXPECT_FALSE(editor.PlaceEgg(4, 2, -1));
    // One piece per cell: a second egg or an item takes the cell over.
    ASSERT_TRUE(editor.PlaceEgg(3, 2, 1));
    EXPECT_EQ(editor.EggAt(3, 2), 1);
    // The egg that was pushed out keeps its entry in the list and is only switched off, so the
    // slot can be placed again later.
    EXPECT_FALSE(editor.Level().eggData[0].active);
    ASSERT_TRUE(editor.PlaceItem(3, 2, SeedBag));
    EXPECT_FALSE(editor.EggAt(3, 2).has_value());
    // ItemAt gives the index of the entry in itemData, not the item's kind. Reading it without a
    // check relies on the PlaceItem asserted just above.
    const int entry = *editor.ItemAt(3, 2);
    // An item there changes kind in its own entry.
    ASSERT_TRUE(editor.PlaceItem(3, 2, Crown));
    // Changing the kind must reuse the entry. Taking a new one would use up one of the four and
    // upset the count below.
    EXPECT_EQ(editor.ItemAt(3, 2), entry);
    EXPECT_EQ(editor.Level().itemData[static_cast<size_t>(entry)].itemID, Crown);
    EXPECT_FALSE(editor.PlaceItem(3, 2, Crown));
    EXPECT_FALSE(editor.PlaceItem(4, 4, 3));  // no such kind
    // Four item entries: a fifth item is refused until one comes off.
    ASSERT_TRUE(editor.PlaceItem(4, 4, Apple));
    ASSERT_TRUE(editor.PlaceItem(5, 4, Apple));
    // With the crown at (3, 2) and the apples at (4, 4) and (5, 4), this is the fourth and last
    // entry.
    ASSERT_TRUE(editor.PlaceItem(6, 4, SeedBag));
    EXPECT_FALSE(editor.PlaceItem(7, 4, SeedBag));
    ASSERT_TRUE(editor.Apply({EditorToolKind::Remove, 0}, 5, 4));
    EXPECT_FALSE(editor.ItemAt(5, 4).has_value());
    // The entry freed at (5, 4) is taken again, which also shows that Apply reaches the same rules
    // as the direct calls.
    EXPECT_TRUE(editor.Apply({EditorToolKind::Item, SeedBag}, 7, 4));
    EXPECT_FALSE(editor.Apply({EditorToolKind::Remove, 0}, 8, 8));  // nothing to take off
    EXPECT_TRUE(CheckLevelForPlay(editor.Level()).empty());
}

TEST(LevelEditorTest, ARecordWithShortListsGetsTheEntriesThatPlay) {
    LevelData shortLists;
    // One egg entry and no item entries, fewer than the four of each that the editor works with.
    shortLists.eggData.resize(1);
    shortLists.itemData.clear();
    LevelEditor editor(shortLists);
    EXPECT_EQ(editor.Level().eggData.size(), 4u);
    EXPECT_EQ(editor.Level().itemData.size(), 4u);
    // Slot 3 is the last of the four, so this works only if the constructor filled the list up.
    EXPECT_TRUE(editor.PlaceEgg(2, 2, 3));
    EXPECT_TRUE(editor.PlaceItem(3, 3, Apple));
    EXPECT_TRUE(CheckLevelForPlay(editor.Level()).empty());
}

TEST(LevelEditorTest, SettingsAreHeldToWhatTheGameShowsAndPlays) {
    struct Case {
        const char* name;
        std::function<bool(LevelEditor&)> edit;
        std::function<bool(const LevelData&)> holds;
        // Judged on the value after it has been brought into range, not on the one passed in: a
        // request that ends at the present value is no edit.
        bool changes;
    };
    // The blank record faces 90, has a limit of 60 and has seeds. So 450 loses a full turn,
    // becomes 90 and changes nothing, while -90 becomes 270 and 10 drops to 0, which are both
    // changes.
    const Case cases[] = {
        {"a name", [](LevelEditor& e) { return e.SetName("Pond Hop"); },
         [](const LevelData& l) { return l.levelName == "Pond Hop"; }, true},
        {"the same name", [](LevelEditor& e) { return e.SetName("New Level"); },
         [](const LevelData& l) { return l.levelName == "New Level"; }, false},
        {"a long name is cut", [](LevelEditor& e) { return e.SetName(std::string(60, 'a')); },
         [](const LevelData& l) { return l.levelName == std::string(LevelEditor::MaxNameLength, 'a'); }, true},
        // Cut on a character boundary: 39 bytes and a two-byte character make 41.
        {"a cut never splits a character", [](LevelEditor& e) { return e.SetName(std::string(39, 'a') + "\xc3\xa9"); },
         [](const LevelData& l) { return l.levelName == std::string(39, 'a'); }, true},
        {"control characters and broken bytes are dropped",
         [](LevelEditor& e) {
             // The literal is split because a hex escape takes in every hex digit that follows:
             // written together, the c would become part of the escape. The newline and the byte
             // ff, which UTF-8 never uses, are dropped.
             return e.SetName(
                 "a\nb\xff"
                 "c");
         },
         [](const LevelData& l) { return l.levelName == "abc"; }, true},
        {"a time limit", [](LevelEditor& e) { return e.SetTimeLimit(45); },
         [](const LevelData& l) { return l.timeLimit == 45; }, true},
        {"a time limit too short", [](LevelEditor& e) { return e.SetTimeLimit(0); },
         [](const LevelData& l) { return l.timeLimit == LevelEditor::MinTimeLimit; }, true},
        {"a time limit too long", [](LevelEditor& e) { return e.SetTimeLimit(100000); },
         [](const LevelData& l) { return l.timeLimit == LevelEditor::MaxTimeLimit; }, true},
        {"the same time limit", [](LevelEditor& e) { return e.SetTimeLimit(60); },
         [](const LevelData& l) { return l.timeLimit == 60; }, false},
        {"no seeds", [](LevelEditor& e) { return e.SetHasSeeds(false); },
         [](const LevelData& l) { return !l.hasSeeds; }, true},
        {"seeds again", [](LevelEditor& e) { return e.SetHasSeeds(true); },
         [](const LevelData& l) { return l.hasSeeds; }, false},
        {"facing -y", [](LevelEditor& e) { return e.SetStartFacing(180); },
         [](const LevelData& l) { return l.startRot == 180; }, true},
        {"facing a full turn and more", [](LevelEditor& e) { return e.SetStartFacing(450); },
         [](const LevelData& l) { return l.startRot == 90; }, false},
        {"facing negative", [](LevelEditor& e) { return e.SetStartFacing(-90); },
         [](const LevelData& l) { return l.startRot == 270; }, true},
        {"facing between quarter turns", [](LevelEditor& e) { return e.SetStartFacing(10); },
         [](const LevelData& l) { return l.startRot == 0; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelEditor editor;
        EXPECT_EQ(c.edit(editor), c.changes);
        EXPECT_TRUE(c.holds(editor.Level()));
        EXPECT_EQ(editor.UndoSteps(), c.changes ? 1u : 0u);
        if (c.changes) {
            // One undo has to bring back the entire blank record, so a setting may not alter
            // anything that its step does not restore.
            ASSERT_TRUE(editor.Undo());
            EXPECT_EQ(editor.Level(), LevelData());
        }
    }
}

TEST(LevelEditorTest, UndoAndRedoWalkBackAndForthOverEveryKindOfEdit) {
    LevelEditor editor;
    // The order matters, as each edit must really change the board the earlier ones left. The nest
    // can go to (0, 0) because the start has moved away, the egg lies on the rock of the first
    // edit, and RemovePieces needs that egg.
    const std::vector<std::function<bool(LevelEditor&)>> edits = {
        [](LevelEditor& e) { return e.Paint(4, 4, RockBrush); },
        [](LevelEditor& e) { return e.Paint(5, 5, StartBrush); },
        [](LevelEditor& e) { return e.Paint(0, 0, TargetBrush); },
        [](LevelEditor& e) { return e.PlaceEgg(4, 4, 0); },
        [](LevelEditor& e) { return e.PlaceItem(6, 6, Crown); },
        [](LevelEditor& e) { return e.Paint(6, 6, WaterBrush); },  // takes the crown off too
        [](LevelEditor& e) { return e.RemovePieces(4, 4); },
        [](LevelEditor& e) { return e.SetName("Loop"); },
        [](LevelEditor& e) { return e.SetTimeLimit(90); },
        [](LevelEditor& e) { return e.SetHasSeeds(false); },
        [](LevelEditor& e) { return e.SetStartFacing(270); },
        [](LevelEditor& e) { return e.Clear(); },
    };
    // states[i] is the board after i edits, so 12 edits give 13 states, with the untouched board
    // at 0.
    std::vector<LevelData> states = {editor.Level()};
    for (size_t i = 0; i < edits.size(); ++i) {
        ASSERT_TRUE(edits[i](editor)) << "edit " << i;
        states.push_back(editor.Level());
    }
    EXPECT_EQ(editor.UndoSteps(), edits.size());
    // Walks from the last state down to 1 and compares with the one before it. Stopping at 0
    // matters, as the unsigned index would wrap round below it.
    for (size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(editor.Undo());
        EXPECT_EQ(editor.Level(), states[i - 1]) << "undo back to state " << i - 1;
    }
    EXPECT_FALSE(editor.Undo());
    for (size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(editor.Redo());
        EXPECT_EQ(editor.Level(), states[i]) << "redo to state " << i;
    }
    EXPECT_FALSE(editor.Redo());

    // A new edit after an undo forgets the steps that were undone; a refused one keeps them.
    ASSERT_TRUE(editor.Undo());
    // The two undos take back Clear and the facing, so the nest is at (0, 0) again. That is why
    // the rock painted there next is refused, and the two redo steps stay.
    ASSERT_TRUE(editor.Undo());
    EXPECT_FALSE(editor.Paint(0, 0, RockBrush));
    EXPECT_EQ(editor.RedoSteps(), 2u);
    ASSERT_TRUE(editor.Paint(3, 3, PadBrush));
    EXPECT_FALSE(editor.CanRedo());
    EXPECT_FALSE(editor.Redo());
}

TEST(LevelEditorTest, KeepsTheLastHistoryDepthStepsAndNoFewerThanAHundred) {
    static_assert(LevelEditor::HistoryDepth >= 100);
    LevelEditor editor;
    // Twenty more edits than the history holds, so the oldest twenty steps must fall out.
    const int edits = static_cast<int>(LevelEditor::HistoryDepth) + 20;
    std::vector<LevelData> states = {editor.Level()};
    // Rock, then grass again, over the inner cells: every paint is a change.
    for (int i = 0; i < edits; ++i) {
        // Goes through the 64 cells from (1, 1) to (8, 8), which keeps clear of the start and the
        // nest in the corners. Edit 0 puts rock on (1, 1), edit 63 on (8, 8), and edit 64 comes
        // back to (1, 1) with grass.
        const int cell = i % 64;
        const int brush = (i / 64) % 2 == 0 ? RockBrush : GrassBrush;
        ASSERT_TRUE(editor.Paint(1 + cell % 8, 1 + cell / 8, brush)) << "edit " << i;
        states.push_back(editor.Level());
    }
    EXPECT_EQ(editor.UndoSteps(), LevelEditor::HistoryDepth);
    for (size_t i = 0; i < LevelEditor::HistoryDepth; ++i) ASSERT_TRUE(editor.Undo());
    EXPECT_FALSE(editor.Undo());
    // The furthest state that can still be reached. With a depth of 100 there are 120 edits and
    // 121 states, so the index is 121 - 1 - 100 = 20, the board after the twenty forgotten edits.
    EXPECT_EQ(editor.Level(), states[states.size() - 1 - LevelEditor::HistoryDepth]);
    EXPECT_EQ(editor.RedoSteps(), LevelEditor::HistoryDepth);
    // The loop needs no body: Redo does the work and returns false once nothing is left to redo.
    while (editor.Redo()) {
    }
    EXPECT_EQ(editor.Level(), states.back());
}

}  // namespace
}  // namespace nb
