// The player's commands from SDL: keys, game controllers (hot-plugged, with the user's own mappings
// from SDL_GAMECONTROLLERCONFIG or a gamecontrollerdb.txt) and the on-screen buttons, turned into the
// ten actions and the menu commands by the bindings. A press counts in the frame it happens in.
// While the game asks for typing, SDL's text input is on (with the on-screen keyboard where SDL has
// one) and its text, with the Backspace presses, is the frame's typed text.
#pragma once

#include <SDL.h>

#include <array>
#include <string>
#include <vector>

#include "platform/core/Input.h"

namespace nb::sdl {

// The bindings with their key and button names looked up once in SDL's tables. Names SDL does not
// know are kept in `unknown`, so a typing error in a binding can be reported.
struct ResolvedBindings {
    struct Entry {
        Action action;
        std::vector<SDL_Keycode> keys;
        std::vector<SDL_GameControllerButton> buttons;
        std::string touchButton;
    };
    std::vector<Entry> actions;
    std::vector<SDL_Keycode> submitKeys, cancelKeys;
    std::vector<SDL_GameControllerButton> submitButtons, cancelButtons;
    std::vector<std::string> unknown;

    static ResolvedBindings From(const InputBindings& bindings);
};

class SdlInput : public Input {
public:
    explicit SdlInput(const InputBindings& bindings = InputBindings::Defaults());
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;
    ~SdlInput() override;

    bool GetButtonDown(Action action) const override;
    using Input::GetButtonDown;
    int GamepadCount() const override { return static_cast<int>(controllers.size()); }
    bool GetUiDown(UiCommand command) const override;
    void SetTyping(bool on) override;
    std::string_view TypedText() const override { return typed; }

    // At the start of a frame, before its events: the previous frame's presses end.
    void BeginFrame();
    // One event of this frame; events that are not input are ignored.
    void Handle(const SDL_Event& event);
    // A press from an on-screen button, by the action's touch-button name ("up") or the action.
    void PressTouch(const std::string& touchButton);
    void Press(Action action);
    void PressUi(UiCommand command);

    // Opens the controllers already plugged in (hot-plugging opens the later ones).
    void OpenControllers();
    const std::vector<SDL_GameController*>& Controllers() const { return controllers; }
    const ResolvedBindings& Bindings() const { return bindings; }

private:
    void KeyDown(SDL_Keycode key, bool repeat);
    void ButtonDown(SDL_GameControllerButton button);
    void Axis(SDL_GameControllerAxis axis, int16_t value);
    void Added(int deviceIndex);
    void Removed(SDL_JoystickID instance);

    ResolvedBindings bindings;
    std::array<bool, ActionCount> down{};
    std::array<bool, UiCommandCount> uiDown{};
    std::vector<SDL_GameController*> controllers;
    int stickX = 0, stickY = 0;  // -1, 0 or 1: the left stick's last direction
    bool typing = false;
    std::string typed;
};

}  // namespace nb::sdl
