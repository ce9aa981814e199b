// Erasing the progress takes two presses before the game's own countdown starts, so that no stray
// press begins it; the label beside the control says what will happen and what is happening (the
// countdown, and how to stop it). When it has run out the game goes back to the title.
#pragma once

#include "platform/core/Component.h"

namespace nb {

class EditorManager;
class Text;

class EraseConfirm : public Component {
public:
    EditorManager* ed = nullptr;
    Text* label = nullptr;  // beside the control

    // The control's press: of two presses that would start the countdown, the first only arms it;
    // a press that stops the countdown does so at once, as the game's own control does.
    void Press();
    void Update() override;
    void OnDisable() override;

private:
    bool armed = false;
};

}  // namespace nb
