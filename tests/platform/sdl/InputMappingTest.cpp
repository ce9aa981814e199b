// Keys, gamepad buttons, the left stick and the on-screen buttons to the ten actions and the menu
// commands, by the default bindings; no display is needed for any of it.
#include "platform/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include "platform/sdl/SdlHaptics.h"

namespace nb::sdl {
namespace {

// Hand-made SDL events go into SdlInput::Handle and on-screen button names into PressTouch, and
// the tests read back what they became through GetButtonDown for actions and GetUiDown for menu
// commands. Presses gather until BeginFrame, so a loop that reuses one SdlInput calls it before
// each case. No release events are sent. ResolvedBindings is also checked directly with names it
// cannot resolve, and SdlHaptics is checked by its pulse count.
SDL_Event Key(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Zeroing the event leaves the device index at 0, and no controller is opened for it. The button
// field is a Uint8, hence the cast.
SDL_Event Button(SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// Axis values run from -32768 to 32767, and on the Y axis positive is down.
SDL_Event Stick(SDL_GameControllerAxis axis, int16_t value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

// Collects in enum order, so the result can be compared whole with an expected list: an extra
// action fails a case just as a missing one does. This relies on the actions being numbered from 0
// to ActionCount - 1.
std::vector<Action> Down(const SdlInput& input) {
    std::vector<Action> down;
    for (int i = 0; i < ActionCount; ++i) {
        if (input.GetButtonDown(static_cast<Action>(i))) down.push_back(static_cast<Action>(i));
    }
    return down;
}

TEST(InputMapping, DefaultBindingsAreAllKnownToSdl) {
    const SdlInput input;
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(input.Bindings().unknown.empty()) << input.Bindings().unknown.front();
}

TEST(InputMapping, KeysGiveTheirActions) {
    struct Case {
        SDL_Keycode key;
        std::vector<Action> actions;
    };
    // Return and X give no action at all. Return still counts elsewhere, as the menus' Submit.
    const Case cases[] = {
        {SDLK_UP, {Action::UP}},
        {SDLK_w, {Action::UP}},
        {SDLK_LEFT, {Action::LEFT}},
        {SDLK_a, {Action::LEFT}},
        {SDLK_DOWN, {Action::DOWN}},
        {SDLK_s, {Action::DOWN}},
        {SDLK_RIGHT, {Action::RIGHT}},
        {SDLK_d, {Action::RIGHT}},
        {SDLK_q, {Action::LB}},
        {SDLK_e, {Action::RB}},
        {SDLK_r, {Action::A}},
        {SDLK_SPACE, {Action::A}},
        {SDLK_c, {Action::B}},
        {SDLK_ESCAPE, {Action::Start}},
        {SDLK_TAB, {Action::Back}},
        {SDLK_RETURN, {}},
        {SDLK_x, {}},
    };
    SdlInput input;
    for (const Case& c : cases) {
        // Without this the last case's press would still be down: A after W would read as both UP
        // and LEFT.
        input.BeginFrame();
        input.Handle(Key(c.key));
        EXPECT_EQ(Down(input), c.actions) << SDL_GetKeyName(c.key);
    }
}

// One repeat event is read in two ways: actions ignore it, while the menus' directions accept it.
TEST(InputMapping, APressLastsOneFrameAndHeldKeysDoNotRepeatActions) {
    SdlInput input;
    input.Handle(Key(SDLK_UP));
    EXPECT_TRUE(input.GetButtonDown(Action::UP));
    // The lookup by name must agree with the lookup by enum.
    EXPECT_TRUE(input.GetButtonDown("UP"));
    input.BeginFrame();
    EXPECT_FALSE(input.GetButtonDown(Action::UP));
    input.Handle(Key(SDLK_UP, true));
    EXPECT_FALSE(input.GetButtonDown(Action::UP)) << "a held key pressed the action again";
    EXPECT_TRUE(input.GetUiDown(UiCommand::Up)) << "a held key moves through a menu";
}

TEST(InputMapping, KeysDriveTheMenus) {
    struct Case {
        SDL_Keycode key;
        UiCommand command;
    };
    const Case cases[] = {{SDLK_UP, UiCommand::Up},         {SDLK_s, UiCommand::Down},
                          {SDLK_LEFT, UiCommand::Left},     {SDLK_d, UiCommand::Right},
                          {SDLK_RETURN, UiCommand::Submit}, {SDLK_KP_ENTER, UiCommand::Submit},
                          {SDLK_ESCAPE, UiCommand::Cancel}};
    SdlInput input;
    for (const Case& c : cases) {
        input.BeginFrame();
        input.Handle(Key(c.key));
        // Every command is checked, not just the expected one, so a key that set off a second
        // command would fail.
        for (int i = 0; i < UiCommandCount; ++i) {
            EXPECT_EQ(input.GetUiDown(static_cast<UiCommand>(i)), static_cast<UiCommand>(i) == c.command)
                << SDL_GetKeyName(c.key) << " " << i;
        }
    }
    input.BeginFrame();
    // Submit differs from the directions here: its repeats are dropped, so holding Enter cannot
    // confirm one menu after another.
    input.Handle(Key(SDLK_RETURN, true));
    EXPECT_FALSE(input.GetUiDown(UiCommand::Submit)) << "a held Enter submitted again";
}

TEST(InputMapping, GamepadButtonsGiveActionsAndMenuCommands) {
    struct Case {
        SDL_GameControllerButton button;
        std::vector<Action> actions;
        // The A button does two things in one press: it gives Action::A and also submits in the
        // menus.
        bool submit;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, {Action::A}, true},
        {SDL_CONTROLLER_BUTTON_B, {Action::B}, false},
        {SDL_CONTROLLER_BUTTON_START, {Action::Start}, false},
        {SDL_CONTROLLER_BUTTON_BACK, {Action::Back}, false},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {Action::LB}, false},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {Action::RB}, false},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, {Action::UP}, false},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {Action::LEFT}, false},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {Action::DOWN}, false},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {Action::RIGHT}, false},
        {SDL_CONTROLLER_BUTTON_Y, {}, false},
    };
    SdlInput input;
    for (const Case& c : cases) {
        input.BeginFrame();
        input.Handle(Button(c.button));
        EXPECT_EQ(Down(input), c.actions) << SDL_GameControllerGetStringForButton(c.button);
        EXPECT_EQ(input.GetUiDown(UiCommand::Submit), c.submit) << SDL_GameControllerGetStringForButton(c.button);
    }
    input.BeginFrame();
    input.Handle(Button(SDL_CONTROLLER_BUTTON_B));
    EXPECT_TRUE(input.GetUiDown(UiCommand::Cancel));
}

