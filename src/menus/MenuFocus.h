// Gamepad and keyboard navigation of the menus: the selected control, moved and pressed by the
// frame's navigation commands within the panel on show. In play (a game in progress, no menu open)
// the commands are left to the bird.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/UiFocus.h"

namespace nb {

class AudioSource;
class GameManager;
class GameObject;
class UiManager;
struct AudioClip;

class MenuFocus : public Component {
public:
    GameManager* gm = nullptr;
    UiManager* um = nullptr;
    UiFocus focus;
    // The soft click of a focus moved or a control pressed, on the effects source (scene data).
    AudioSource* clickSource = nullptr;
    const AudioClip* click = nullptr;
    float clickVolume = 1;

    void Update() override;
    // The panel that takes the commands: the highest-numbered menu panel on show other than the
    // in-game panel, or null.
    GameObject* OpenPanel() const;
    void Select(GameObject* control) { focus.Select(control); }

private:
    int lastPresses = 0;
};

}  // namespace nb
