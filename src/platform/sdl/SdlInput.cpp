// Key, button and stick events to actions and menu commands. Held keys repeat menu moves but never
// actions: an action is pressed down once per press.
#include "platform/sdl/SdlInput.h"

#include <algorithm>
#include <optional>

namespace nb::sdl {

namespace {

constexpr int16_t StickOn = 16000;  // past this the stick points
constexpr int16_t StickOff = 8000;  // back within this it is centred again

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// A name SDL does not know is left out of the key or button list, but its action keeps its entry,
// so the action's other keys and its touch button go on working.
ResolvedBindings ResolvedBindings::From(const InputBindings& b) {
    ResolvedBindings r;
    auto key = [&r](const std::string& name, std::vector<SDL_Keycode>& out) {
        const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
        if (code == SDLK_UNKNOWN)
            r.unknown.push_back("key '" + name + "'");
        else
            out.push_back(code);
    };
    auto button = [&r](const std::string& name, std::vector<SDL_GameControllerButton>& out) {
        const SDL_GameControllerButton code = SDL_GameControllerGetButtonFromString(name.c_str());
        if (code == SDL_CONTROLLER_BUTTON_INVALID)
            r.unknown.push_back("gamepad button '" + name + "'");
        else
            out.push_back(code);
    };
    for (const ActionBinding& a : b.actions) {
        Entry e{a.action, {}, {}, a.touchButton};
        for (const std::string& k : a.keys) key(k, e.keys);
        for (const std::string& g : a.gamepadButtons) button(g, e.buttons);
        r.actions.push_back(std::move(e));
    }
    for (const std::string& k : b.submitKeys) key(k, r.submitKeys);
    for (const std::string& k : b.cancelKeys) key(k, r.cancelKeys);
    for (const std::string& g : b.submitButtons) button(g, r.submitButtons);
    for (const std::string& g : b.cancelButtons) button(g, r.cancelButtons);
    return r;
}

SdlInput::SdlInput(const InputBindings& b) : bindings(ResolvedBindings::From(b)) {}

// The controllers in the list are owned here: Added opens them, and each is closed either in
// Removed or here.
SdlInput::~SdlInput() {
    for (SDL_GameController* c : controllers) SDL_GameControllerClose(c);
}

bool SdlInput::GetButtonDown(Action action) const {
    return down[static_cast<size_t>(action)];
}

bool SdlInput::GetUiDown(UiCommand command) const {
    return uiDown[static_cast<size_t>(command)];
}

// Text already gathered this frame stays in `typed` until BeginFrame; switching typing only
// decides whether later events add to it.
void SdlInput::SetTyping(bool on) {
    typing = on;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// Only the frame's presses and text are cleared. The stick's direction and the typing mode carry
// over, so a stick held over from the last frame does not count as pushed again.
void SdlInput::BeginFrame() {
    typed.clear();
    down.fill(false);
    uiDown.fill(false);
}

// Sets a flag and counts nothing: two presses of one action within a frame are seen as one.
void SdlInput::Press(Action action) {
    down[static_cast<size_t>(action)] = true;
}

void SdlInput::PressUi(UiCommand command) {
    uiDown[static_cast<size_t>(command)] = true;
}

// Goes through all the entries without stopping, so actions sharing a touch button are all
// pressed. Unlike a key or a controller button, it gives no menu move.
void SdlInput::PressTouch(const std::string& touchButton) {
    for (const ResolvedBindings::Entry& e : bindings.actions) {
        if (e.touchButton == touchButton) Press(e.action);
    }
}

// The menu move that goes with a step action, so the keys that walk also move the focus.
static std::optional<UiCommand> MoveOf(Action a) {
    switch (a) {
        case Action::UP:
            return UiCommand::Up;
        case Action::DOWN:
            return UiCommand::Down;
        case Action::LEFT:
            return UiCommand::Left;
        case Action::RIGHT:
            return UiCommand::Right;
        default:
            return std::nullopt;
    }
}

void SdlInput::KeyDown(SDL_Keycode key, bool repeat) {
    // Backspace comes as a key, not as text; held, it goes on taking characters off.
    if (typing && key == SDLK_BACKSPACE) typed += Input::Backspace;
    // There is no early exit: a key bound to several actions presses them all, and may be a submit
    // or cancel key as well.
    for (const ResolvedBindings::Entry& e : bindings.actions) {
        if (!Contains(e.keys, key)) continue;
        // Only the action is held back on a repeat. The menu move below stays outside this check,
        // which is what lets a held key walk through a menu.
        if (!repeat) Press(e.action);
        if (const std::optional<UiCommand> move = MoveOf(e.action)) PressUi(*move);
    }
    // Repeats are left out, so a key held down submits or cancels once and does not go on to act
    // on whatever screen comes next.
    if (!repeat && Contains(bindings.submitKeys, key)) PressUi(UiCommand::Submit);
    if (!repeat && Contains(bindings.cancelKeys, key)) PressUi(UiCommand::Cancel);
}

// Needs no repeat check as KeyDown does, since SDL sends a controller button's down event once per
// press.
void SdlInput::ButtonDown(SDL_GameControllerButton button) {
    for (const ResolvedBindings::Entry& e : bindings.actions) {
        if (!Contains(e.buttons, button)) continue;
        Press(e.action);
        if (const std::optional<UiCommand> move = MoveOf(e.action)) PressUi(*move);
    }
    if (Contains(bindings.submitButtons, button)) PressUi(UiCommand::Submit);
    if (Contains(bindings.cancelButtons, button)) PressUi(UiCommand::Cancel);
}

void SdlInput::Axis(SDL_GameControllerAxis axis, int16_t value) {
    // The left stick moves the menu focus, once each time it leaves the centre.
    auto direction = [](int current, int16_t v) {
        if (v > StickOn) return 1;
        if (v < -StickOn) return -1;
        if (v > -StickOff && v < StickOff) return 0;
        // Between the two limits the old direction stands. Readings of 17000, 12000, 15000 and
        // 7000 give 1, 1, 1 and 0: one move, where a single limit would give a new one each time
        // the stick trembled across it.
        return current;
    };
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        const int d = direction(stickX, value);
        // Coming back to the centre changes the direction but presses nothing. A flick from right
        // to left gives Left even if no centred reading came between, as 1 becomes -1.
        if (d != stickX && d != 0) PressUi(d > 0 ? UiCommand::Right : UiCommand::Left);
        stickX = d;
    } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
        const int d = direction(stickY, value);
        if (d != stickY && d != 0) PressUi(d > 0 ? UiCommand::Down : UiCommand::Up);  // SDL's y grows downwards
        stickY = d;
    }
}

void SdlInput::Added(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // A device index is only a place in SDL's current list and shifts as devices come and go. The
    // instance id stays with a device while it is connected, so the open controllers are compared
    // by that.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* c : controllers) {
        // One controller can be reported both by OpenControllers and by an added event. Listed
        // twice, it would be counted twice by GamepadCount and rumbled twice for each pulse.
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return;  // opened already
    }
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) controllers.push_back(c);
}

