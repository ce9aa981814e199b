// Small helpers the scene's builders share: child nodes, meshes and UI widgets on new objects.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Renderer.h"

namespace nb::scene {

// A new child of `parent` at a local position.
GameObject& AddChild(GameObject& parent, std::string name, Vec3 localPosition = {});

// A renderer drawing `mesh` with a plain material of that colour.
MeshRenderer& AddMesh(GameObject& obj, std::string_view mesh, std::string_view material, Color color);

}  // namespace nb::scene
