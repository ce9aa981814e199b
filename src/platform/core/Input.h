// The player's commands: ten named actions, pressed down in this frame for player 0, the number of
// gamepads assigned to that player, and the menu navigation they drive; and, while the game asks for
// typing, the text typed in the frame. Bindings are configuration.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nb {

enum class Action : uint8_t { RB, LB, A, B, UP, LEFT, DOWN, RIGHT, Start, Back };
inline constexpr int ActionCount = 10;

inline constexpr std::array<std::string_view, ActionCount> ActionNames = {"RB",   "LB",   "A",     "B",     "UP",
                                                                          "LEFT", "DOWN", "RIGHT", "Start", "Back"};

std::optional<Action> ActionFromName(std::string_view name);
inline std::string_view ActionName(Action a) {
    return ActionNames[static_cast<size_t>(a)];
}

// Menu navigation: directional moves between controls, submit and cancel.
enum class UiCommand : uint8_t { Up, Down, Left, Right, Submit, Cancel };
inline constexpr int UiCommandCount = 6;

class Input {
public:
    virtual ~Input() = default;
    virtual bool GetButtonDown(Action action) const = 0;
    // By name, as the game's rules ask: "UP", "Start" ... An unknown name is never pressed.
    bool GetButtonDown(std::string_view action) const;
    virtual int GamepadCount() const = 0;
    virtual bool GetUiDown(UiCommand command) const = 0;

    // Typing, for a name: while it is on, the text typed in this frame, UTF-8, with a Backspace as
    // the character '\b' in its place among the rest. A platform that cannot type has none.
    static constexpr char Backspace = '\b';
    virtual void SetTyping(bool on) { (void)on; }
    virtual std::string_view TypedText() const { return {}; }
};

// Which keys, gamepad buttons and on-screen touch buttons give an action. Key and button names are
// the front end's (SDL's names on the desktop).
struct ActionBinding {
    Action action;
    std::vector<std::string> keys;
    std::vector<std::string> gamepadButtons;
    std::string touchButton;
};

struct InputBindings {
    std::vector<ActionBinding> actions;
    std::vector<std::string> submitKeys;
    std::vector<std::string> submitButtons;
    std::vector<std::string> cancelKeys;
    std::vector<std::string> cancelButtons;

    static InputBindings Defaults();
};

}  // namespace nb
