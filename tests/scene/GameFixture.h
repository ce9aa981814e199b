// The game on the headless platform for tests: builds the whole scene, plays a board written in the
// level text form as level index 0 of a game in progress, and steps frames with scripted presses.
// The tests of the bird, the pieces, the flow and the scene share it: small boards drawn in a few
// rows, steps that must land, and the head-up labels, panels and sounds they look at.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/LevelRecords.h"
#include "flow/GameManager.h"
#include "menus/UiManager.h"
#include "persistence/EditorManager.h"
#include "persistence/PlayerRecords.h"
#include "pieces/EggBehaviour.h"
#include "pieces/EggManager.h"
#include "pieces/ItemManager.h"
#include "pieces/TileBehaviour.h"
#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/Ui.h"
#include "platform/headless/HeadlessPlatform.h"
#include "player/PlayerController.h"
#include "scene/GameScene.h"
#include "support/ComponentLookup.h"

namespace nb {

// What a level's text holds besides its board: `header` lines go before the board, `pieces` (eggs,
// items) after it. Named at the call, so the two cannot be swapped: Level({"S.#N"}, {.pieces = ...}).
struct LevelLines {
    std::string header = {};
    std::string pieces = {};
};

// A level in the text form. `rows` are drawn top line first and the last of them is y = 0; cells
// and rows they leave out, and spaces, are water. The blank level's four eggs stay off unless
// `lines.pieces` places them.
std::string Level(const std::vector<std::string_view>& rows, const LevelLines& lines = {});
// A whole board of rock with the start at (sx, sy).
std::string RockLevel(int sx, int sy, std::string_view header = {});
// The level record of a level text; a text that does not read fails the test.
LevelData Record(const std::string& text);

// How often a clip is among `sounds`, and whether it is there at all.
int Count(const std::vector<std::string>& sounds, std::string_view clip);
bool Played(const std::vector<std::string>& sounds, std::string_view clip);

// Shown: the object and the text both on.
bool Shown(const Text& label);

// Names a table's cases after their `name` member, so that a failure says which row.
struct CaseName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& c) const {
        return c.param.name;
    }
};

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

    // Presses one direction (the camera at its home turn) or button and runs frames until the hop or
    // dash has landed, or the step was refused; a step that never lands fails the test.
    void Step(Action action);
    void Steps(std::span<const Action> actions);
    void Steps(std::initializer_list<Action> actions);
    // Runs until a camera turn or a falling log lets the bird go again.
    void UntilFree();
    // Waits out the restart cool-down that follows every start of an attempt.
    void PastCoolDown();
    // Loads another level into the game in progress, as the level loader does, and runs until its
    // first attempt has started.
    void Load(const std::string& text);
    // Puts a level file into the packaged assets, under `name`.dat.
    void AddLevelFile(const std::string& name, const std::string& text);
    double Now() const;

    // The cell's tile, and its grass (a cell without grass fails the test and ends it).
    GameObject* Tile(int x, int y);
    TileBehaviour& Grass(int x, int y);
    EggBehaviour& Egg(int slot);
    GameObject& EggObject(int slot);
    bool AtCell(int x, int y);
    bool AccessoryFlag(std::string_view flag);

    // The head-up display.
    Text& Status();
    Text& Tries();
    Text& Seeds();
    Image& Clock();
    bool PanelShown(int m);
    // The achievements reported, in order.
    std::vector<std::string> Achievements() const;

private:
    size_t soundsSeen = 0;
};

}  // namespace nb
