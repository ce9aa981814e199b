// The solver's timing held to the game's: each moment the solver's rules lean on is measured in the
// game itself, played by the headless runner frame by frame, so that a change to the game's timing
// that the solver's model does not follow fails here.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "SolverLevelText.h"
#include "ToolTestFolder.h"
#include "app/HeadlessRunner.h"
#include "app/SceneHooks.h"
#include "platform/headless/HeadlessPlatform.h"
#include "solver/SolverTiming.h"

namespace nb {
namespace {

using solver::GameTiming;
using solver::SolverTiming;
using test::LevelText;

// The runner's state after each frame of [from, to], with `presses` (frame -> action) made on the
// way; frame 1 is the level's load, as in a solution's script.
class Watch {
public:
    Watch(const std::string& level, const std::map<int, std::string>& presses, int from, int to) {
        const ToolTestFolder folder;
        std::string script;
        int waiting = 0;
        for (int frame = 1; frame <= to; ++frame) {
            const auto press = presses.find(frame);
            if (press == presses.end() && frame < from) {
                ++waiting;
                continue;
            }
            if (waiting > 0) script += "wait " + std::to_string(waiting) + "\n";
            waiting = 0;
            script += press != presses.end() ? "press " + press->second + "\n" : "wait 1\n";
            if (frame >= from) script += "dump " + folder.Path(std::to_string(frame) + ".json") + "\n";
        }
        std::ostringstream out;
        std::ostringstream err;
        const int code = RunHeadless({"--headless", "--level", folder.Write("level.txt", level), "--script",
                                      folder.Write("script.txt", script), "--state-out", folder.Path("final.json")},
                                     out, err, DefaultSceneHooks());
        EXPECT_EQ(code, 0) << err.str();
        if (code != 0) return;
        for (int frame = from; frame <= to; ++frame) {
            states[frame] = nlohmann::json::parse(folder.Read(std::to_string(frame) + ".json"));
        }
    }

    // The first frame from `after` on whose state holds `test`; 0 when none does.
    int First(const std::function<bool(const nlohmann::json&)>& test, int after = 0) const {
        for (const auto& [frame, state] : states) {
            if (frame >= after && test(state)) return frame;
        }
        return 0;
    }

private:
    std::map<int, nlohmann::json> states;
};

const auto Tag = [](int x, int y, const std::string& tag) {
    return [=](const nlohmann::json& state) { return state["tags"][x][y] == tag; };
};
const auto Still = [](int x) {
    return [=](const nlohmann::json& state) { return !state["pc"]["moving"].get<bool>() && state["pc"]["x"] == x; };
};

const SolverTiming timing = GameTiming();

TEST(SolverTimingTest, TheAttemptStartsAndEndsWhenTheSolverCountsOnIt) {
    EXPECT_EQ(1.0f / static_cast<float>(solver::FramesPerSecond), HeadlessPlatform::FrameSeconds)
        << "the solver counts in the runner's frames";
    const std::string level = LevelText({"~S##N~~~~~"}, {"egg 0: x=3 y=1"}, false);
    // A press in every frame: the first the game takes moves the bird.
    std::map<int, std::string> everyFrame;
    for (int frame = 1; frame <= 20; ++frame) everyFrame[frame] = "RIGHT";
    const Watch start(level, everyFrame, 1, 20);
    const int taken = start.First([](const nlohmann::json& s) { return s["pc"]["x"] != 1 || s["pc"]["moving"]; });
    EXPECT_EQ(timing.firstPress, taken + 2);
    const int counting = start.First([](const nlohmann::json& s) { return s["gm"]["timerTime"].get<double>() > 0; });
    EXPECT_EQ(timing.clockStart, counting - 1);

    const int end = timing.clockStart + timing.clockFrames;
    const Watch timeUp(level, {}, end - 5, end + 5);
    const int full = timeUp.First([](const nlohmann::json& s) { return s["gm"]["timerTime"].get<double>() >= 1; });
    EXPECT_EQ(full, end);
}

TEST(SolverTimingTest, AHopLandsAndItsGrassSinksWhenTheSolverCountsOnIt) {
    const int press = timing.firstPress;
    const Watch watch(LevelText({"~S.#N~~~~~"}, {"egg 0: x=3 y=1"}, false), {{press, "RIGHT"}, {press + 15, "RIGHT"}},
                      press, press + 160);
    const int landed = watch.First(Still(2), press);
    EXPECT_EQ(timing.hop, landed - press);
    EXPECT_EQ(timing.sinkAfterLanding, watch.First(Tag(2, 1, "Water")) - landed);
}

TEST(SolverTimingTest, APadDipsWhenTheSolverCountsOnIt) {
    const std::string level = LevelText({"~S#o#N~~~~"}, {"egg 0: x=4 y=1"}, false);
    // On the pad at `landed`, back on the rock 15 frames later, on the pad again `again` frames after
    // the first landing, and off it once more.
    const auto dips = [&](int again) {
        const int onPad = timing.firstPress + 15;
        const int landed = onPad + timing.hop;
        const Watch watch(level,
                          {{timing.firstPress, "RIGHT"},
                           {onPad, "RIGHT"},
                           {onPad + 15, "LEFT"},
                           {landed + again - timing.hop, "RIGHT"},
                           {landed + again + 15 - timing.hop, "LEFT"}},
                          landed, landed + again + 60);
        const int under = watch.First(Tag(3, 1, "Water"));
        const int back = watch.First(Tag(3, 1, "Pad"), under);
        const int underAgain = watch.First(Tag(3, 1, "Water"), landed + again);
        return std::array<int, 4>{landed, under - landed, back - landed, underAgain - (landed + again)};
    };
    const std::array<int, 4> ready = dips(timing.padReadyAfterLanding);
    EXPECT_EQ(timing.padWaterAfterLanding, ready[1]);
    EXPECT_EQ(timing.padBackAfterLanding, ready[2]);
    // Landed on again once its dip is over, the pad dips again as the first time.
    EXPECT_EQ(ready[3], timing.padWaterAfterLanding);
}

TEST(SolverTimingTest, ALogAndABoulderTakeTheTimeTheSolverCountsOnThem) {
    // A seed bag on the rock by the start pays for the log and for the push.
    const int hit = timing.firstPress + 15;
    const Watch log(LevelText({"~S#1~#N~~~"}, {"egg 0: x=5 y=1", "item 0: id=0 x=2 y=1"}),
                    {{timing.firstPress, "RIGHT"}, {hit, "RIGHT"}}, hit, hit + 60);
    ASSERT_EQ(log.First(Tag(4, 1, "LogX")), hit);
    const int letGo = log.First([](const nlohmann::json& s) { return !s["pc"]["movingParts"].get<bool>(); }, hit);
    EXPECT_EQ(timing.logHold, letGo + 1 - hit);

    const Watch boulder(LevelText({"~S#B~#N~~~"}, {"egg 0: x=5 y=1", "item 0: id=0 x=2 y=1"}),
                        {{timing.firstPress, "RIGHT"}, {hit, "RIGHT"}}, hit, hit + 60);
    ASSERT_EQ(boulder.First(Tag(4, 1, "Block")), hit);
    EXPECT_EQ(timing.boulderWaterAfterPush, boulder.First(Tag(4, 1, "Water"), hit) - hit);
}

}  // namespace
}  // namespace nb
