// The game flow's tests: boards of a few rows, steps that run until the bird has landed, and the
// head-up labels, panels and recorded sounds they look at.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "board/LevelText.h"
#include "flow/GameManager.h"
#include "menus/UiManager.h"
#include "persistence/EditorManager.h"
#include "persistence/RecordCodec.h"
#include "pieces/EggManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ui.h"
#include "player/PlayerController.h"
#include "scene/GameFixture.h"

namespace nb::flowtest {

// A level in the text form. `rows` are drawn top line first and the last of them is y = 0; cells
// and rows they leave out are water. `header` lines go before the board, `pieces` (eggs, items)
// after it; the blank level's four eggs stay off unless `pieces` places them.
inline std::string Level(std::initializer_list<std::string_view> rows, std::string_view pieces = {},
                         std::string_view header = {}) {
    std::vector<std::string> lines(BoardCells, std::string(BoardCells, '~'));
    int y = static_cast<int>(rows.size()) - 1;
    for (const std::string_view row : rows) {
        std::string& line = lines[static_cast<size_t>(BoardCells - 1 - y)];
        for (size_t i = 0; i < row.size() && i < line.size(); ++i) line[i] = row[i];
        --y;
    }
    std::string text(header);
    text += "board:\n";
    for (const std::string& line : lines) text += line + "\n";
    text += pieces;
    return text;
}

inline LevelData Record(const std::string& text) {
    Result<LevelData> level = ReadLevelText(text);
    EXPECT_TRUE(level.Ok()) << level.ErrorMessage();
    return level.Ok() ? level.Value() : LevelData();
}

inline int Count(const std::vector<std::string>& sounds, std::string_view clip) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
}

// The object's component of that type; a missing one ends the test program, as a scene fault.
template <class T>
T& Get(const GameObject& obj) {
    T* component = obj.GetComponent<T>();
    if (component == nullptr) std::abort();
    return *component;
}

// Shown: the object and the text both on.
inline bool Shown(const Text& label) {
    return label.Object().ActiveInHierarchy() && label.Enabled();
}

class FlowTest : public GameFixture {
protected:
    // Presses and runs frames until the hop has landed (or the step was refused).
    void Step(Action action) {
        Press({action});
        ASSERT_TRUE(RunUntil([this] { return !pc().moving; }, 120)) << "the step never landed";
    }
    // Past the restart cool-down that follows every start of an attempt.
    void PastCoolDown() {
        ASSERT_TRUE(RunUntil([this] { return !gm().postResetDelay; }, 120));
    }
    // Loads another level into the game in progress, as the level loader does, and runs until its
    // first attempt has started.
    void Load(const std::string& text) {
        refs.ed->PlayLevelRecord(Record(text), "level");
        ASSERT_TRUE(RunUntil([this] { return gm().playing; }, 60));
    }
    double Now() const { return scene.Time().time; }

    Text& Status() { return *gm().statusTMP; }
    Text& Tries() { return *gm().triesTMP; }
    Image& Clock() { return *gm().um->timerImage; }
    bool PanelShown(int m) { return gm().um->uiMenus[static_cast<size_t>(m)]->ActiveSelf(); }
    std::vector<std::string> Achievements() const {
        std::vector<std::string> ids;
        for (const ProgressReport& r : platform.services.achievements) ids.push_back(r.achievementId);
        return ids;
    }
    // Puts a level file into the packaged assets, under `name`.dat.
    void AddLevelFile(const std::string& name, const std::string& text) {
        ASSERT_NE(platform.memoryAssets(), nullptr);
        platform.memoryAssets()->files[name + ".dat"] = WriteLevelData(Record(text));
    }
};

}  // namespace nb::flowtest
