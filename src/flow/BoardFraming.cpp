// The board's standing cells as points for the camera's framing.
#include "flow/BoardFraming.h"

#include "flow/GameManager.h"
#include "pieces/LogBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Renderer.h"

namespace nb {

namespace {

// A tile's top face covers this much in +x and +z from its object's place. What stands on a cell
// without a log (the bird, an egg, a boulder) is short enough for the margin about the board's part.
constexpr float TileSize = 15;
// A standing log is this tall per unit of its height.
constexpr float LogUnit = 16;

}  // namespace

std::vector<Vec3> StandingCellCorners(const GameManager& gm) {
    std::vector<Vec3> points;
    for (int x = 0; x < BoardCells; ++x) {
        for (int y = 0; y < BoardCells; ++y) {
            const GameObject* tile = gm.board.tiles.At(x, y);
            if (tile == nullptr || gm.board.tagMap.At(x, y) == TileKind::Water) continue;
            const auto* log = tile->GetComponent<LogBehaviour>();
            const float top = log != nullptr ? LogUnit * static_cast<float>(log->height) : 0.0f;
            const Vec3 c = tile->WorldPosition();
            for (const float dx : {0.0f, TileSize}) {
                for (const float dz : {0.0f, TileSize}) {
                    points.push_back({c.x + dx, c.y, c.z + dz});
                    if (top > 0) points.push_back({c.x + dx, c.y + top, c.z + dz});
                }
            }
        }
    }
    return points;
}

void FrameBoardForScreens(GameManager& gm, float restYaw) {
    if (gm.mainCamera == nullptr) return;
    gm.mainCamera->keepInView = StandingCellCorners(gm);
    gm.mainCamera->restYaw = restYaw;
}

}  // namespace nb
