// The water's answers to what happens on the board: ripples on a cell and splashes under a dash, each
// from a fixed pool made once and reused in turn, and the random ripples behind an open menu.
#include <cstddef>

#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Platform.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "player/PlayerController.h"

namespace nb {

namespace {

// Makes `count` switched-off copies of the template under the effects node, at the board's origin.
void FillPool(GameManager& gm, const Template* effect, int count, std::vector<GameObject*>& pool) {
    pool.clear();
    if (effect == nullptr || gm.spriteHandle == nullptr || count <= 0) return;
    pool.reserve(static_cast<size_t>(count));
    const Vec3 origin = gm.gridHandle != nullptr ? gm.gridHandle->LocalPosition() : Vec3{};
    Scene& scene = gm.GetScene();
    for (int k = 0; k < count; ++k) {
        GameObject& copy = scene.Instantiate(*effect, *gm.spriteHandle, origin);
        copy.SetActive(false);
        pool.push_back(&copy);
    }
}

// The next pool entry in turn, back to 0 after the last.
int NextIndex(int index, size_t poolSize) {
    const int next = index + 1;
    return next >= static_cast<int>(poolSize) ? 0 : next;
}

}  // namespace

void GameManager::CreateRipplePool() {
    FillPool(*this, ripple, ripplePoolCount, ripplePool);
    ripplePoolIndex = 0;
}

void GameManager::CreateBoomPool() {
    FillPool(*this, boom, boomPoolCount, boomPool);
    boomPoolIndex = 0;
}

void GameManager::Ripple(int x, int y, float size) {
    if (x == targetX && y == targetY) return;
    if (ripplePool.empty()) return;
    if (ripplePoolIndex < 0 || static_cast<size_t>(ripplePoolIndex) >= ripplePool.size()) ripplePoolIndex = 0;
    GameObject& entry = *ripplePool[static_cast<size_t>(ripplePoolIndex)];
    // Moved in by half the size it lacks, so that its centre stays on the cell's centre.
    const float d = (1 - size) * rippleFootprint / 2;
    const Vec3 cell = board.CellPosition(x, y);
    entry.SetLocalPosition({cell.x + d, 0, cell.z + d});
    entry.SetLocalScale({size, 1, size});
    entry.SetActive(true);
    ripplePoolIndex = NextIndex(ripplePoolIndex, ripplePool.size());
}

void GameManager::Boom() {
    if (boomPool.empty()) return;
    if (boomPoolIndex < 0 || static_cast<size_t>(boomPoolIndex) >= boomPool.size()) boomPoolIndex = 0;
    GameObject& entry = *boomPool[static_cast<size_t>(boomPoolIndex)];
    if (pc != nullptr && pc->playerModelTrans != nullptr) {
        entry.SetWorldPosition(pc->playerModelTrans->WorldPosition());
        entry.SetLocalEulerAngles(pc->playerModelTrans->LocalEulerAngles());
    }
    entry.SetActive(true);
    boomPoolIndex = NextIndex(boomPoolIndex, boomPool.size());
}

Sequence GameManager::RandomRipples() {
    Random& random = GetPlatform().random;
    for (;;) {
        // Any cell of a 10 x 10 board, whatever gridSize says.
        const int x = random.Range(0, 10);
        const int y = random.Range(0, 10);
        const float size = random.Range(0.1f, 0.3f);
        Ripple(x, y, size);
        co_await Wait(0.1f);
    }
}

}  // namespace nb
