// The editor's model: every edit runs on a copy of the record, and a copy that differs from the
// level becomes a step of the history, so undo and redo cover every kind of edit alike.
#include "editor/LevelEditor.h"

#include <algorithm>
#include <utility>

#include "board/BoardGrid.h"
#include "board/BrushTable.h"
#include "platform/core/Utf8.h"

namespace nb {
namespace {

// Keeps the level being edited and two stacks of whole levels, one to go back and one to go
// forward. A tool or setting first checks its input against the current level, then hands Edit a
// function that alters a copy; false means that nothing changed, whether the input was refused or
// the result was equal. The queries read the current level only, and the placing methods use them
// to decide what a cell may take.
constexpr int QuarterTurn = 90;
constexpr int FullTurn = 360;

// Tests both the board and the record's own grid, which may be smaller. Callers rely on it before
// they index tileData.
bool ValidCell(const LevelData& level, int x, int y) {
    return OnBoard(x, y) && x < level.tileData.lengthX && y < level.tileData.lengthY;
}

// A record from elsewhere may carry fewer entries than the game plays; placing needs all of them.
void EnsureSlots(LevelData& level) {
    // Entries already there stay as they are, and a longer list is not cut. With two eggs present,
    // the next gets matID 2 and cell (3, 3), inactive.
    for (size_t i = level.eggData.size(); i < static_cast<size_t>(LevelEditor::EggSlots); ++i) {
        const int slot = static_cast<int>(i);
        level.eggData.push_back(EggData{.matID = slot, .x = slot + 1, .y = slot + 1, .active = false});
    }
    if (level.itemData.size() < static_cast<size_t>(LevelEditor::ItemSlots)) {
        ItemData item;
        item.itemName = "item";
        level.itemData.resize(static_cast<size_t>(LevelEditor::ItemSlots), item);
    }
}

// Pieces are switched off, not erased, so the other entries keep their index, which is what an
// egg's slot number refers to.
void TakePiecesOff(LevelData& level, int x, int y) {
    for (EggData& egg : level.eggData) {
        if (egg.active && egg.x == x && egg.y == y) egg.active = false;
    }
    for (ItemData& item : level.itemData) {
        if (item.active && item.x == x && item.y == y) item.active = false;
    }
}

// The name as the level select can show it: no control characters, no broken character at the cut.
std::string CleanName(std::string_view name) {
    std::string clean;
    size_t i = 0;
    while (i < name.size()) {
        const size_t length = Utf8SequenceAt(name, i);
        if (length == 0) {
            ++i;
            continue;
        }
        // The limit counts bytes, not characters. The first character that does not fit ends the
        // name, so a shorter one after it cannot slip in.
        if (clean.size() + length > LevelEditor::MaxNameLength) break;
        const unsigned char first = static_cast<unsigned char>(name[i]);
        if (length > 1 || (first >= 0x20 && first != 0x7f)) clean.append(name.substr(i, length));
        i += length;
    }
    return clean;
}

}  // namespace

LevelEditor::LevelEditor() : LevelEditor(LevelData()) {}

// The missing entries are filled in before any edit, so this never shows up as a step to undo.
LevelEditor::LevelEditor(LevelData start) : level(std::move(start)) {
    EnsureSlots(level);
}

// The change must write only to the copy it is given; the current level stays intact until the
// comparison. An edit without effect returns before the stacks are touched, so it does not cost
// the player the redo steps. A real one clears them, as they led on from a state that has now been
// left.
template <class Change>
bool LevelEditor::Edit(const Change& change) {
    LevelData next = level;
    change(next);
    if (next == level) return false;
    undo.push_back(std::exchange(level, std::move(next)));
    if (undo.size() > HistoryDepth) undo.pop_front();
    redo.clear();
    return true;
}

bool LevelEditor::Paint(int x, int y, int brush) {
    if (!ValidCell(level, x, y) || FindBrush(brush) == nullptr) return false;
    const int old = level.tileData.At(x, y);
    if (old == brush) return false;
    const bool moves = brush == StartBrush || brush == TargetBrush;
    // Start and target can be moved but not painted over, so an ordinary brush cannot remove them
    // from the level.
    if (!moves && (old == StartBrush || old == TargetBrush)) return false;
    // Looked up before the edit, while the old cell still holds the brush. It cannot be (x, y)
    // itself, as a cell that already has this brush was turned away above.
    const std::optional<EditorCell> from = moves ? Find(brush) : std::nullopt;
    return Edit([&](LevelData& next) {
        next.tileData.At(x, y) = brush;
        if (from) {
            // The cell left behind takes what the new one had: painting the start on the nest swaps them.
            next.tileData.At(from->x, from->y) = old;
            if (!HoldsPieces(old)) TakePiecesOff(next, from->x, from->y);
        }
        // Pieces go in the same step as the ground under them, so one undo brings back both.
        if (!HoldsPieces(brush)) TakePiecesOff(next, x, y);
    });
}

// An egg belongs to its slot, so placing one that is already on the board moves it. Whatever else
// stood on the cell is switched off, which leaves the cell with the new egg alone.
bool LevelEditor::PlaceEgg(int x, int y, int slot) {
    if (!ValidCell(level, x, y) || slot < 0 || slot >= EggSlots || !HoldsPieces(BrushAt(x, y))) return false;
    return Edit([&](LevelData& next) {
        for (ItemData& item : next.itemData) {
            if (item.active && item.x == x && item.y == y) item.active = false;
        }
        for (size_t i = 0; i < next.eggData.size(); ++i) {
            EggData& egg = next.eggData[i];
            if (static_cast<int>(i) != slot && egg.active && egg.x == x && egg.y == y) egg.active = false;
        }
        EggData& egg = next.eggData[static_cast<size_t>(slot)];
        egg.x = x;
        egg.y = y;
        egg.active = true;
    });
}

bool LevelEditor::PlaceItem(int x, int y, int itemID) {
    if (!ValidCell(level, x, y) || FindItemTemplate(itemID) == nullptr || !HoldsPieces(BrushAt(x, y))) return false;
    // An item already on this cell is replaced in its own entry, which works even when all entries
    // are in use. Otherwise the first inactive entry is taken: with 0 and 2 active, that is 1.
    // With none free the placing is refused.
    std::optional<int> entry = ItemAt(x, y);
    if (!entry) {
        for (int i = 0; i < ItemSlots; ++i) {
            if (!level.itemData[static_cast<size_t>(i)].active) {
                entry = i;
                break;
            }
        }
    }
    if (!entry) return false;
    return Edit([&](LevelData& next) {
        for (EggData& egg : next.eggData) {
            if (egg.active && egg.x == x && egg.y == y) egg.active = false;
        }
        ItemData& item = next.itemData[static_cast<size_t>(*entry)];
        item.itemID = itemID;
        item.x = x;
        item.y = y;
        item.active = true;
    });
}

bool LevelEditor::RemovePieces(int x, int y) {
    if (!ValidCell(level, x, y)) return false;
    return Edit([&](LevelData& next) { TakePiecesOff(next, x, y); });
}

bool LevelEditor::Apply(const EditorTool& tool, int x, int y) {
    switch (tool.kind) {
        case EditorToolKind::Brush:
            return Paint(x, y, tool.value);
        case EditorToolKind::Egg:
            return PlaceEgg(x, y, tool.value);
        case EditorToolKind::Item:
            return PlaceItem(x, y, tool.value);
        case EditorToolKind::Remove:
            return RemovePieces(x, y);
    }
    return false;
}

bool LevelEditor::SetName(std::string_view name) {
    const std::string clean = CleanName(name);
    return Edit([&](LevelData& next) { next.levelName = clean; });
}

// Plays the typed text in order, each '\b' deleting the last character so far: "AB" with "C\bD"
// typed gives "ABD". Text is cut to the length limit before the next '\b' acts. Only the new name
// is returned; SetName puts it into the level.
std::string LevelEditor::TypeInto(std::string_view name, std::string_view typed) {
    std::string result = CleanName(name);
    size_t start = 0;
    // The test is <= so that text ending in '\b' gets one more, empty round, which leaves through
    // the break.
    while (start <= typed.size()) {
        const size_t end = std::min(typed.find('\b', start), typed.size());
        if (end > start) result = CleanName(result + std::string(typed.substr(start, end - start)));
        if (end == typed.size()) break;
        // A clean name is whole UTF-8: its last character starts at the last byte that is no
        // continuation byte (10xxxxxx).
        while (!result.empty() && (static_cast<unsigned char>(result.back()) & 0xc0) == 0x80) result.pop_back();
        if (!result.empty()) result.pop_back();
        start = end + 1;
    }
    return result;
}

bool LevelEditor::SetTimeLimit(int seconds) {
    const int limited = seconds < MinTimeLimit ? MinTimeLimit : seconds > MaxTimeLimit ? MaxTimeLimit : seconds;
    return Edit([&](LevelData& next) { next.timeLimit = limited; });
}

bool LevelEditor::SetHasSeeds(bool seeds) {
    return Edit([&](LevelData& next) { next.hasSeeds = seeds; });
}

bool LevelEditor::SetStartFacing(int degrees) {
    // To the nearest quarter turn, then within one full turn (negative angles too).
    const int turns = (degrees >= 0 ? degrees + QuarterTurn / 2 : degrees - QuarterTurn / 2 + 1) / QuarterTurn;
    // The remainder of a negative number is negative in C++, hence the added full turn. For -100
    // the division gives -144 / 90 = -1, so -90, and then 270. Halves round upward on both sides
    // of zero: 45 becomes 90, while -45 and 315 both become 0.
    const int facing = ((turns * QuarterTurn) % FullTurn + FullTurn) % FullTurn;
    return Edit([&](LevelData& next) { next.startRot = facing; });
}

bool LevelEditor::Clear() {
    return Edit([](LevelData& next) { next = LevelData(); });
}

bool LevelEditor::Undo() {
    if (undo.empty()) return false;
    // Each undo or redo moves one level from one stack to the other, so their total stays within
    // the depth Edit enforces and needs no trimming here.
    redo.push_back(std::exchange(level, std::move(undo.back())));
    undo.pop_back();
    return true;
}

bool LevelEditor::Redo() {
    if (redo.empty()) return false;
    undo.push_back(std::exchange(level, std::move(redo.back())));
    redo.pop_back();
    return true;
}

int LevelEditor::BrushAt(int x, int y) const {
    return ValidCell(level, x, y) ? level.tileData.At(x, y) : WaterBrush;
}

std::optional<int> LevelEditor::EggAt(int x, int y) const {
    for (size_t i = 0; i < level.eggData.size() && i < static_cast<size_t>(EggSlots); ++i) {
        const EggData& egg = level.eggData[i];
        if (egg.active && egg.x == x && egg.y == y) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::optional<int> LevelEditor::ItemAt(int x, int y) const {
    for (size_t i = 0; i < level.itemData.size() && i < static_cast<size_t>(ItemSlots); ++i) {
        const ItemData& item = level.itemData[i];
        if (item.active && item.x == x && item.y == y) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::optional<EditorCell> LevelEditor::Find(int brush) const {
    // The last one placed (highest x, then highest y) is the one the board uses.
    std::optional<EditorCell> found;
    // The loop order matters, as each match overwrites the one before: of (2, 5) and (3, 1), the
    // second is returned.
    for (int x = 0; x < BoardCells; ++x) {
        for (int y = 0; y < BoardCells; ++y) {
            if (ValidCell(level, x, y) && level.tileData.At(x, y) == brush) found = EditorCell{x, y};
        }
    }
    return found;
}

// Decided by the brush's tag, so all brushes that share a tag behave alike. An unknown brush holds
// nothing.
bool LevelEditor::HoldsPieces(int brush) {
    const BrushInfo* info = FindBrush(brush);
    if (info == nullptr) return false;
    return info->tag == TileTag::Grass || info->tag == TileTag::Rock || info->tag == TileTag::Pad;
}

}  // namespace nb
