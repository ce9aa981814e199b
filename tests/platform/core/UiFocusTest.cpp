// Focus navigation on a small panel laid out as a grid of controls:
//
//   y=100   [a]   [b]
//   y=0     [c]   [slider]
//   y=-100  [toggle]
//
// with a hidden and a disabled button that must be skipped.
#include "platform/core/UiFocus.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "FakePlatform.h"
#include "platform/core/Ui.h"

namespace nb {
namespace {

// Feeds commands to a UiFocus over a panel built afresh for each test, then checks which control
// is selected and what the control did. Members are built in declaration order, so the harness
// comes first, then the panel, then the controls that Control parents to it; the tests compare
// these objects by address. SetUp takes two controls out of play in different ways, one by
// deactivating its object and one by clearing interactable.
class UiFocusTest : public ::testing::Test {
protected:
    test::SceneHarness h;
    GameObject& panel = h.scene.CreateObject("panel");
    GameObject& a = Control<Button>("a", {-100, 100, 0});
    GameObject& b = Control<Button>("b", {100, 100, 0});
    GameObject& c = Control<Button>("c", {-100, 0, 0});
    GameObject& slider = Control<Slider>("slider", {100, 0, 0});
    GameObject& toggle = Control<Toggle>("toggle", {-100, -100, 0});
    GameObject& hidden = Control<Button>("hidden", {0, 100, 0});
    GameObject& locked = Control<Button>("locked", {-100, 50, 0});
    UiFocus focus;

    void SetUp() override {
        hidden.SetActive(false);
        Get<Button>(locked).interactable = false;
    }

    template <class T>
    static T& Get(GameObject& o) {
        T* t = o.GetComponent<T>();
        if (t == nullptr) std::abort();
        return *t;
    }

    template <class T>
    GameObject& Control(const char* name, Vec3 position) {
        GameObject& o = h.scene.CreateObject(name, &panel);
        o.SetLocalPosition(position);
        o.AddComponent<T>();
        return o;
    }
};

TEST_F(UiFocusTest, DirectionsMoveToTheNearestUsableControlOnThatSide) {
    focus.Apply(UiCommand::Down, panel);  // nothing selected: the first control
    EXPECT_EQ(focus.SelectedObject(), &a);
    struct Step {
        UiCommand command;
        GameObject* expected;
    };
    // The steps form one walk: each starts where the last one ended, so their order matters. The
    // last Down leaves the slider at (100, 0) for the toggle at (-100, -100), which is far to the
    // left but the only control lower down.
    const Step steps[] = {
        {UiCommand::Right, &b},                              // past the hidden one
        {UiCommand::Up, &b},                                 // nothing above: stays
        {UiCommand::Left, &a},       {UiCommand::Down, &c},  // past the locked one
        {UiCommand::Right, &slider}, {UiCommand::Up, &b},   {UiCommand::Down, &slider}, {UiCommand::Down, &toggle},
    };
    for (const Step& s : steps) {
        focus.Apply(s.command, panel);
        EXPECT_EQ(focus.SelectedObject(), s.expected) << static_cast<int>(s.command);
    }
}

TEST_F(UiFocusTest, SubmitPressesButtonsAndFlipsToggles) {
    int presses = 0;
    Get<Button>(a).onClick = [&] { ++presses; };
    focus.Apply(UiCommand::Submit, panel);  // nothing selected
    focus.Select(&a);
    focus.Apply(UiCommand::Submit, panel);
    focus.Apply(UiCommand::Cancel, panel);
    // Of the three commands sent so far only the Submit with the button selected may count; Cancel
    // must not press it.
    EXPECT_EQ(presses, 1);
    focus.Select(&toggle);
    focus.Apply(UiCommand::Submit, panel);
    EXPECT_TRUE(Get<Toggle>(toggle).IsOn());
}

TEST_F(UiFocusTest, LeftAndRightStepASlider) {
    Slider& s = Get<Slider>(slider);
    struct Case {
        float minValue, maxValue;
        bool whole;
        float start;
        UiCommand command;
        float after;
    };
    const Case cases[] = {
        {1, 20, true, 10, UiCommand::Right, 11}, {1, 20, true, 10, UiCommand::Left, 9},
        {1, 20, true, 20, UiCommand::Right, 20}, {0, 1, false, 0.5f, UiCommand::Right, 0.6f},
        {0, 2, false, 0.1f, UiCommand::Left, 0},
    };
    for (const Case& tc : cases) {
        s.minValue = tc.minValue;
        s.maxValue = tc.maxValue;
        s.wholeNumbers = tc.whole;
        // The bounds go in first because setting a value clamps it: 0.5 set under the previous
        // case's 1 to 20 would become 1.
        s.SetValueWithoutNotify(tc.start);
        focus.Select(&slider);
        focus.Apply(tc.command, panel);
        EXPECT_NEAR(s.Value(), tc.after, 1e-5) << tc.start;
        // Left and Right are spent on the slider even when it cannot move, as at 20 of 20, so the
        // focus stays.
        EXPECT_EQ(focus.SelectedObject(), &slider);
    }
}

TEST_F(UiFocusTest, ASelectionOnAnotherPanelOrRemovedStartsAgain) {
    GameObject& other = h.scene.CreateObject("other");
    GameObject& elsewhere = h.scene.CreateObject("elsewhere", &other);
    elsewhere.AddComponent<Button>();
    focus.Select(&elsewhere);
    focus.Apply(UiCommand::Right, panel);
    EXPECT_EQ(focus.SelectedObject(), &a);

    focus.Select(&b);
    b.Destroy();
    // A frame runs after Destroy before the selection is expected to read as null.
    h.Frames(1);
    EXPECT_EQ(focus.Selected(), nullptr);
    focus.Apply(UiCommand::Up, panel);
    EXPECT_EQ(focus.SelectedObject(), &a);
}

}  // namespace
}  // namespace nb
