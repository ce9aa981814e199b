// Typing the level's name on the editor's settings card, as a keyboard does it through the input:
// the typed text goes into the name by the editor's rules, Enter or the control keeps it as one step
// (and in the level being made), Escape puts the old name back, and the keys that edit the board do
// nothing meanwhile.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "flow/GameManager.h"
#include "menus/EditorPanel.h"
#include "menus/MenuPanels.h"
#include "persistence/RecordCodec.h"
#include "platform/core/Ui.h"
#include "scene/StartupFixture.h"

namespace nb::startup {
namespace {

const std::string Erase(9, Input::Backspace);  // "New Level", the blank board's name, taken off

class EditorNameTest : public StartupTest {
protected:
    void SetUp() override {
        AddLevels(1);
        Start();
        Seconds(0.6f);
        um().editor->OpenEditor();
        Frames(1);
        ASSERT_TRUE(Editor().Editing());
        PressOnEditor("actions/settings");
        ASSERT_TRUE(Editor().settings->ActiveSelf());
    }
    EditorPanel& Editor() { return *um().editor; }
    // A control of the editor's panel by its path, pressed as a tap does.
    void PressOnEditor(std::string_view path) {
        GameObject* control = Editor().Object().Find(path);
        ASSERT_NE(control, nullptr) << path;
        Button* button = control->GetComponent<Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Press();
    }
    void Type(std::string_view text) {
        platform.input.TypeNextFrame(text);
        Frames(1);
    }
    void Ui(UiCommand command) {
        platform.input.PressUiNextFrame(command);
        Frames(1);
    }
    std::string Name() { return Editor().editor.Level().levelName.value_or(""); }
    std::optional<LevelData> Draft() {
        platform.files().Flush();
        if (!platform.files().Exists(Editor().DraftPath())) return std::nullopt;
        Result<Bytes> bytes = platform.files().ReadAll(Editor().DraftPath());
        if (!bytes) return std::nullopt;
        Result<LevelData> level = ReadLevelData(bytes.Value());
        if (!level) return std::nullopt;
        return std::move(level).Value();
    }
};

TEST_F(EditorNameTest, TypedTextRenamesTheLevelAsOneStepKeptInTheLevelBeingMade) {
    PressOnEditor("settingsCard/name");
    ASSERT_TRUE(Editor().Typing());
    EXPECT_TRUE(platform.input.Typing()) << "the platform's keyboard is asked for";
    EXPECT_EQ(Editor().nameCaption->text, "Name: New Level_");
    Type(Erase);
    // A letter typed is a key pressed as well: W and Space give UP and A, which neither move the
    // cursor nor paint, and Tab's undo waits too.
    const EditorCell cursor = Editor().cursor;
    const LevelData board = Editor().editor.Level();
    for (const Action a : {Action::UP, Action::A, Action::B, Action::Back}) platform.input.PressNextFrame(a);
    Type("Pond ");
    Type("Hop");
    EXPECT_EQ(Editor().cursor, cursor);
    EXPECT_EQ(Editor().editor.Level(), board) << "nothing is kept while typing";
    EXPECT_EQ(Editor().TypedName(), "Pond Hop");
    EXPECT_EQ(Editor().nameCaption->text, "Name: Pond Hop_");
    EXPECT_EQ(Editor().nameLabel->text, "Pond Hop_");

    const size_t steps = Editor().editor.UndoSteps();
    Ui(UiCommand::Submit);  // Enter
    EXPECT_FALSE(Editor().Typing());
    EXPECT_FALSE(platform.input.Typing()) << "the keyboard goes away";
    EXPECT_EQ(Name(), "Pond Hop");
    EXPECT_EQ(Editor().nameCaption->text, "Name: Pond Hop");
    EXPECT_EQ(Editor().nameLabel->text, "Pond Hop");
    EXPECT_EQ(Editor().editor.UndoSteps(), steps + 1) << "the whole rename is one step";
    const std::optional<LevelData> kept = Draft();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->levelName, "Pond Hop");
    // Text typed after typing ended goes nowhere, and the keys edit again.
    Type("x");
    EXPECT_EQ(Name(), "Pond Hop");
    ASSERT_TRUE(Editor().editor.Undo());
    EXPECT_EQ(Name(), "New Level");
}

TEST_F(EditorNameTest, TheNameKeepsItsRulesWhileTyped) {
    struct Case {
        const char* what;
        std::string typed;  // after the old name is taken off
        std::string name;
    };
    const std::string fortyBytes = std::string(36, 'a') + "\xf0\x9f\x90\xa6";  // ends in a bird, 4 bytes
    const Case cases[] = {
        {"Backspace takes off a two-byte character whole", "Caf\xc3\xa9\b", "Caf"},
        {"and a four-byte one", "Nest \xf0\x9f\x90\xa6\b\b", "Nest"},
        {"past 40 bytes the name stops at a whole character", std::string(39, 'a') + "\xc3\xa9", std::string(39, 'a')},
        {"a full name takes nothing more", fortyBytes + "b", fortyBytes},
        {"and Backspace makes room again", fortyBytes + "\b" + "bcdef", std::string(36, 'a') + "bcde"},
        {"control characters are not typed",
         "a\tb\x7f"
         "c",
         "abc"},
        {"Backspace on nothing does nothing", "\b\bok", "ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PressOnEditor("settingsCard/name");
        ASSERT_TRUE(Editor().Typing());
        Type(Erase + Erase + Erase + Erase + Erase);  // any name of 40 bytes or fewer
        Type(c.typed);
        EXPECT_EQ(Editor().TypedName(), c.name);
        PressOnEditor("settingsCard/name");  // the control again ends typing
        EXPECT_FALSE(Editor().Typing());
        EXPECT_EQ(Name(), c.name);
    }
}

TEST_F(EditorNameTest, EscapePutsTheOldNameBackAndLeavesTheEditorOpen) {
    struct Case {
        const char* what;
        Action action;
        UiCommand ui;
    };
    // Escape is the menus' cancel and Start at once; a gamepad gives B's cancel or Start alone.
    const Case cases[] = {
        {"Escape", Action::Start, UiCommand::Cancel},
        {"a gamepad's B", Action::B, UiCommand::Cancel},
        {"a gamepad's Start", Action::Start, UiCommand::Up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t steps = Editor().editor.UndoSteps();
        PressOnEditor("settingsCard/name");
        Type(Erase + "Gone");
        ASSERT_EQ(Editor().TypedName(), "Gone");
        platform.input.PressNextFrame(c.action);
        platform.input.PressUiNextFrame(c.ui);
        Frames(1);
        EXPECT_FALSE(Editor().Typing());
        EXPECT_FALSE(platform.input.Typing());
        EXPECT_TRUE(Editor().Editing()) << "only the typing ends";
        EXPECT_EQ(Name(), "New Level");
        EXPECT_EQ(Editor().nameCaption->text, "Name: New Level");
        EXPECT_EQ(Editor().editor.UndoSteps(), steps);
        EXPECT_FALSE(Draft().has_value()) << "no edit, nothing written";
    }
    // The next Escape leaves the editor, as before.
    platform.input.PressNextFrame(Action::Start);
    Frames(1);
    EXPECT_FALSE(Editor().Editing());
}

TEST_F(EditorNameTest, AnotherControlEndsTypingKeepingTheName) {
    PressOnEditor("settingsCard/name");
    Type(Erase + "Kept");
    PressOnEditor("settingsCard/done");
    EXPECT_FALSE(Editor().Typing());
    EXPECT_FALSE(platform.input.Typing());
    EXPECT_EQ(Name(), "Kept");
    // Play as well: the tried level carries the typed name.
    PressOnEditor("actions/settings");
    PressOnEditor("settingsCard/name");
    Type("!");
    PressOnEditor("actions/play");
    EXPECT_FALSE(Editor().Typing());
    EXPECT_EQ(GameManager::levelData.levelName, "Kept!");
}

}  // namespace
}  // namespace nb::startup