void SdlInput::Removed(SDL_JoystickID instance) {
    auto it = std::find_if(controllers.begin(), controllers.end(), [instance](SDL_GameController* c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instance;
    });
    // Nothing is found for a controller that was never opened or is already closed.
    if (it == controllers.end()) return;
    // Closed before it is erased, because the list holds the only pointer kept to it.
    SDL_GameControllerClose(*it);
    controllers.erase(it);
}

void SdlInput::OpenControllers() {
    // SDL counts all joysticks here, also those it has no controller mapping for; Added passes
    // over these.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) Added(i);
}

void SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // The keycode follows the player's keyboard layout, and the bindings' names were
            // resolved to keycodes too, so the two can be compared directly.
            KeyDown(event.key.keysym.sym, event.key.repeat != 0);
            break;
        case SDL_TEXTINPUT:
            // Appended, because several text events may arrive in one frame; each brings UTF-8
            // text that can be longer than one byte.
            if (typing) typed += event.text.text;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            ButtonDown(static_cast<SDL_GameControllerButton>(event.cbutton.button));
            break;
        case SDL_CONTROLLERAXISMOTION:
            Axis(static_cast<SDL_GameControllerAxis>(event.caxis.axis), event.caxis.value);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is the device index, but for a removed one, below, it is
            // the instance id. The two are not interchangeable, hence the different parameters of
            // Added and Removed.
            Added(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            Removed(event.cdevice.which);
            break;
        default:
            break;
    }
}

}  // namespace nb::sdl
