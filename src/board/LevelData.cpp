// The level record's own constructors: the blank level an editor starts from, the random level made
// from noise, and the fills they share. Fills touch cells 0 to 9 only, and only those the grid holds.
#include "board/LevelRecords.h"

#include "board/BoardGrid.h"
#include "board/BrushTable.h"
#include "platform/core/Random.h"

namespace nb {
namespace {

// The fills always address the 10 x 10 board (BoardCells), whatever the grid was made with.
void SetCell(TileGrid& grid, int x, int y, int brush) {
    if (grid.Holds(x, y)) grid.At(x, y) = brush;
}

// The members a blank and a random level share; the caller sets the rest.
void SetCommonDefaults(LevelData& level, int eggCount, const char* itemName) {
    level.author = "Brindel";
    level.timeLimit = 60;
    level.floorMatID = 0;
    level.skinID = 0;
    level.cameraZoom = 70;
    level.camRotation = 0;
    level.camNudgeX = 80;
    level.camNudgeZ = 80;
    level.startRot = 90;
    level.hasSeeds = true;
    level.tileData = TileGrid(BoardCells, BoardCells);
    // Unplaced eggs lie on the diagonal, one cell further per entry.
    level.eggData.resize(static_cast<size_t>(eggCount));
    for (int i = 0; i < eggCount; ++i) {
        level.eggData[static_cast<size_t>(i)] = EggData{.matID = i, .x = i + 1, .y = i + 1, .active = false};
    }
    level.itemData.assign(4, ItemData{});
    for (ItemData& item : level.itemData) {
        item.itemName = itemName;
    }
}

}  // namespace

LevelData::LevelData() {
    SetCommonDefaults(*this, 4, "item");
    levelName = "New Level";
    fileName = "Filename";
    FillTileArray(GrassBrush);
}

LevelData::LevelData(bool, Random& random) {
    SetCommonDefaults(*this, 8, "Item");
    levelName = "RND Level";
    fileName = "RND_filename";
    FillTileArrayRND(random);
}

void LevelData::FillTileArray(int brushNumber) {
    for (int x = 0; x < BoardCells; ++x) {
        for (int y = 0; y < BoardCells; ++y) {
            SetCell(tileData, x, y, brushNumber);
        }
    }
    CreateMoat();
}

void LevelData::FillTileArrayRND(Random& random) {
    const float ox = random.Range(0.0f, 999.0f);
    const float oy = random.Range(0.0f, 999.0f);
    for (int x = 0; x < BoardCells; ++x) {
        for (int y = 0; y < BoardCells; ++y) {
            const float n = PerlinNoise(ox + 2.0f * static_cast<float>(x), oy + 2.0f * static_cast<float>(y));
            SetCell(tileData, x, y, n < 0.5f ? WaterBrush : GrassBrush);
        }
    }
    CreateMoat();
}

void LevelData::CreateMoat() {
    const int last = BoardCells - 1;
    for (int k = 0; k < BoardCells; ++k) {
        SetCell(tileData, k, 0, WaterBrush);
        SetCell(tileData, k, last, WaterBrush);
        SetCell(tileData, 0, k, WaterBrush);
        SetCell(tileData, last, k, WaterBrush);
    }
    SetCell(tileData, 0, 0, StartBrush);
    SetCell(tileData, last, last, TargetBrush);
}

LevelData LevelData::Empty() {
    return LevelData(EmptyTag{});
}

}  // namespace nb
