// The selected control for gamepad and keyboard navigation: moves between the active, interactable
// controls by direction (the nearest one on that side, by screen position of their objects) and
// submits to the selected one (a button's press, a toggle's flip; left and right move a slider).
#pragma once

#include <cstdint>

#include "platform/core/Input.h"

namespace nb {

class GameObject;
class Scene;
class Selectable;

class UiFocus {
public:
    // The selected control, or null (also once its object has been removed from the scene).
    Selectable* Selected() const;
    GameObject* SelectedObject() const { return Live(); }
    void Select(GameObject* control);
    // Applies one navigation command within the subtree under `root` (the open panel). A direction
    // with no usable control of that panel selected selects the panel's first one; Left and Right on
    // a slider change its value by one step (1 for whole numbers, else a tenth of the range).
    void Apply(UiCommand command, GameObject& root);
    // Counts a control pressed by touch, mouse or the submit command, so the menus can answer each
    // press with a click whichever way it came.
    void NotePress() { ++presses; }
    int PressCount() const { return presses; }

private:
    GameObject* Live() const;

    mutable GameObject* selected = nullptr;
    Scene* scene = nullptr;
    mutable uint64_t checkedVersion = 0;
    int presses = 0;
};

}  // namespace nb
