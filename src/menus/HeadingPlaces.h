// The level select's heading row holds the ways out to the other pages (My levels, the editor):
// beside the heading's word on a wide screen; on a screen held upright, whose top row has no room
// for the word as well, in its place.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace nb {

class Canvas;
class GameObject;
class Text;

class HeadingPlaces : public Component {
public:
    struct Place {
        std::string child;  // a child of the heading, by name
        Vec3 wide;
        Vec3 upright;
    };
    const Canvas* canvas = nullptr;
    Text* heading = nullptr;
    std::string word;  // the heading's word, shown on a wide screen
    std::vector<Place> places;

    void Update() override;

private:
    bool placed = false;
    bool placedPortrait = false;
};

}  // namespace nb
