// The game as it starts for a player: level files in the packaged assets, maybe a save file in the
// data folder, the whole scene built, and its start-up run in the first frame. Tests of the
// start-up, the save file, the level list, the menus and the services share it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/LevelText.h"
#include "flow/GameManager.h"
#include "menus/UiManager.h"
#include "persistence/EditorManager.h"
#include "persistence/RecordCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Ui.h"
#include "platform/headless/HeadlessPlatform.h"
#include "player/PlayerController.h"
#include "scene/GameScene.h"
#include "support/CaptureErrors.h"
#include "support/ComponentLookup.h"

namespace nb::startup {

// A small board in the text form: the start, grass and the nest on the bottom row.
inline std::string SmallLevel(std::string_view row = "S..N") {
    std::string text = "board:\n";
    for (int y = BoardCells - 1; y > 0; --y) text += std::string(BoardCells, '~') + "\n";
    std::string bottom(row);
    bottom.resize(BoardCells, '~');
    return text + bottom + "\n";
}

inline Bytes LevelFile(std::string_view row = "S..N") {
    Result<LevelData> level = ReadLevelText(SmallLevel(row));
    EXPECT_TRUE(level.Ok()) << level.ErrorMessage();
    return WriteLevelData(level.Ok() ? level.Value() : LevelData());
}

class StartupFixture {
public:
    explicit StartupFixture(HeadlessOptions options = {}) : platform(std::move(options)) {}

    HeadlessPlatform platform;
    Scene scene{platform.Get()};
    GameRefs refs;

    GameManager& gm() { return *refs.gm; }
    UiManager& um() { return *refs.um; }
    EditorManager& ed() { return *refs.ed; }
    PlayerController& pc() { return *refs.pc; }

    // Level files L001 … in the in-memory assets.
    void AddLevels(int count) {
        for (int i = 1; i <= count; ++i) {
            std::string name = std::to_string(i);
            name.insert(0, 3 - std::min<size_t>(3, name.size()), '0');
            platform.memoryAssets()->files["L" + name + ".dat"] = LevelFile();
        }
    }
    void AddSave(const PlayerData& data) { WriteSave(WritePlayerData(data)); }
    void WriteSave(const Bytes& bytes) { ASSERT_TRUE(platform.files().WriteAll(SavePath(), bytes).Ok()); }
    std::string SavePath() { return platform.files().PersistentDataPath() + "/save.dat"; }
    bool SaveExists() { return platform.files().Exists(SavePath()); }
    // The save file as the game would read it.
    PlayerData Saved() {
        Result<Bytes> bytes = platform.files().ReadAll(SavePath());
        EXPECT_TRUE(bytes.Ok());
        if (!bytes) return {};
        Result<PlayerData> data = ReadPlayerData(bytes.Value());
        EXPECT_TRUE(data.Ok()) << data.ErrorMessage();
        return data.Ok() ? data.Value() : PlayerData{};
    }

    // Builds the scene and runs its first frame, in which the start-up runs.
    void Start() {
        refs = BuildGameScene(scene);
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) platform.Step(scene);
    }
    void Seconds(float gameSeconds) {
        const double until = scene.Time().time + static_cast<double>(gameSeconds) - 1e-6;
        for (int guard = 0; scene.Time().time < until && guard < 60 * 600; ++guard) platform.Step(scene);
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 60 * 60) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            platform.Step(scene);
        }
        return done();
    }
    // Past the title's short pause, then the game's start from the title menu; returns once the
    // first attempt has started.
    void StartGame() {
        Seconds(0.6f);
        gm().StartGame();
        ASSERT_TRUE(gm().inGame);
        ASSERT_TRUE(RunUntil([this] { return gm().playing && gm().timing; }, 60));
    }

    // The indices of the menu panels on show.
    std::vector<int> Menus() const {
        std::vector<int> shown;
        for (size_t i = 0; i < refs.um->uiMenus.size(); ++i) {
            if (refs.um->uiMenus[i]->ActiveSelf()) shown.push_back(static_cast<int>(i));
        }
        return shown;
    }
    GameObject& Panel(int m) const { return *refs.um->uiMenus[static_cast<size_t>(m)]; }
    // The level button of level index k.
    GameObject& LevelButton(int k) const { return Panel(3).Child(k + 6); }
    int LevelButtonCount() const {
        int count = 0;
        const GameObject& panel = Panel(3);
        for (int i = 6; i < panel.ChildCount(); ++i) count += panel.Child(i).IsDestroyed() ? 0 : 1;
        return count;
    }
    // A control by its path under a panel ("options/erase").
    GameObject& Control(int m, std::string_view path) const {
        GameObject* found = Panel(m).Find(path);
        if (found == nullptr) {
            ADD_FAILURE() << "no control " << path << " on panel " << m;
            std::abort();
        }
        return *found;
    }
    void Press(int m, std::string_view path) {
        Button* button = Control(m, path).GetComponent<Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Press();
    }
    std::vector<std::string> Sounds() {
        std::vector<std::string> names;
        for (size_t i = soundsSeen; i < platform.audio.played.size(); ++i)
            names.push_back(platform.audio.played[i].clip);
        soundsSeen = platform.audio.played.size();
        return names;
    }

private:
    size_t soundsSeen = 0;
};

class StartupTest : public ::testing::Test, public StartupFixture {};

}  // namespace nb::startup
