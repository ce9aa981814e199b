// A record of a shadow-casting decoration and its place on the board. The game's rules neither make
// nor read one; the scene may use it to lay out shadows.
#pragma once

#include "platform/core/Math.h"

namespace nb {

class GameObject;

struct Shade {
    GameObject* shadowCaster = nullptr;
    Vec2 shadowCasterLocation;
};

}  // namespace nb
