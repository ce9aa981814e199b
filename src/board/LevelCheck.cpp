// Level checks: every assumption the board makes about a record (a bad brush number or a short item
// list would break it), with the cell or entry that breaks it.
#include "board/LevelCheck.h"

#include <algorithm>

#include "board/BoardGrid.h"
#include "board/BrushTable.h"

namespace nb {
namespace {

// The eggs and items that take part in play; later entries are carried and ignored.
constexpr size_t PlayedEntries = 4;
// Coordinates, camera offsets and the start facing are mirrored by subtraction on a mirrored board;
// values this far out are no level's and could not be.
constexpr int32_t FarValue = 1'000'000;

struct Problem {
    std::string text;
    bool stopsPlay;
};

bool Far(int32_t value) {
    return value < -FarValue || value > FarValue;
}

std::string Cell(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string KnownBrushRange() {
    return "0 to " + std::to_string(Brushes().size() - 1);
}

std::string KnownItemRange() {
    return "0 to " + std::to_string(ItemTemplates().size() - 1);
}

struct CellPosition {
    int x;
    int y;
};

// Exactly one of a brush: none, or several (the one placed last, highest x then highest y, wins).
void CheckSingle(const std::vector<CellPosition>& found, std::string_view tag, int brush, std::string_view whenMissing,
                 bool missingStopsPlay, std::vector<Problem>& problems) {
    const std::string name = std::string(tag) + " tile (brush " + std::to_string(brush) + ")";
    if (found.empty()) {
        problems.push_back({"no " + name + ": " + std::string(whenMissing), missingStopsPlay});
        return;
    }
    if (found.size() == 1) return;
    std::string cells;
    for (size_t i = 0; i < found.size(); ++i) {
        cells += (i == 0 ? "" : i + 1 == found.size() ? " and " : ", ") + Cell(found[i].x, found[i].y);
    }
    problems.push_back({std::to_string(found.size()) + " " + std::string(tag) + " tiles (brush " +
                            std::to_string(brush) + ") at " + cells + ": a level needs exactly one; the last, " +
                            Cell(found.back().x, found.back().y) + ", would win",
                        false});
}

void CheckFar(int32_t value, const std::string& name, std::vector<Problem>& problems) {
    if (Far(value)) {
        problems.push_back({name + " is " + std::to_string(value) + ", outside -" + std::to_string(FarValue) + " to " +
                                std::to_string(FarValue),
                            true});
    }
}

std::vector<Problem> FindProblems(const LevelData& level) {
    std::vector<Problem> problems;
    const auto add = [&](std::string text, bool stopsPlay = true) { problems.push_back({std::move(text), stopsPlay}); };
    const TileGrid& grid = level.tileData;
    const bool sizeOk = grid.lengthX == BoardCells && grid.lengthY == BoardCells;
    if (!sizeOk) {
        add("tileData is " + std::to_string(grid.lengthX) + " x " + std::to_string(grid.lengthY) + ", expected " +
            std::to_string(BoardCells) + " x " + std::to_string(BoardCells));
    }

    // Only the cells the board reads, and only those the grid holds.
    const int width = std::clamp(grid.lengthX, 0, BoardCells);
    const int height = std::clamp(grid.lengthY, 0, BoardCells);
    std::vector<CellPosition> starts;
    std::vector<CellPosition> targets;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (!grid.Holds(x, y)) continue;
            const int32_t brush = grid.At(x, y);
            if (FindBrush(brush) == nullptr) {
                add("cell " + Cell(x, y) + " has brush " + std::to_string(brush) + ", which is not a known brush (" +
                    KnownBrushRange() + ")");
            } else if (brush == StartBrush) {
                starts.push_back({x, y});
            } else if (brush == TargetBrush) {
                targets.push_back({x, y});
            }
        }
    }
    CheckSingle(starts, TileTag::Start, StartBrush, "the bird would start at (4, 4)", true, problems);
    CheckSingle(targets, TileTag::Target, TargetBrush, "the level cannot be won", false, problems);
    CheckFar(level.camNudgeX, "camNudgeX", problems);
    CheckFar(level.startRot, "startRot", problems);

