// Scripted input for tests and the runner: presses are queued for the next frame and last exactly
// that frame, as a real "pressed down in this frame" does.
#pragma once

#include <array>

#include "platform/core/Input.h"

namespace nb {

class HeadlessInput : public Input {
public:
    bool GetButtonDown(Action action) const override;
    using Input::GetButtonDown;
    int GamepadCount() const override { return gamepadCount; }
    bool GetUiDown(UiCommand command) const override;

    // Queues a press for the next frame (the next BeginFrame).
    void PressNextFrame(Action action);
    void PressUiNextFrame(UiCommand command);
    void SetGamepadCount(int count);

    // At the start of a frame: the queued presses become this frame's, the previous frame's end.
    void BeginFrame();

private:
    std::array<bool, ActionCount> down{};
    std::array<bool, ActionCount> queued{};
    std::array<bool, UiCommandCount> uiDown{};
    std::array<bool, UiCommandCount> uiQueued{};
    int gamepadCount = 0;
};

}  // namespace nb
