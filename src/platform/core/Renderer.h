// What the front end draws: a mesh with a material on an object, and the orthographic camera.
// The game sets these; only the front end reads them.
#pragma once

#include <string>
#include <vector>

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
    // What must stay in sight on a screen of any shape: points in world space (the board's standing
    // cells). A front end whose screen is not the shape the orthographic size was chosen for frames
    // these into the part of the screen its interface leaves free. Empty: the plain size.
    std::vector<Vec3> keepInView;
    // The yaw the camera's holder rests at; it also rests at every quarter turn from there.
    float restYaw = 0;
    // Whether the framing applies now: during a game, not behind the title's turning board.
    bool keepInViewNow = false;
};

}  // namespace nb
