// The run-time record of one item of the level.
#pragma once

#include <string>

namespace nb {

class GameObject;

struct Item {
    GameObject* itemObject = nullptr;
    bool found = false;
    int x = 0, y = 0;
    std::string itemName;
};

}  // namespace nb
