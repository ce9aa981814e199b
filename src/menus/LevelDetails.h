// Under the level grid: the selected level's number and name, its medal, bonus mark, best time and
// tries, in place of the "pick a level" hint while a level button has the focus.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace nb {

class GameManager;
class GameObject;
class MenuFocus;
class Text;
struct LevelInfo;

class LevelDetails : public Component {
public:
    GameManager* gm = nullptr;
    MenuFocus* focus = nullptr;
    GameObject* panel = nullptr;  // the level-select panel
    int firstChild = 0;           // its first level button
    Text* label = nullptr;
    std::string hint;  // what the label says when no level button has the focus

    void Update() override;

    // The line for the level of index k with its stored progress and name.
    static std::string Line(int k, const std::string& name, const LevelInfo& info);

private:
    int shownLevel = -2;
    std::string shownName;
};

}  // namespace nb
