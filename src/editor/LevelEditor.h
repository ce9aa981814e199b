// The level editor's model: one level record edited with the brush table, eggs by slot and items by
// kind, every edit an undoable step. It keeps the board one that the game can build: one start and
// one nest, and pieces only on cells where the bird can pick them up.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "board/LevelRecords.h"

namespace nb {

// What a tap or the cursor's A puts on a cell.
enum class EditorToolKind { Brush, Egg, Item, Remove };

struct EditorTool {
    EditorToolKind kind = EditorToolKind::Brush;
    int value = 0;  // the brush number, the egg slot (0 to 3) or the itemID; unused by Remove
    bool operator==(const EditorTool&) const = default;
};

struct EditorCell {
    int x = 0;
    int y = 0;
    bool operator==(const EditorCell&) const = default;
};

class LevelEditor {
public:
    // Steps kept for undo; older ones are forgotten first.
    static constexpr size_t HistoryDepth = 128;
    static constexpr int EggSlots = 4;
    static constexpr int ItemSlots = 4;
    static constexpr int MinTimeLimit = 10;
    static constexpr int MaxTimeLimit = 600;
    static constexpr size_t MaxNameLength = 40;

    // Starts from a blank board.
    LevelEditor();
    // Starts from a record of one's own (a saved level, say); the history is empty.
    explicit LevelEditor(LevelData level);

    const LevelData& Level() const { return level; }

    // Each edit returns whether it changed the level; an edit that changes nothing, or that is
    // refused, is no step of the history.
    //
    // Paints a brush. Painting the start or the nest moves it: the cell it leaves takes the brush
    // that the painted cell had, so the board keeps exactly one of each. The start and the nest are
    // never painted over; water, a log or a boulder on a cell takes off the egg or item there, since
    // the bird could never pick it up.
    bool Paint(int x, int y, int brush);
    // Puts egg `slot` on the cell (moving it from wherever it lay), in place of an item there.
    bool PlaceEgg(int x, int y, int slot);
    // Puts an item of that kind on the cell, in place of an egg there, or changes the kind of the item
    // already there; refused when all four item entries are on the board.
    bool PlaceItem(int x, int y, int itemID);
    // Takes the egg and the item off the cell.
    bool RemovePieces(int x, int y);
    bool Apply(const EditorTool& tool, int x, int y);

    // The settings. The name is cut to MaxNameLength bytes (on a character boundary), the time limit
    // held within MinTimeLimit to MaxTimeLimit, the facing turned to the nearest quarter turn.
    bool SetName(std::string_view name);
    // A name as it is typed: `typed` added to `name` by the same rules, a '\b' in it taking off the
    // last whole character. The level is not touched: SetName keeps the typed name as one step.
    static std::string TypeInto(std::string_view name, std::string_view typed);
    bool SetTimeLimit(int seconds);
    bool SetHasSeeds(bool seeds);
    bool SetStartFacing(int degrees);
    // The whole board back to the blank level, as one step.
    bool Clear();

    bool Undo();
    bool Redo();
    bool CanUndo() const { return !undo.empty(); }
    bool CanRedo() const { return !redo.empty(); }
    size_t UndoSteps() const { return undo.size(); }
    size_t RedoSteps() const { return redo.size(); }

    // What stands on a cell.
    int BrushAt(int x, int y) const;
    // The slot of the placed egg on the cell, if any.
    std::optional<int> EggAt(int x, int y) const;
    // The entry of the placed item on the cell, if any.
    std::optional<int> ItemAt(int x, int y) const;
    std::optional<EditorCell> Find(int brush) const;
    // Whether a brush lets an egg or item lie on its cell.
    static bool HoldsPieces(int brush);

private:
    LevelData level;
    std::deque<LevelData> undo;
    std::deque<LevelData> redo;

    // Runs the change on a copy; a copy that differs becomes the level and the old one a step.
    template <class Change>
    bool Edit(const Change& change);
};

}  // namespace nb
