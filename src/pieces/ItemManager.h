// The collectible items of a level: seeds, apples and the crown.
#pragma once

#include <array>

#include "pieces/Item.h"
#include "platform/core/Component.h"

namespace nb {

class EditorManager;
class GameManager;
class PlayerController;

class ItemManager : public Component {
public:
    GameManager* gm = nullptr;
    PlayerController* pc = nullptr;
    EditorManager* ed = nullptr;
    int maxItemCount = 4;
    bool hasItems = false;
    int itemCounter = 0;
    std::array<Item, 4> lvlItmArray{};

    void Awake() override;

    void CreateItems();
    void ResetItems();
    // A new attempt has found no item yet.
    void ResetAttemptCounters();
    void ItemCollisions();
};

}  // namespace nb
