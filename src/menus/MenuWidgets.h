// The pieces every menu panel is built from: a child object at a position, a label and a button
// with its caption, in canvas units from the parent's centre.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ui.h"

namespace nb::menus {

GameObject& AddChild(GameObject& parent, std::string name, Vec3 position = {});
Text& AddLabel(GameObject& parent, std::string name, Vec3 position, std::string_view text, Color colour);
// A button drawn with the "button" sprite, its caption the child "caption".
Button& AddButton(GameObject& parent, std::string name, Vec3 position, std::string_view caption, Color colour,
                  std::function<void()> onClick);

}  // namespace nb::menus
