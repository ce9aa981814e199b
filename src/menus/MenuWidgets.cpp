// The menu panels' building pieces.
#include "menus/MenuWidgets.h"

#include <utility>

#include "platform/core/Scene.h"

namespace nb::menus {

// The scene creates the child under the parent, and its position counts from the parent. AddLabel
// and AddButton both start from here.
GameObject& AddChild(GameObject& parent, std::string name, Vec3 position) {
    GameObject& child = parent.GetScene().CreateObject(std::move(name), &parent);
    child.SetLocalPosition(position);
    return child;
}

Text& AddLabel(GameObject& parent, std::string name, Vec3 position, std::string_view text, Color colour) {
    Text& label = AddChild(parent, std::move(name), position).AddComponent<Text>();
    label.text = text;
    label.faceColor = colour;
    return label;
}

// Image and Button sit on the same object, while the caption is a label on a child at its centre,
// so code that changes the caption looks among the children. The click handler is kept and runs
// later, so anything it captures by pointer must still exist then.
Button& AddButton(GameObject& parent, std::string name, Vec3 position, std::string_view caption, Color colour,
                  std::function<void()> onClick) {
    GameObject& obj = AddChild(parent, std::move(name), position);
    obj.AddComponent<Image>().sprite = "button";
    Button& button = obj.AddComponent<Button>();
    button.onClick = std::move(onClick);
    AddLabel(obj, "caption", {}, caption, colour);
    return button;
}

}  // namespace nb::menus
