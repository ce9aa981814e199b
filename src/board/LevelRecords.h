// The level record: the 10 x 10 brush grid, the eggs, the items, the camera framing and the bird's
// start facing. Every level that is played comes from a level file holding one of these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nb {

class Random;

// A nullable string, as the record format carries it.
using RecordString = std::optional<std::string>;

struct EggData {
    int32_t matID = 0;
    int32_t x = 0;
    int32_t y = 0;
    bool active = false;
    bool operator==(const EggData&) const = default;
};

struct ItemData {
    RecordString itemName;
    RecordString itemDescription;
    int32_t itemID = 0;
    int32_t x = 0;
    int32_t y = 0;
    bool found = false;
    bool active = false;
    bool operator==(const ItemData&) const = default;
};

// A rectangular grid of brush numbers indexed [x, y]; in the file the second index runs fastest.
struct TileGrid {
    int32_t lengthX = 0;
    int32_t lengthY = 0;
    std::vector<int32_t> cells;  // cells[x * lengthY + y]

    TileGrid() = default;
    TileGrid(int32_t lx, int32_t ly)
        : lengthX(lx), lengthY(ly), cells(static_cast<size_t>(lx) * static_cast<size_t>(ly), 0) {}
    // A cell the grid holds (see Holds).
    int32_t& At(int x, int y) { return cells[Index(x, y)]; }
    int32_t At(int x, int y) const { return cells[Index(x, y)]; }
    // Whether the grid holds a cell: inside both lengths, and among the cells a short record carries.
    bool Holds(int x, int y) const {
        return x >= 0 && y >= 0 && x < lengthX && y < lengthY && Index(x, y) < cells.size();
    }
    // The brush of a cell, or `outside` for a cell the grid does not hold.
    int32_t BrushOr(int x, int y, int32_t outside) const { return Holds(x, y) ? At(x, y) : outside; }
    bool operator==(const TileGrid&) const = default;

private:
    size_t Index(int x, int y) const {
        return static_cast<size_t>(x) * static_cast<size_t>(lengthY) + static_cast<size_t>(y);
    }
};

class LevelData {
public:
    RecordString author;
    RecordString levelName;
    RecordString fileName;
    int32_t timeLimit = 0;
    int32_t floorMatID = 0;
    int32_t skinID = 0;
    int32_t cameraZoom = 0;
    int32_t camRotation = 0;
    int32_t camNudgeX = 0;
    int32_t camNudgeZ = 0;
    int32_t startRot = 0;
    std::vector<EggData> eggData;
    std::vector<ItemData> itemData;
    bool hasSeeds = false;
    TileGrid tileData;

    // A blank level: grass inside a moat, the start at (0, 0), the nest at (9, 9).
    LevelData();
    // A random level; `rnd` is not consulted, so false also gives a random level.
    LevelData(bool rnd, Random& random);

    void FillTileArray(int brushNumber);
    void FillTileArrayRND(Random& random);
    void CreateMoat();

    bool operator==(const LevelData&) const = default;

    // A record with every member empty or zero: what a reader fills in.
    static LevelData Empty();

private:
    struct EmptyTag {};
    explicit LevelData(EmptyTag) {}
};

}  // namespace nb
