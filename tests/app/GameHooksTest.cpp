// The runner on the game scene without --level: the start-up as a player sees it (save file in the
// data folder, levels from --assets, title screen), the `call` and `set` commands, the menu and
// services keys of the state, and a start without level files.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/headless/TempFolder.h"
#include "app/HeadlessRunner.h"
#include "app/SceneHooks.h"
#include "board/LevelText.h"
#include "persistence/RecordCodec.h"

namespace nb {
namespace {

// The state stays a null JSON value unless the run ended with code 0, so each test asserts the
// code first and only then looks up keys.
struct Outcome {
    int code = -1;
    nlohmann::json state;
    std::string err;
};

// Builds a board of ten rows: nine of '~' and then the given one, filled up with '~' to ten
// characters. "S..N" ends as "S..N~~~~~~"; a row longer than ten would be cut by the same resize.
std::string Level(std::string_view bottomRow) {
    std::string text = "board:\n";
    for (int y = 9; y > 0; --y) text += "~~~~~~~~~~\n";
    std::string row(bottomRow);
    row.resize(10, '~');
    return text + row + "\n";
}

class GameHooksTest : public ::testing::Test {
protected:
    // Both folders belong to the fixture, which GoogleTest builds anew for each test: runs within
    // one test share them, and no save passes from one test to the next.
    test::TempFolder assets;
    test::TempFolder data;

    void SetUp() override {
        for (const char* name : {"L001", "L002", "L003"}) {
            // The text goes through the level reader and the binary writer, so the .dat files hold
            // what the game's own encoder produces. Value() relies on the text being a valid
            // level.
            const Bytes bytes = WriteLevelData(ReadLevelText(Level("S..N")).Value());
            assets.Write(std::string(name) + ".dat", std::string(bytes.begin(), bytes.end()));
        }
    }

