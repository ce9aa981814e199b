// Action names and the default bindings of keys, gamepad buttons and touch buttons.
#include "platform/core/Input.h"

namespace nb {

std::optional<Action> ActionFromName(std::string_view name) {
    for (size_t i = 0; i < ActionNames.size(); ++i) {
        if (ActionNames[i] == name) return static_cast<Action>(i);
    }
    return std::nullopt;
}

bool Input::GetButtonDown(std::string_view action) const {
    const std::optional<Action> a = ActionFromName(action);
    return a.has_value() && GetButtonDown(*a);
}

InputBindings InputBindings::Defaults() {
    InputBindings b;
    // Key names are SDL's; gamepad button names are SDL's game controller names.
    b.actions = {
        {Action::RB, {"E"}, {"rightshoulder"}, "turnRight"}, {Action::LB, {"Q"}, {"leftshoulder"}, "turnLeft"},
        {Action::A, {"R", "Space"}, {"a"}, "restart"},       {Action::B, {"C"}, {"b"}, "crown"},
        {Action::UP, {"Up", "W"}, {"dpup"}, "up"},           {Action::LEFT, {"Left", "A"}, {"dpleft"}, "left"},
        {Action::DOWN, {"Down", "S"}, {"dpdown"}, "down"},   {Action::RIGHT, {"Right", "D"}, {"dpright"}, "right"},
        {Action::Start, {"Escape"}, {"start"}, "menu"},      {Action::Back, {"Tab"}, {"back"}, "back"},
    };
    b.submitKeys = {"Return", "Keypad Enter"};
    b.submitButtons = {"a"};
    b.cancelKeys = {"Escape"};
    b.cancelButtons = {"b"};
    return b;
}

}  // namespace nb