// A push counts when the stick crosses out of the centre, not while it stays there: 30000 moves
// the menu, 31000 in the next frame does not, and 0 readies it for the push to -30000.
TEST(InputMapping, TheStickMovesTheMenuOnceEachTimeItLeavesTheCentre) {
    SdlInput input;
    input.Handle(Stick(SDL_CONTROLLER_AXIS_LEFTY, 30000));
    EXPECT_TRUE(input.GetUiDown(UiCommand::Down));
    input.BeginFrame();
    input.Handle(Stick(SDL_CONTROLLER_AXIS_LEFTY, 31000));
    EXPECT_FALSE(input.GetUiDown(UiCommand::Down)) << "held over, it moved again";
    input.Handle(Stick(SDL_CONTROLLER_AXIS_LEFTY, 0));
    input.Handle(Stick(SDL_CONTROLLER_AXIS_LEFTY, -30000));
    EXPECT_TRUE(input.GetUiDown(UiCommand::Up));
    // The Y axis is still held at -30000 here, so this shows that each axis keeps its own state.
    // 20000 is about 61% of full travel and already counts as a push.
    input.Handle(Stick(SDL_CONTROLLER_AXIS_LEFTX, 20000));
    EXPECT_TRUE(input.GetUiDown(UiCommand::Right));
    EXPECT_TRUE(Down(input).empty()) << "the stick is for the menus only";
}

TEST(InputMapping, OnScreenButtonsGiveTheirActions) {
    struct Case {
        std::string touch;
        Action action;
    };
    const Case cases[] = {{"up", Action::UP},       {"left", Action::LEFT},   {"down", Action::DOWN},
                          {"right", Action::RIGHT}, {"turnLeft", Action::LB}, {"turnRight", Action::RB},
                          {"restart", Action::A},   {"crown", Action::B},     {"menu", Action::Start},
                          {"back", Action::Back}};
    SdlInput input;
    for (const Case& c : cases) {
        input.BeginFrame();
        input.PressTouch(c.touch);
        EXPECT_EQ(Down(input), std::vector<Action>{c.action}) << c.touch;
    }
    // A name that no binding has is ignored and presses nothing.
    input.BeginFrame();
    input.PressTouch("nothing");
    EXPECT_TRUE(Down(input).empty());
}

TEST(InputMapping, UnknownNamesInBindingsAreReported) {
    InputBindings b;
    // One good and one bad name of each kind, so the test shows that a bad name is reported
    // without losing the good one beside it.
    b.actions = {{Action::UP, {"Up", "NoSuchKey"}, {"dpup", "nosuchbutton"}, "up"}};
    const ResolvedBindings r = ResolvedBindings::From(b);
    // The size is asserted because the lines below index into the list. Keys are reported before
    // gamepad buttons.
    ASSERT_EQ(r.unknown.size(), 2u);
    EXPECT_EQ(r.unknown[0], "key 'NoSuchKey'");
    EXPECT_EQ(r.unknown[1], "gamepad button 'nosuchbutton'");
    ASSERT_EQ(r.actions.size(), 1u);
    EXPECT_EQ(r.actions[0].keys.size(), 1u);
}

TEST(Haptics, PulsesAreDistinctAndTheSwitchSilencesThem) {
    const SdlInput input;
    SdlHaptics haptics(input);
    // Medium must be both weaker and shorter than Heavy, so the two can be told apart by feel.
    EXPECT_LT(SdlHaptics::Of(HapticKind::Medium).low, SdlHaptics::Of(HapticKind::Heavy).low);
    EXPECT_LT(SdlHaptics::Of(HapticKind::Medium).milliseconds, SdlHaptics::Of(HapticKind::Heavy).milliseconds);
    haptics.Pulse(HapticKind::Heavy);
    EXPECT_EQ(haptics.PulseCount(), 1);
    haptics.SetEnabled(false);
    haptics.Pulse(HapticKind::Warning);
    // The count stays at 1 because a pulse asked for while switched off is not counted.
    EXPECT_EQ(haptics.PulseCount(), 1);
}

}  // namespace
}  // namespace nb::sdl
