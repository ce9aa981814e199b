// The real program playing a level with --level: the game's state keys, a level played to its end
// through a script, and a level file that cannot be read; and a script typing the editor's name.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "../platform/headless/TempFolder.h"

namespace nb {
namespace {

struct Outcome {
    int code = -1;
    std::string err;
};

std::string Quoted(const std::string& s) {
    return "'" + s + "'";
}

Outcome RunLevel(const test::TempFolder& temp, const std::string& level, const std::string& script) {
    temp.Write("level.txt", level);
    temp.Write("run.txt", script);
    const std::string command = Quoted(NB_BINARY_DIR "/bin/nestbound") + " --headless --level " +
                                Quoted(temp / "level.txt") + " --script " + Quoted(temp / "run.txt") + " --state-out " +
                                Quoted(temp / "state.json") + " 2>" + Quoted(temp / "stderr.txt");
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, temp.Read("stderr.txt")};
}

// Start at (3, 4), grass to the right, the egg on (5, 4), the nest on (6, 4).
constexpr const char* Corridor =
    "board:\n"
    "~~~~~~~~~~\n~~~~~~~~~~\n~~~~~~~~~~\n~~~~~~~~~~\n~~~~~~~~~~\n"
    "~~~S..N~~~\n"
    "~~~~~~~~~~\n~~~~~~~~~~\n~~~~~~~~~~\n~~~~~~~~~~\n"
    "egg 0: x=5 y=4\n";

TEST(GameRunnerTest, TheStateCarriesTheGamesKeysByTheirOwnNames) {
    test::TempFolder temp;
    const Outcome run = RunLevel(temp, Corridor, "wait 15\npress RIGHT\nwait 20\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json state = nlohmann::json::parse(temp.Read("state.json"));
    for (const char* key : {"gm", "pc", "em", "tags", "tagMap", "grass", "logs", "boulders", "items", "labels",
                            "ripplePoolIndex", "boomPoolIndex", "playerData"}) {
        EXPECT_TRUE(state.contains(key)) << key;
    }
    EXPECT_TRUE(state["gm"]["playing"].get<bool>());
    EXPECT_TRUE(state["gm"]["inGame"].get<bool>());
    EXPECT_EQ(state["pc"]["x"], 4);
    EXPECT_EQ(state["pc"]["y"], 4);
    EXPECT_EQ(state["pc"]["facing"], 90);
    EXPECT_EQ(state["tags"][6][4], "Target");
    EXPECT_EQ(state["tagMap"][3][4], "Start");
    EXPECT_EQ(state["gm"]["targetX"], 6);
}

TEST(GameRunnerTest, ALevelPlayedToItsEndIsPerfect) {
    test::TempFolder temp;
    // Three hops right: grass, the egg's grass, then the nest; both grass cells visited, the one egg
    // delivered in order.
    const Outcome run =
        RunLevel(temp, Corridor, "wait 15\npress RIGHT\nwait 12\npress RIGHT\nwait 12\npress RIGHT\nwait 30\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json state = nlohmann::json::parse(temp.Read("state.json"));
    EXPECT_EQ(state["labels"]["statusTMP"], "Perfect! :)");
    EXPECT_EQ(state["em"]["collectedEggCount"], 1);
    EXPECT_TRUE(state["em"]["savedInOrder"].get<bool>());
}

TEST(GameRunnerTest, AnUnreadableLevelStopsTheRunWithTheReason) {
    test::TempFolder temp;
    const Outcome run = RunLevel(temp, "board:\nthis is not a board\n", "wait 1\n");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("level.txt"), std::string::npos) << run.err;
}

TEST(GameRunnerTest, AScriptTypesTheEditorsNameIntoTheLevelBeingMade) {
    test::TempFolder temp;
    // Typed before the editor asks for text, "lost" goes nowhere; the Backspaces take off the blank
    // board's "New Level" and the d of "Pond Hod".
    temp.Write("run.txt",
               "wait 90\ncall um EditorOpen\ntype \"lost\"\ncall um EditorSettings\ncall um EditorName\n"
               "type \"\\b\\b\\b\\b\\b\\b\\b\\b\\bPond Hod\\bp # a comment\"\nui Submit\nwait 1\n");
    const std::string command = Quoted(NB_BINARY_DIR "/bin/nestbound") + " --headless --data-dir " +
                                Quoted(temp / "data") + " --script " + Quoted(temp / "run.txt") + " --state-out " +
                                Quoted(temp / "state.json") + " 2>" + Quoted(temp / "stderr.txt");
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << temp.Read("stderr.txt");
    // The record keeps the name as its UTF-8 bytes.
    const std::string kept = temp.Read("data/editor.dat");
    EXPECT_NE(kept.find("Pond Hop # a comment"), std::string::npos);
    EXPECT_EQ(kept.find("lost"), std::string::npos);
    EXPECT_EQ(kept.find("New Level"), std::string::npos);
}

}  // namespace
}  // namespace nb
