// Navigation commands to the open panel's controls.
#include "menus/MenuFocus.h"

#include <array>

#include "flow/GameManager.h"
#include "menus/UiManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Platform.h"

namespace nb {

void MenuFocus::Update() {
    if (gm == nullptr || (gm->inGame && !gm->menuOpen)) return;
    GameObject* panel = OpenPanel();
    if (panel == nullptr) return;
    static constexpr std::array<UiCommand, UiCommandCount> Commands{
        UiCommand::Up, UiCommand::Down, UiCommand::Left, UiCommand::Right, UiCommand::Submit, UiCommand::Cancel};
    const Input& input = GetPlatform().input;
    for (const UiCommand command : Commands) {
        if (!input.GetUiDown(command)) continue;
        focus.Apply(command, *panel);
        // A press may have closed this panel or opened another one.
        panel = OpenPanel();
        if (panel == nullptr) return;
    }
}

GameObject* MenuFocus::OpenPanel() const {
    if (um == nullptr) return nullptr;
    for (size_t i = um->uiMenus.size(); i-- > 1;) {
        GameObject* panel = um->uiMenus[i];
        if (panel != nullptr && panel->ActiveInHierarchy()) return panel;
    }
    return nullptr;
}

}  // namespace nb
