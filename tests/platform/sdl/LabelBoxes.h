// The labels of the game's interface as the front end lays them out on one screen: where each text's
// glyphs lie, in pixels, and their colour. Laid out from the same scene a screenshot of the situation
// draws, so that a render test can look at the picture's pixels around each label.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace nb::sdl {

struct LabelBox {
    std::string name;  // the object's parent and own name, for messages
    std::string text;
    Vec2 min, max;  // the glyphs' quads, in pixels from the top left
    Color colour;
};

enum class Situation {
    Title,           // the title's menu over the turning board
    PauseOverGame,   // the options with the pause controls, over level 1
    LevelsOverGame,  // the level select, over level 1
};

// Empty when the interface's font cannot be found.
std::vector<LabelBox> LabelsOf(Situation situation, int width, int height);

// WCAG's contrast ratio of two colours (sRGB, alpha ignored), 1 to 21.
double ContrastRatio(Color a, Color b);

}  // namespace nb::sdl
