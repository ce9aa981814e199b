// Small helpers the board pieces share: finding the game controller from a piece's object, one-shot
// sounds on the effects source and the cell one step along a facing. Cells themselves are the
// board's (GameManager::board).
#pragma once

#include <cmath>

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
