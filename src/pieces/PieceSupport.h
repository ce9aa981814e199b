// Small helpers the board pieces share: finding the game controller from a piece's object, one-shot
// sounds on the effects source, cell positions in scene units and the live tags of cells.
#pragma once

#include <cmath>
#include <cstddef>
#include <string_view>

#include "board/BoardGrid.h"
#include "flow/GameManager.h"
#include "platform/core/Animator.h"
#include "platform/core/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace nb::pieces {

// The game controller of the scene. It sits on an object at the top of the scene, so the top level
// is searched first; the whole tree only when the scene was laid out otherwise.
inline GameManager* FindGameManager(const Component& piece) {
    const GameObject& root = piece.GetScene().Root();
    for (int i = 0; i < root.ChildCount(); ++i) {
        if (auto* gm = root.Child(i).GetComponent<GameManager>()) return gm;
    }
    return root.GetComponentInChildren<GameManager>();
}

// A one-shot clip on the game's effects source; silent when the scene wired none.
inline void PlaySound(const GameManager* gm, const AudioClip& clip, float volume) {
    if (gm != nullptr && gm->boomBox != nullptr) gm->boomBox->PlayOneShot(clip, volume);
}

// The scene position of a board cell: (x · spacing, 0, y · spacing).
inline Vec3 CellPosition(const GameManager& gm, int cellX, int cellY) {
    const float s = static_cast<float>(gm.spacing);
    return {static_cast<float>(cellX) * s, 0, static_cast<float>(cellY) * s};
}

// A cell on the board: both coordinates from 0 to below gridSize, never past the grids.
inline bool OnGrid(const GameManager& gm, int cellX, int cellY) {
    const int size = gm.gridSize < BoardCells ? gm.gridSize : BoardCells;
    return cellX >= 0 && cellY >= 0 && cellX < size && cellY < size;
}

template <class T>
T& At(BoardGrid<T>& grid, int cellX, int cellY) {
    return grid[static_cast<size_t>(cellX)][static_cast<size_t>(cellY)];
}

// The live tag of a cell, or "" off the board.
inline std::string_view TagAt(const GameManager& gm, int cellX, int cellY) {
    if (!OnGrid(gm, cellX, cellY)) return {};
    return gm.LiveTag(cellX, cellY);
}

// The cell change one step along a facing (a yaw in degrees, rounded to the nearest quarter turn):
// 0 faces +y, 90 +x, 180 −y, 270 −x.
struct CellStep {
    int dx = 0, dy = 0;
};
inline CellStep StepOfFacing(float yaw) {
    const int quarter = static_cast<int>(std::lround(Repeat360(yaw) / 90.0f)) % 4;
    switch (quarter) {
        case 0:
            return {0, 1};
        case 1:
            return {1, 0};
        case 2:
            return {0, -1};
        default:
            return {-1, 0};
    }
}

}  // namespace nb::pieces
