// The current level's button is the panel's child curLevelNum + 6.
#include "menus/SelectCurrentLevelButton.h"

#include "flow/GameManager.h"
#include "menus/MenuFocus.h"
#include "menus/MenuPanels.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ui.h"

namespace nb {

namespace {
constexpr int LevelButtonsFrom = menu::LevelSelectLeadingChildren;
}  // namespace

void SelectCurrentLevelButton::OnEnable() {
    // Level numbers count from 0 and the level buttons follow the six leading children, so level 0
    // is child 6 and level 3 is child 9.
    const int child = GameManager::curLevelNum + LevelButtonsFrom;
    const GameObject& panel = Object();
    // A negative number means no level of the list is on. Then, as for a number past the last
    // child, the focus and currentLevelButton stay as they were.
    if (GameManager::curLevelNum < 0 || child >= panel.ChildCount()) return;
    GameObject& buttonObject = panel.Child(child);
    currentLevelButton = buttonObject.GetComponent<Button>();
    if (focus != nullptr && currentLevelButton != nullptr) focus->Select(&buttonObject);
}

}  // namespace nb
