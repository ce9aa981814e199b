// The selected control for gamepad and keyboard navigation: moves between the active, interactable
// controls by direction (the nearest one on that side, by screen position of their objects) and
// submits to the selected one (a button's press, a toggle's flip; left and right move a slider).
#pragma once

#include "platform/core/Input.h"

namespace nb {

class GameObject;
class Selectable;

class UiFocus {
public:
    // The selected control, or null.
    Selectable* Selected() const;
    GameObject* SelectedObject() const { return selected; }
    void Select(GameObject* control);
    // Applies one navigation command within the subtree under `root` (the open panel).
    void Apply(UiCommand command, GameObject& root);

private:
    GameObject* selected = nullptr;
};

}  // namespace nb
