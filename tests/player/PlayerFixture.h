// The bird's tests: small boards drawn in a few rows, and steps that run until the bird has landed.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "flow/GameManager.h"
#include "pieces/EggBehaviour.h"
#include "pieces/EggManager.h"
#include "pieces/ItemManager.h"
#include "pieces/TileBehaviour.h"
#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ui.h"
#include "player/PlayerController.h"
#include "scene/GameFixture.h"

namespace nb {

// A level in the text form. `rows` are drawn top line first and the last of them is y = 0; cells
// and rows they leave out, and spaces, are water. `header` lines go before the board, `pieces` (eggs, items)
// after it.
inline std::string Level(const std::vector<std::string_view>& rows, std::string_view header = {},
                         std::string_view pieces = {}) {
    std::vector<std::string> lines(BoardCells, std::string(BoardCells, '~'));
    int y = static_cast<int>(rows.size()) - 1;
    for (const std::string_view row : rows) {
        std::string& line = lines[static_cast<size_t>(BoardCells - 1 - y)];
        for (size_t i = 0; i < row.size() && i < line.size(); ++i) {
            if (row[i] != ' ') line[i] = row[i];
        }
        --y;
    }
    std::string text(header);
    text += "board:\n";
    for (const std::string& line : lines) text += line + "\n";
    text += pieces;
    return text;
}

// Whole board of rock with the start at (sx, sy).
inline std::string RockLevel(int sx, int sy, std::string_view header = {}) {
    std::string text(header);
    text += "board:\n";
    for (int y = BoardCells - 1; y >= 0; --y) {
        std::string line(BoardCells, '#');
        if (y == sy) line[static_cast<size_t>(sx)] = 'S';
        text += line + "\n";
    }
    return text;
}

inline bool Contains(const std::vector<std::string>& sounds, std::string_view clip) {
    return std::find(sounds.begin(), sounds.end(), clip) != sounds.end();
}

class PlayerTest : public GameFixture {
protected:
    // Presses and runs frames until the hop or dash has landed (or the step was refused).
    void Step(Action action) {
        Press({action});
        ASSERT_TRUE(RunUntil([this] { return !pc().moving && !pc().dashing; }, 120)) << "the step never landed";
    }
    void Steps(std::initializer_list<Action> actions) {
        for (const Action a : actions) Step(a);
    }
    // Runs until a camera turn or a falling log lets the bird go again.
    void UntilFree() {
        ASSERT_TRUE(RunUntil([this] { return !pc().movingParts; }, 240));
    }
    // Waits out the restart cool-down that follows the start of an attempt.
    void PastCoolDown() {
        ASSERT_TRUE(RunUntil([this] { return !gm().postResetDelay; }, 240));
    }

    bool AccessoryFlag(std::string_view flag) { return pc().accessAnimator->GetBool(flag); }
    TileBehaviour& Grass(int x, int y) { return *gm().tileBe[static_cast<size_t>(x)][static_cast<size_t>(y)]; }
    std::string SeedsLabel() { return gm().seedsTMP->text; }
    std::string StatusLabel() { return gm().statusTMP->text; }
    bool AtCell(int x, int y) { return pc().x == x && pc().y == y; }
};

}  // namespace nb
