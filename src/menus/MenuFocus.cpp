// Navigation commands to the open panel's controls.
#include "menus/MenuFocus.h"

#include <array>

#include "flow/GameManager.h"
#include "menus/UiManager.h"
#include "platform/core/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Platform.h"

namespace nb {

void MenuFocus::Update() {
    bool moved = false;
    if (gm != nullptr && (!gm->inGame || gm->menuOpen)) {
        static constexpr std::array<UiCommand, UiCommandCount> Commands{
            UiCommand::Up, UiCommand::Down, UiCommand::Left, UiCommand::Right, UiCommand::Submit, UiCommand::Cancel};
        const Input& input = GetPlatform().input;
        GameObject* panel = OpenPanel();
        for (const UiCommand command : Commands) {
            if (panel == nullptr) break;
            if (!input.GetUiDown(command)) continue;
            const GameObject* before = focus.SelectedObject();
            focus.Apply(command, *panel);
            moved = moved || focus.SelectedObject() != before;
            // A press may have closed this panel or opened another one.
            panel = OpenPanel();
        }
    }
    // One soft click for a move of the focus by the player or a press of a control, by touch, mouse
    // or the submit command (counted by the focus); a focus set by a panel opening is silent.
    const bool pressed = focus.PressCount() != lastPresses;
    lastPresses = focus.PressCount();
    if ((moved || pressed) && clickSource != nullptr && click != nullptr) clickSource->PlayOneShot(*click, clickVolume);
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
