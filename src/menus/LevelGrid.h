// Where the level buttons stand on the level-select panel: eight columns on a landscape screen, six
// on one held upright, where a button of the wide grid would be too small for a thumb. The front end
// says which shape the screen has (Canvas::portraitLayout); LevelGridPlaces moves the buttons to
// match whenever that or the number of buttons changes.
#pragma once

#include <cstddef>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace nb {

class Canvas;
class GameObject;

struct LevelGrid {
    // The button of the level with index k, in canvas units from the panel's centre.
    static Vec3 Position(size_t k, bool portrait);
};

class LevelGridPlaces : public Component {
public:
    const Canvas* canvas = nullptr;  // the menus' canvas, whose shape the front end sets
    GameObject* panel = nullptr;     // the level-select panel
    int firstChild = 0;              // its first level button

    void Update() override;

private:
    bool placedPortrait = false;
    int placedCount = 0;
};

}  // namespace nb
