// The bird's hop seen from the side: while the bird slides from cell to cell, the node that carries
// its model rises and falls on an arc, highest halfway and back at rest on landing. Only that node
// moves; the bird's own position, which the rules read and write, stays the straight slide.
#pragma once

#include "platform/core/Component.h"

namespace nb {

class GameObject;
class PlayerController;

// The slide runs on real time at the bird's move speed, which an animation clip on game time could
// not follow at every game speed, so the arc is worked out each frame from how far the slide has come.
class HopArc : public Component {
public:
    const PlayerController* pc = nullptr;
    GameObject* lift = nullptr;  // the node between the bird's model and what it carries
    float hopHeight = 0;         // the top of a hop over one cell
    float dashHeight = 0;        // the top of a dash over the water

    // The frame's lift; it follows the bird's own per-frame step, so it sees where the slide stands.
    void Update() override;

    // The height a fraction `t` of the way along a slide, for an arc whose top is `height`: 0 at
    // both ends (and outside them), `height` at the middle.
    static float Height(float t, float height);
};

}  // namespace nb
