// The running sinkings of grass tiles, and the reset that raises every tile, restores every tag and
// stands every log up again.
#include <array>
#include <cstddef>

#include "board/BoardGrid.h"
#include "flow/GameManager.h"
#include "pieces/LogBehaviour.h"
#include "pieces/TileBehaviour.h"
#include "platform/core/GameObject.h"
#include "player/PlayerController.h"

namespace nb {

void GameManager::StartSinkTile() {
    if (pc == nullptr || !OnBoard(pc->x, pc->y)) return;
    TileBehaviour* tile = board.tileBe.At(pc->x, pc->y);
    if (tile == nullptr) return;
    sinkers.push_back(StartSequence(tile->SinkTile()));
}

void GameManager::StopSinking() {
    for (SequenceHandle& sinking : sinkers) sinking.Stop();
    sinkers.clear();
}

void GameManager::ResetSunkenTiles() {
    const bool seeded = levelData.hasSeeds;
    for (int i = 0; i < BoardCells; ++i) {
        for (int j = 0; j < BoardCells; ++j) {
            GameObject* tile = board.tiles.At(i, j);
            if (tile == nullptr) continue;
            SetTileTag(i, j, board.tagMap.At(i, j));

            if (TileBehaviour* grass = board.tileBe.At(i, j)) grass->ResetForAttempt(seeded);
        }
    }
    if (!infiniteSeeds && pc != nullptr) pc->SetSeeds(0);
}

void GameManager::ResetLogs() {
    // The list may still hold logs of earlier boards, which have gone: only the logs standing on
    // this board's tiles are touched.
    std::array<const LogBehaviour*, BoardCells * BoardCells> live{};
    size_t liveCount = 0;
    for (int i = 0; i < BoardCells; ++i) {
        for (int j = 0; j < BoardCells; ++j) {
            const GameObject* tile = board.tiles.At(i, j);
            if (tile == nullptr || tile->IsDestroyed() || board.tagMap.At(i, j) != TileKind::Log) continue;
            if (const LogBehaviour* log = tile->GetComponentInChildren<LogBehaviour>()) live[liveCount++] = log;
        }
    }
    for (LogBehaviour* log : logBe) {
        bool standing = false;
        for (size_t k = 0; k < liveCount && !standing; ++k) standing = live[k] == log;
        if (standing) log->StandUp();
    }
}

}  // namespace nb
