// The user-interface model: widgets are components on ordinary scene objects under a canvas, so a
// panel's children keep their order ("child k + 6 of the panel"). Nothing here draws; the front end
// reads these fields, and the headless runner dumps them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace nb {

// A root of UI objects; a disabled canvas hides everything under it.
class Canvas : public Component {
public:
    bool portraitLayout = false;  // set by the front end from the screen's shape
};

// Marks a group whose children from `firstChild` on form one block, such as a grid of buttons: a
// front end that moves positions to fit a screen of another shape moves the block as a whole, its
// children keeping their places in it (scaled down evenly when it would not fit), instead of moving
// each child on its own and pulling the rows and columns apart.
class KeepsArrangement : public Component {
public:
    int firstChild = 0;
    Vec2 childSize{80, 60};  // the size of one child, for the block's bounds
};

// The common part of the widgets that take focus: whether the player can use it now.
class Selectable : public Component {
public:
    bool interactable = true;
};

// A text label. `text` is what is shown; SetNumber fills a "{0}" format with a whole number.
class Text : public Component {
public:
    std::string text;
    std::string format = "{0}";
    Color faceColor;
    float fontSize = 36;
    // When above 0, the widest a line of the label may be (canvas units): a longer one is drawn
    // smaller to fit, where the controls beside it leave no room for it to wrap or grow.
    float fitWidth = 0;

    void SetText(std::string_view value) { text = value; }
    // Replaces every "{0}" in `format` with `value`.
    void SetNumber(int value);
};

// An image: a sprite by name, a colour and a fill amount (0..1, radial or horizontal as the front
// end draws the sprite).
class Image : public Component {
public:
    std::string sprite;
    Color color;
    float fillAmount = 1;
};

class Button : public Selectable {
public:
    std::function<void()> onClick;
    // A press by touch, mouse or the submit command; does nothing when not interactable.
    void Press();
};

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    std::function<void(float)> onValueChanged;

    float Value() const { return value; }
    // Clamps (and rounds, for whole numbers); calls onValueChanged when the value changes.
    void SetValue(float v);
    // Changes the value without calling onValueChanged (for loading settings).
    void SetValueWithoutNotify(float v);

private:
    float value = 0;
};

class Toggle : public Selectable {
public:
    std::function<void(bool)> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool v);
    void SetIsOnWithoutNotify(bool v) { isOn = v; }
    void Press() {
        if (interactable) SetIsOn(!isOn);
    }

private:
    bool isOn = false;
};

// Takes a touch or click that lands on no control while its object is active and it is enabled:
// the front end follows it from the screen through the game camera down to the horizontal plane at
// `height` (world units) and hands over the point it meets there, so that a board can be tapped.
class GroundTouch : public Component {
public:
    float height = 0;
    std::function<void(Vec3)> onTouch;
};

}  // namespace nb
