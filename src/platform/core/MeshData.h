// Geometry the front end draws by name: flat-shaded triangles with a colour per vertex, in the
// model's own units, built in code by the game's looks and uploaded once by the renderer.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace nb {

// One corner of a triangle. The drawn colour is `color` times the material's colour to the extent
// of `tint` (0 keeps the vertex's own colour, as for a beak or an eye; 1 takes the material's
// colour fully). Alpha multiplies the material's alpha.
struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Color color;
    float tint = 1;
};

// How the renderer treats a surface: solid and lit; water (lit and, at the higher quality levels,
// shining and moving); foam and glow are see-through and unlit.
enum class MeshSurface : uint8_t { Solid, Water, Foam, Glow };

struct MeshData {
    std::vector<MeshVertex> vertices;  // three per triangle, counter-clockwise seen from outside
    MeshSurface surface = MeshSurface::Solid;
    bool castsShadow = true;
};

}  // namespace nb