    // A level ends only when its last placed egg is delivered, so without one it cannot be won.
    bool eggInPlay = false;
    for (size_t i = 0; i < level.eggData.size(); ++i) {
        const EggData& egg = level.eggData[i];
        const std::string name = "egg " + std::to_string(i);
        if (Far(egg.x) || Far(egg.y)) {
            add(name + " is at " + Cell(egg.x, egg.y) + ", outside -" + std::to_string(FarValue) + " to " +
                std::to_string(FarValue));
            continue;
        }
        if (!egg.active) continue;
        if (i >= PlayedEntries) {
            add(name + " is active, but only eggs 0 to 3 take part in play");
        } else if (!OnBoard(egg.x, egg.y)) {
            add(name + " is active but at " + Cell(egg.x, egg.y) + ", off the 10 x 10 board");
        } else {
            eggInPlay = true;
        }
    }
    if (!eggInPlay) add("no active egg among eggs 0 to 3 on the board: the level cannot be won", false);

    if (level.itemData.size() < PlayedEntries) {
        add("itemData has " + std::to_string(level.itemData.size()) + " entries, the game needs at least " +
            std::to_string(PlayedEntries));
    }
    for (size_t i = 0; i < level.itemData.size(); ++i) {
        const ItemData& item = level.itemData[i];
        const std::string name = "item " + std::to_string(i);
        if (Far(item.x) || Far(item.y)) {
            add(name + " is at " + Cell(item.x, item.y) + ", outside -" + std::to_string(FarValue) + " to " +
                std::to_string(FarValue));
            continue;
        }
        if (i >= PlayedEntries) {
            if (item.active) add(name + " is active, but only items 0 to 3 take part in play");
            continue;
        }
        // The game makes an object for each of the first four entries, placed or not.
        if (FindItemTemplate(item.itemID) == nullptr) {
            add(name + " has itemID " + std::to_string(item.itemID) + ", which is not a known item template (" +
                KnownItemRange() + ")");
        }
        if (item.active && !OnBoard(item.x, item.y)) {
            add(name + " is active but at " + Cell(item.x, item.y) + ", off the 10 x 10 board");
        }
    }
    return problems;
}

std::vector<std::string> Texts(const std::vector<Problem>& problems, bool onlyThoseThatStopPlay) {
    std::vector<std::string> texts;
    for (const Problem& p : problems) {
        if (!onlyThoseThatStopPlay || p.stopsPlay) texts.push_back(p.text);
    }
    return texts;
}

}  // namespace

std::vector<std::string> CheckLevel(const LevelData& level) {
    return Texts(FindProblems(level), false);
}

std::vector<std::string> CheckLevelForPlay(const LevelData& level) {
    return Texts(FindProblems(level), true);
}

std::vector<std::string> LevelWarnings(const LevelData& level) {
    std::vector<std::string> warnings;
    if (level.hasSeeds) return warnings;
    for (size_t i = 0; i < std::min(level.itemData.size(), PlayedEntries); ++i) {
        const ItemData& item = level.itemData[i];
        const ItemTemplateInfo* kind = FindItemTemplate(item.itemID);
        // Every kind of item gives seeds: five, ten, or unlimited with the crown.
        if (!item.active || kind == nullptr || !OnBoard(item.x, item.y)) continue;
        warnings.push_back("item " + std::to_string(i) + " at " + Cell(item.x, item.y) + " gives seeds (" +
                           std::string(kind->description) +
                           ") on a level without seeds (hasSeeds false): its grass holds none, and the "
                           "seed counter shows only once the bird holds a seed");
    }
    return warnings;
}

}  // namespace nb
