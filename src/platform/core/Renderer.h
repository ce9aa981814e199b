// What the front end draws: a mesh with a material on an object, and the orthographic camera.
// The game sets these; only the front end reads them.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace nb {

struct Material {
    std::string name;
    Color color;
};

class MeshRenderer : public Component {
public:
    std::string mesh;
    Material material;
};

class Camera : public Component {
public:
    float orthographicSize = 70;
    bool orthographic = true;
};

}  // namespace nb
