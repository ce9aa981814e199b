// Scripted input for tests and the runner: presses and typed text are queued for the next frame and
// last exactly that frame, as a real "pressed down in this frame" does. Text reaches the game only
// while it asks for typing, as a keyboard's does.
#pragma once

#include <array>
#include <string>

#include "platform/core/Input.h"

namespace nb {

class HeadlessInput : public Input {
public:
    bool GetButtonDown(Action action) const override;
    using Input::GetButtonDown;
    int GamepadCount() const override { return gamepadCount; }
    bool GetUiDown(UiCommand command) const override;
    void SetTyping(bool on) override { typing = on; }
    std::string_view TypedText() const override { return typed; }
    bool Typing() const { return typing; }

    // Queues a press for the next frame (the next BeginFrame).
    void PressNextFrame(Action action);
    void PressUiNextFrame(UiCommand command);
    void SetGamepadCount(int count);
    // Queues text (Input::Backspace for a Backspace) for the next frame.
    void TypeNextFrame(std::string_view text);

    // At the start of a frame: the queued presses become this frame's, the previous frame's end.
    void BeginFrame();

private:
    std::array<bool, ActionCount> down{};
    std::array<bool, ActionCount> queued{};
    std::array<bool, UiCommandCount> uiDown{};
    std::array<bool, UiCommandCount> uiQueued{};
    int gamepadCount = 0;
    bool typing = false;
    std::string typed;
    std::string typedQueued;
};

}  // namespace nb
