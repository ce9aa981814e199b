// Flat pictures for the user interface, drawn by name: coloured triangles in a unit box, built in
// code by the game's looks.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace nb {

// A corner in the sprite's box: x right and y up, both from -0.5 to 0.5. The colour is multiplied by
// the image's colour to the extent of `tint`, as for meshes.
struct SpriteVertex {
    Vec2 position;
    Color color;
    float tint = 1;
};

// How an image's fill amount cuts the sprite: not at all; radially, what remains running
// counter-clockwise from the top so that its edge moves clockwise as the amount falls (a clock); or
// from the right, what remains starting at the left.
enum class SpriteFill : uint8_t { None, Radial, Horizontal };

struct SpriteData {
    std::vector<SpriteVertex> vertices;  // three per triangle
    std::vector<SpriteVertex> backdrop;  // drawn first and never cut by the fill (a clock's dial)
    Vec2 size{64, 64};                   // on the canvas at scale 1, in canvas units
    SpriteFill fill = SpriteFill::None;
};

}  // namespace nb
