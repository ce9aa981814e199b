// Board construction: the level record becomes one tile object per cell under the board's node, the
// board's grids (tiles, tags, grass) and the registries every other rule reads (logs, boulders, start
// and target), the camera's framing and the try counter; and the mirror rules of a flipped board.
#include <string>

#include "board/BrushTable.h"
#include "flow/BoardFraming.h"
#include "flow/GameManager.h"
#include "persistence/EditorManager.h"
#include "pieces/BoulderBehaviour.h"
#include "pieces/BoulderManager.h"
#include "pieces/ItemManager.h"
#include "pieces/LogBehaviour.h"
#include "pieces/PadBehaviour.h"
#include "pieces/TileBehaviour.h"
#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Renderer.h"
#include "platform/core/Scene.h"
#include "platform/core/Ui.h"
#include "player/PlayerController.h"

namespace nb {

namespace {

// "tile_" + x + "_" + y, each with at least two digits: tile_03_07.
std::string TileName(int x, int y) {
    std::string name = "tile_00_00";
    name[5] = static_cast<char>('0' + x / 10);
    name[6] = static_cast<char>('0' + x % 10);
    name[8] = static_cast<char>('0' + y / 10);
    name[9] = static_cast<char>('0' + y % 10);
    return name;
}

void SetShown(Text* label, bool shown) {
    if (label == nullptr) return;
    label->SetEnabled(shown);
    label->Object().SetActive(shown);
}

}  // namespace

void GameManager::BuildLevel() {
    DestroyOldLevel();
    if (mainCamera != nullptr) mainCamera->orthographicSize = static_cast<float>(levelData.cameraZoom);
    ResetCameraRotation();
    if (ed != nullptr && ed->floorRndr != nullptr && levelData.floorMatID >= 0 &&
        static_cast<size_t>(levelData.floorMatID) < ed->floorMaterials.size()) {
        ed->floorRndr->material = ed->floorMaterials[static_cast<size_t>(levelData.floorMatID)];
    }
    if (camHandle != nullptr) {
        const int cx = playerData.flipX ? 160 - levelData.camNudgeX : levelData.camNudgeX;
        camHandle->SetLocalPosition({static_cast<float>(cx), 0, static_cast<float>(levelData.camNudgeZ)});
    }
    PopulateTileArray();
    // ResetCameraRotation has put the holder at its resting yaw.
    FrameBoardForScreens(*this, camHandle != nullptr ? camHandle->LocalEulerAngles().y : 0);
    if (im != nullptr) im->CreateItems();

    const LevelInfo* const stored = CurrentLevelInfo();
    const int storedTries = stored != nullptr ? stored->tries : 0;
    postResetDelay = false;
    tries = storedTries != 0 ? storedTries : 1;
    ResetLevel();
    if (inGame) ShowLevelName();
}

void GameManager::DestroyOldLevel() {
    if (gridHandle == nullptr) return;
    for (int i = 0; i < gridHandle->ChildCount(); ++i) {
        GameObject& child = gridHandle->Child(i);
        if (child.IsDestroyed()) continue;
        // Destroying switches the piece's animation controllers off at once, so that an old piece's
        // events (a pad's dip drowning the bird, a sinking boulder writing water onto a new tile)
        // never act on the new board while the removal waits for the end of the frame.
        child.Destroy();
    }
}

void GameManager::PopulateTileArray() {
    startTileFound = false;
    if (bm != nullptr) bm->ClearBoulderList();
    board.ClearTiles();
    // The old board's logs and nest controller go with their objects; the registries hold only this
    // board's. (The target cell itself is kept: a board without a nest still makes no ripple there.)
    logBe.clear();
    targetAnimator = nullptr;
    bonusSeeds = 0;

    const int side = board.Side();
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            const int x = playerData.flipX ? 9 - i : i;
            // A cell outside the record's grid is open water, so that a short or narrow grid still
            // gives a whole board.
            PlaceTile(x, j, levelData.tileData.BrushOr(i, j, WaterBrush));
        }
    }

    if (!startTileFound && pc != nullptr) {
        pc->SetStart(4, 4);
    }
    if (bonusSeeds >= 1) {
        percentStep = 100.0f / static_cast<float>(bonusSeeds);
        SetShown(percentTMP, true);
    } else {
        SetShown(percentTMP, false);
    }
    if (bm != nullptr) bm->ChangeTagsUnderBoulders();
}

void GameManager::PlaceTile(int x, int y, int brush) {
    if (ed == nullptr || gridHandle == nullptr || ed->tileTemplates.empty() || !OnBoard(x, y)) return;
    // A brush the scene has no template for is open water.
    const bool known = brush >= 0 && static_cast<size_t>(brush) < ed->tileTemplates.size();
    const Template& tileTemplate = ed->tileTemplates[static_cast<size_t>(known ? brush : WaterBrush)];

    Vec3 position = board.CellPosition(x, y);
    position.y = gridHandle->LocalPosition().y;
    GameObject& tile = GetScene().Instantiate(tileTemplate, *gridHandle, position, {});
    const TileKind kind = KindOfTag(tileTemplate.tag);
    board.tiles.At(x, y) = &tile;
    board.tagMap.At(x, y) = kind;

    tile.name = TileName(x, y);

    if (kind == TileKind::Pad) {
        if (auto* pad = tile.GetComponent<PadBehaviour>()) {
            pad->x = x;
            pad->y = y;
        }
    } else if (kind == TileKind::Grass) {
        ++bonusSeeds;
        if (auto* grass = tile.GetComponent<TileBehaviour>()) {
            board.tileBe.At(x, y) = grass;
            grass->x = x;
            grass->y = y;
        }
    } else if (kind == TileKind::Target) {
        targetX = x;
        targetY = y;
        targetAnimator = tile.GetComponent<Animator>();
    } else if (kind == TileKind::Log) {
        if (auto* log = tile.GetComponent<LogBehaviour>()) {
            log->x = x;
            log->y = y;
            log->animator = tile.GetComponent<Animator>();
            logBe.push_back(log);
        }
    } else if (kind == TileKind::Start) {
        if (pc != nullptr) pc->SetStart(x, y);
        startTileFound = true;
    } else if (kind == TileKind::Boulder) {
        if (tile.ChildCount() > 1) tile.Child(1).SetActive(false);
        if (bm != nullptr && bm->boulderModel != nullptr) {
            GameObject& boulder = GetScene().Instantiate(*bm->boulderModel, *gridHandle, position, {});
            if (auto* be = boulder.GetComponent<BoulderBehaviour>()) {
                be->x = be->startX = x;
                be->y = be->startY = y;
                be->oldTag = TileKind::Rock;
                be->boulderGO = &boulder;
                bm->boulderBeList.push_back(be);
            }
        }
    }
}

int GameManager::FlipX(int x) const {
    return playerData.flipX ? 9 - x : x;
}

int GameManager::FlipBirdX(int x) const {
    return playerData.flipX ? 360 - x : x;
}

int GameManager::flipCameraX(int x) const {
    return playerData.flipX ? 160 - x : x;
}

const std::string& GameManager::LiveTag(int x, int y) const {
    return board.LiveTag(x, y);
}

void GameManager::SetTileTag(int x, int y, TileKind kind) {
    board.SetTileTag(x, y, kind);
}

}  // namespace nb