    // Plays the script in-process with the fixture's three levels, and puts `extra` after the
    // fixed arguments. No --state-out is given here, so the state arrives on `out`.
    Outcome Run(const std::string& script, std::vector<std::string> extra = {}) {
        const test::TempFolder work;
        work.Write("run.txt", script);
        std::vector<std::string> args{"--headless", "--assets", assets.Path(), "--script", work / "run.txt"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::ostringstream out;
        std::ostringstream err;
        const SceneHooks hooks = GameHooks();
        Outcome outcome;
        outcome.code = RunHeadless(args, out, err, hooks);
        outcome.err = err.str();
        // A failed run may leave `out` empty, and parsing empty text throws; the guard lets the
        // test report the exit code and the error text instead.
        if (outcome.code == 0) outcome.state = nlohmann::json::parse(out.str());
        return outcome;
    }
    // Calling this twice in one test makes the second run start from the save of the first, as the
    // data folder is the same.
    Outcome RunWithData(const std::string& script) { return Run(script, {"--data-dir", data.Path()}); }
};

TEST_F(GameHooksTest, WithoutLevelTheGameStartsOnTheTitleWithTheSaveWritten) {
    const Outcome run = RunWithData("wait 1\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.state["menus"], nlohmann::json::array({1}));
    EXPECT_EQ(run.state["lastMenu"], 1);
    EXPECT_FALSE(run.state["gm"]["inGame"].get<bool>());
    EXPECT_FALSE(run.state["readyForInput"].get<bool>());
    EXPECT_EQ(run.state["levelFileNames"], nlohmann::json::array({"L001", "L002", "L003"}));
    EXPECT_EQ(run.state["gameSpeed"], 1);
    EXPECT_EQ(run.state["effectsVolume"], 0.5);
    EXPECT_EQ(run.state["musicVolume"], 0.5);
    // The comparison is exact and in double: 0.9f merely widened would read 0.89999998 and fail,
    // so the state has to carry the short decimal value.
    EXPECT_EQ(run.state["musicPitch"], 0.9);
    EXPECT_FALSE(run.state["musicMuted"].get<bool>());
    EXPECT_TRUE(run.state["disk"].get<bool>());  // the first start's write
    EXPECT_EQ(run.state["eraseButtonTMP"], " ");
    EXPECT_FALSE(run.state["eraseCountdownVisible"].get<bool>());
    ASSERT_EQ(run.state["levelButtons"].size(), 3u);
    EXPECT_EQ(run.state["levelButtons"][0],
              (nlohmann::json{{"interactable", true}, {"medal", nullptr}, {"bonusMarkShown", false}}));
    EXPECT_FALSE(run.state["levelButtons"][1]["interactable"].get<bool>());
    // The save holds 64 level records though only three level files exist, so its length does not
    // follow the files found; the buttons above do.
    EXPECT_EQ(run.state["playerData"]["levelInfo"].size(), 64u);
    EXPECT_FALSE(run.state["services"]["authenticated"].get<bool>());
    EXPECT_FALSE(data.Read("save.dat").empty());
}

TEST_F(GameHooksTest, CallsReachTheMenuControlsAndSettingsSurviveTheNextRun) {
    // The 40 frames let the title's opening pause pass, without which StartGame is refused. The
    // two sliders count in tenths: 8 gives a volume of 0.8 and 5 a speed of 0.5.
    const Outcome first = RunWithData(
        "wait 40\n"
        "call StartGame\n"
        "wait 20\n"
        "call ShowMenu 2\n"
        "set sliderVolume 8\n"
        "set sliderSpeed 5\n"
        "set musicToggle 0\n"
        "call SetQuality 2\n"
        "call CloseMenus 1\n"
        "wait 1\n");
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_TRUE(first.state["gm"]["inGame"].get<bool>());
    EXPECT_EQ(first.state["menus"], nlohmann::json::array({0}));
    EXPECT_EQ(first.state["effectsVolume"], 0.8);
    EXPECT_EQ(first.state["gameSpeed"], 0.5);
    EXPECT_TRUE(first.state["musicMuted"].get<bool>());
    EXPECT_EQ(first.state["qualityLevel"], 2);

    // This run sets nothing itself, so values other than the defaults can only come from the save
    // the first run left in the data folder.
    const Outcome again = RunWithData("wait 1\n");
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.state["effectsVolume"], 0.8);
    EXPECT_EQ(again.state["gameSpeed"], 0.5);
    EXPECT_TRUE(again.state["musicMuted"].get<bool>());
    EXPECT_EQ(again.state["playerData"]["visualQuality"], 2);
}

TEST_F(GameHooksTest, ACallTheGameRefusesIsPassedOnAndNotAnError) {
    // Within the title's short pause the start is refused by the game, not by the runner; the
    // component's own name still works too.
    const Outcome run = Run("call StartGame\nwait 1\ncall um ShowMenu 3\ncall LoadLevelNumber 7\n");
    // Code 0 shows that a refusal does not stop the script: StartGame comes before any frame has
    // run and has no effect, yet the later ShowMenu still opens menu 3.
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_FALSE(run.state["gm"]["inGame"].get<bool>());
    EXPECT_EQ(run.state["menus"], nlohmann::json::array({3}));
    // Level 7 is beyond the three files in the folder, so the number stays at 0.
    EXPECT_EQ(run.state["gm"]["curLevelNum"], 0);
}

TEST_F(GameHooksTest, BadCallsAndSetsAreBadLines) {
    struct Case {
        const char* script;
        int code;
        const char* message;
    };
    // Each message is only a piece of the expected error, looked for anywhere in it. Code 2 marks
    // a bad line, whether its form, its operation, its widget or its value is wrong; the failed
    // starts further down give 1.
    const std::vector<Case> cases{
        {"call\n", 2, "line 1: usage: call"},
        {"call ShowMenu two\n", 2, "expected a whole number, found 'two'"},
        {"wait 1\ncall NoSuchThing\n", 2, "line 2: call: no component of the game has an operation 'NoSuchThing'"},
        {"set sliderPitch 3\n", 2, "unknown widget 'sliderPitch'"},
        {"set sliderSpeed fast\n", 2, "expected a number, found 'fast'"},
        {"set musicToggle 2\n", 2, "musicToggle takes 0 or 1"},
    };
    for (const Case& c : cases) {
        const Outcome run = Run(c.script);
        EXPECT_EQ(run.code, c.code) << c.script;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.script << run.err;
    }
}

TEST_F(GameHooksTest, AScreenWhileSignedOutSignsInAndIsInTheState) {
    const Outcome run = RunWithData("wait 1\ncall Achievements\ncall Leaderboard\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json& services = run.state["services"];
    EXPECT_TRUE(services["authenticated"].get<bool>());
    // The size is asserted before the entries are read, since indexing a const JSON array past its
    // end is undefined.
    ASSERT_EQ(services["screens"].size(), 2u);
    EXPECT_EQ(services["screens"][0]["kind"], "achievements");
    EXPECT_EQ(services["screens"][1]["board"], "leaderboard_level_1_champions");
    // `screens` keeps both calls in order, while `screen` holds the latest one only.
    EXPECT_EQ(services["screen"]["kind"], "leaderboard");
}

TEST_F(GameHooksTest, QuitToDesktopSavesThenEndsTheRunTwoSecondsLater) {
    // The call comes after frame 1 and the dump after frame 120, one frame before the end. Two
    // seconds are 120 frames, so the quit lands in frame 1 + 120 = 121 and most of the last wait
    // is never played; played out, it would end at frame 320.
    const Outcome run =
        RunWithData("wait 1\ncall QuitToDesktop\nwait 119\ndump " + data / "before.json" + "\nwait 200\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(run.state["quit"].get<bool>());
    EXPECT_EQ(run.state["frame"], 121);
    EXPECT_FALSE(nlohmann::json::parse(data.Read("before.json"))["quit"].get<bool>());
}

TEST_F(GameHooksTest, AStartWithoutLevelFilesSaysSoAndFails) {
    const test::TempFolder empty;
    std::ostringstream out;
    std::ostringstream err;
    // Calls the runner directly because Run() would pass the fixture's filled assets folder.
    // Without a script the start itself has to fail.
    const int code = RunHeadless({"--headless", "--assets", empty.Path()}, out, err, GameHooks());
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.str().find("no level files"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(empty.Path()), std::string::npos) << err.str();
    EXPECT_TRUE(out.str().empty());
}

TEST_F(GameHooksTest, ALevelFileTheGameCouldNotBuildStopsALevelRun) {
    LevelData level = ReadLevelText(Level("S..N")).Value();
    // The level is valid as text and is cut short only afterwards. The writer stores the two
    // entries as they are, so it is the loading side that has to notice the missing ones.
    level.itemData.resize(2);
    const Bytes bytes = WriteLevelData(level);
    const test::TempFolder work;
    work.Write("short.dat", std::string(bytes.begin(), bytes.end()));
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunHeadless({"--headless", "--level", work / "short.dat"}, out, err, GameHooks());
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.str().find("short.dat: itemData has 2 entries, the game needs at least 4"), std::string::npos)
        << err.str();
}

// A level given by name: a pipe or a device is refused at once, and a name that is not UTF-8 is
// written out with its bytes escaped, wherever the state shows it.
TEST_F(GameHooksTest, ALevelRunTakesOnlyARegularFileAndAnyName) {
    const test::TempFolder work;
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here; a runner that opened it that way would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((work / "pipe.dat").c_str(), 0644), 0);
    // The device path is spelled as a std::string because a braced list in a range-for needs
    // elements of one type.
    for (const std::string& path : {work / "pipe.dat", std::string("/dev/zero")}) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunHeadless({"--headless", "--level", path}, out, err, GameHooks()), 1) << path;
        EXPECT_EQ(err.str(), path + ": not a regular file\n");
    }

    const Bytes bytes = WriteLevelData(ReadLevelText(Level("S..N")).Value());
    // The byte 0xff never occurs in UTF-8. The dot after it also ends the hex escape, which would
    // otherwise swallow any hex digits that followed.
    work.Write("odd\xff.dat", std::string(bytes.begin(), bytes.end()));
    work.Write("wait.txt", "wait 2\n");
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunHeadless({"--headless", "--level", work / "odd\xff.dat", "--script", work / "wait.txt",
                                  "--state-out", work / "state.json"},
                                 out, err, GameHooks());
    ASSERT_EQ(code, 0) << err.str();
    const nlohmann::json state = nlohmann::json::parse(work.Read("state.json"));
    // The name has lost its extension, and the one bad byte has become the four characters \xFF.
    // The JSON library throws by default when it writes text that is not UTF-8, so the escaping
    // has to come before the dump.
    EXPECT_EQ(state.at("levelFileNames"), nlohmann::json::array({"odd\\xFF"}));
}

}  // namespace
}  // namespace nb
