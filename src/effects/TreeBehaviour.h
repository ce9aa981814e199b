// Marks the tree decorations of the scene; it has no fields and no behaviour of its own.
#pragma once

#include "platform/core/Component.h"

namespace nb {

class TreeBehaviour : public Component {};

}  // namespace nb
