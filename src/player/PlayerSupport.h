// Small helpers the bird's files share: its sounds on the effects source, its haptic pulses, cell
// positions in scene units and the bridge tags.
#pragma once

#include <string_view>

#include "board/BrushTable.h"
#include "flow/GameManager.h"
#include "platform/core/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Haptics.h"
#include "platform/core/Math.h"
#include "platform/core/Platform.h"

namespace nb::player {

// A one-shot clip on the game's effects source; silent when the scene wired none.
inline void PlaySound(const GameManager& gm, const AudioClip& clip, float volume) {
    if (gm.boomBox != nullptr) gm.boomBox->PlayOneShot(clip, volume);
}

inline void Pulse(const Component& c, HapticKind kind) {
    c.GetPlatform().haptics.Pulse(kind);
}

// The scene position of a board cell: (x · spacing, 0, y · spacing).
inline Vec3 CellPosition(const GameManager& gm, int cellX, int cellY) {
    const float s = static_cast<float>(gm.spacing);
    return {static_cast<float>(cellX) * s, 0, static_cast<float>(cellY) * s};
}

inline bool IsBridge(std::string_view tag) {
    return tag == TileTag::LogX || tag == TileTag::LogY;
}

// A cell on the board: both coordinates from 0 to below gridSize. The grids hold BoardCells per side,
// so a larger gridSize never lets a rule index past them.
inline bool OnGrid(const GameManager& gm, int cellX, int cellY) {
    const int size = gm.gridSize < BoardCells ? gm.gridSize : BoardCells;
    return cellX >= 0 && cellY >= 0 && cellX < size && cellY < size;
}

// The live tag of a cell, or "" off the board.
inline std::string_view TagAt(const GameManager& gm, int cellX, int cellY) {
    if (!OnGrid(gm, cellX, cellY)) return {};
    return gm.LiveTag(cellX, cellY);
}

}  // namespace nb::player
