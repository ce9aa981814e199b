// The game on the headless platform for tests: builds the whole scene, plays a board written in the
// level text form as level index 0 of a game in progress, and steps frames with scripted presses.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/PlayerRecords.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/GameScene.h"

namespace nb {

class GameFixture : public ::testing::Test {
protected:
    HeadlessPlatform platform;
    Scene scene{platform.Get()};
    GameRefs refs;

    GameManager& gm();
    PlayerController& pc();
    EggManager& em();
    ItemManager& im();
    BoulderManager& bm();

    // Builds the scene and plays the level written in the level text form (board drawn one character
    // per brush, y = 9 on the top line) as level index 0 with a game in progress, like the runner's
    // --level; returns once the first attempt has started (gm().playing is true). `progress` replaces
    // the fresh PlayerData (for flipX, tries, crown ...).
    void PlayLevel(std::string_view levelText, const PlayerData* progress = nullptr);
    // Pressed down in the next frame; runs that frame.
    void Press(std::initializer_list<Action> actions);
    void Frames(int n);
    // Frames until that much game time has passed.
    void Seconds(float gameSeconds);
    // Frames until `done` holds (checked before each frame); false when it never did.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 60 * 60);
    // The cell's live tag.
    std::string Tag(int x, int y) const;
    // The clip names played since the last call.
    std::vector<std::string> Sounds();

private:
    size_t soundsSeen = 0;
};

}  // namespace nb
