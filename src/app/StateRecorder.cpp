// Building the state JSON from the headless platform's recorders and the scene's writers.
#include "app/StateRecorder.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "app/SceneHooks.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"

namespace nb {

// Turns one moment of a headless run into JSON and puts it on disk. Capture reads the clocks and
// settings as they stand, but takes sounds, pulses and service reports from the platform's lists,
// remembering how far into each it has read so that just the new tail is reported. The scene's
// writers then add to the same object, StateText lays it out and WriteStateFile stores it. Float
// settings and volumes pass through JsonFloat, so 0.1f appears as 0.1 and not as its widened
// double.
double JsonFloat(float value) {
    // The shortest text that reads back as the same float, read as a double.
    char text[32];
    // One byte is held back, because to_chars writes no terminator and strtod needs one.
    const auto [end, ec] = std::to_chars(text, text + sizeof(text) - 1, value);
    if (ec != std::errc()) return static_cast<double>(value);
    *end = '\0';
    return std::strtod(text, nullptr);
}

// A capture moves the counters, so a second one with nothing in between gives empty lists; two
// readers that each want their own differences need a recorder each.
nlohmann::json StateRecorder::Capture(RunContext& run, const SceneHooks& hooks) {
    HeadlessPlatform& platform = run.platform;
    const GameTime& time = run.scene.Time();
    nlohmann::json state;
    state["scene"] = hooks.sceneName;
    state["frame"] = time.frameCount;
    state["time"] = time.time;
    state["realTime"] = time.realtimeSinceStartup;
    state["timeScale"] = JsonFloat(time.timeScale);
    state["seed"] = platform.Options().seed;
    state["quit"] = platform.app.quitRequested;
    state["targetFrameRate"] = platform.app.targetFrameRate;
    state["gamepads"] = platform.input.GamepadCount();

    nlohmann::json sounds = nlohmann::json::array();
    const std::vector<SoundRecord>& played = platform.audio.played;
    // With 3 sounds seen and 5 recorded, entries 3 and 4 are written and the count becomes 5. This
    // relies on the list only being appended to between captures.
    for (size_t i = soundsSeen; i < played.size(); ++i) {
        sounds.push_back(
            {{"clip", played[i].clip}, {"volume", JsonFloat(played[i].volume)}, {"source", played[i].source}});
    }
    soundsSeen = played.size();
    state["sounds"] = std::move(sounds);

    nlohmann::json haptics = nlohmann::json::array();
    const std::vector<HapticKind>& pulses = platform.haptics.pulses;
    for (size_t i = pulsesSeen; i < pulses.size(); ++i) haptics.push_back(std::string(HapticName(pulses[i])));
    pulsesSeen = pulses.size();
    state["haptics"] = std::move(haptics);
    state["hapticsEnabled"] = platform.haptics.Enabled();

    const HeadlessServices& services = platform.services;
    nlohmann::json scores = nlohmann::json::array();
    for (size_t i = scoresSeen; i < services.scores.size(); ++i) {
        scores.push_back({{"board", services.scores[i].boardId}, {"score", services.scores[i].score}});
    }
    scoresSeen = services.scores.size();
    nlohmann::json achievements = nlohmann::json::array();
    for (size_t i = achievementsSeen; i < services.achievements.size(); ++i) {
        achievements.push_back(
            {{"id", services.achievements[i].achievementId}, {"progress", services.achievements[i].progress}});
    }
    achievementsSeen = services.achievements.size();
    nlohmann::json shown = nlohmann::json::array();
    for (size_t i = shownSeen; i < services.shown.size(); ++i) shown.push_back(services.shown[i]);
    shownSeen = services.shown.size();
    state["services"] = {{"authenticated", services.authenticated},
                         {"scores", std::move(scores)},
                         {"achievements", std::move(achievements)},
                         {"shown", std::move(shown)}};

    // The writers run last, in their order, on the object filled so far, so they can read or
    // replace the keys above.
    for (const StateWriter& writer : hooks.stateWriters) {
        if (writer) writer(run, state);
    }
    return state;
}

std::string StateText(const nlohmann::json& state) {
    return state.dump(2) + "\n";
}

Status WriteStateFile(const std::string& path, const nlohmann::json& state) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return Error{"cannot write '" + path + "': " + std::strerror(errno)};
    file << StateText(state);
    // Flushing before the check brings out a failed write that buffering would hide until the
    // destructor, where it couldn't be reported.
    file.flush();
    if (!file) return Error{"cannot write '" + path + "': " + std::strerror(errno)};
    return Success();
}

}  // namespace nb
