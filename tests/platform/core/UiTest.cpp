// The widgets: number labels, presses that respect the interactable state, sliders that clamp and
// round and tell of changes, toggles.
#include "platform/core/Ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FakePlatform.h"

namespace nb {
namespace {

// Adds a widget to a fresh scene object, drives it through its setters and Press, and compares
// what its callbacks recorded with the state read back. SetValue and SetIsOn tell of a change,
// while the WithoutNotify forms set the same state silently.
class UiTest : public ::testing::Test {
protected:
    test::SceneHarness h;
    GameObject& obj = h.scene.CreateObject("widget");
};

TEST_F(UiTest, SetNumberFillsEveryPlaceholder) {
    struct Case {
        const char* format;
        int value;
        const char* shown;
    };
    // The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // in an int.
    const Case cases[] = {
        {"{0}", 7, "7"},
        {"{0}%", 100, "100%"},
        {"x{0}", -12, "x-12"},
        {"{0} of {0}", 3, "3 of 3"},
        {"no place", 5, "no place"},
        {"", 5, ""},
        {"{0}", -2147483647 - 1, "-2147483648"},
    };
    Text& label = obj.AddComponent<Text>();
    for (const Case& c : cases) {
        label.format = c.format;
        label.SetNumber(c.value);
        EXPECT_EQ(label.text, c.shown) << c.format;
    }
}

TEST_F(UiTest, ButtonPressesOnlyWhenUsable) {
    Button& button = obj.AddComponent<Button>();
    int presses = 0;
    button.onClick = [&] { ++presses; };
    button.Press();
    button.interactable = false;
    button.Press();
    button.interactable = true;
    obj.SetActive(false);
    // The button is interactable again here, so only the inactive object can stop this press.
    button.Press();
    obj.SetActive(true);
    button.onClick = nullptr;
    button.Press();  // no action: nothing happens
    EXPECT_EQ(presses, 1);
}

TEST_F(UiTest, SliderClampsRoundsAndTellsOfChanges) {
    struct Case {
        float minValue, maxValue;
        bool whole;
        float set;
        float value;
    };
    // Halves round up, so 2.5 gives 3, but never past a bound: 9.5 with a maximum of 9.5 gives 9,
    // not 10. Reversed bounds still clamp, 11 in 10 to 0 giving 10, and NaN lands on 0.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 2, 1},    {0, 1, false, -1, 0},   {1, 20, true, 4.6f, 5},
        {1, 20, true, 4.4f, 4},      {1, 20, true, 25, 20},  {1, 20, true, -3, 1},   {0, 10, true, 2.5f, 3},
        {0.5f, 9.5f, true, 9.5f, 9}, {10, 0, false, 11, 10}, {0, 10, false, NAN, 0},
    };
    for (const Case& c : cases) {
        Slider& slider = obj.AddComponent<Slider>();
        slider.minValue = c.minValue;
        slider.maxValue = c.maxValue;
        slider.wholeNumbers = c.whole;
        std::vector<float> told;
        slider.onValueChanged = [&](float v) { told.push_back(v); };
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.Value(), c.value) << c.set;
        // A new slider starts at 0, so a case that ends at 0, such as -1 clamped into 0 to 1, is
        // no change and must not call back.
        const std::vector<float> expected = c.value != 0 ? std::vector<float>{c.value} : std::vector<float>{};
        EXPECT_EQ(told, expected) << c.set;
        slider.SetValue(c.set);  // the same value again: no news
        EXPECT_EQ(told.size(), expected.size()) << c.set;
    }
}

TEST_F(UiTest, SliderLoadsWithoutNotifying) {
    Slider& slider = obj.AddComponent<Slider>();
    slider.minValue = 1;
    slider.maxValue = 20;
    slider.wholeNumbers = true;
    int told = 0;
    slider.onValueChanged = [&](float) { ++told; };
    slider.SetValueWithoutNotify(30);
    // Silent loading still clamps: 30 becomes 20.
    EXPECT_EQ(slider.Value(), 20);
    EXPECT_EQ(told, 0);
}

TEST_F(UiTest, ToggleTellsOfChangesAndPressFlips) {
    Toggle& toggle = obj.AddComponent<Toggle>();
    std::vector<bool> told;
    toggle.onValueChanged = [&](bool v) { told.push_back(v); };
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    toggle.Press();
    toggle.interactable = false;
    toggle.Press();
    toggle.SetIsOnWithoutNotify(true);
    // The first SetIsOn tells true, its repeat tells nothing, and Press tells false. The press
    // while not interactable is ignored, and the silent set then turns the toggle on without a
    // third entry, even though it is still not interactable.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_TRUE(toggle.IsOn());
}

}  // namespace
}  // namespace nb
