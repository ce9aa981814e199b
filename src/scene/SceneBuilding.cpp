// Small helpers the scene's builders share.
#include "scene/SceneBuilding.h"

#include <utility>

#include "platform/core/Scene.h"

namespace nb::scene {

// The child is made in the parent's own scene, and its position counts from the parent: {7.5, 0,
// 7.5} under a tile is the cell's centre.
GameObject& AddChild(GameObject& parent, std::string name, Vec3 localPosition) {
    GameObject& child = parent.GetScene().CreateObject(std::move(name), &parent);
    child.SetLocalPosition(localPosition);
    return child;
}

// Doesn't check for a renderer already on `obj`, so call it once per object.
MeshRenderer& AddMesh(GameObject& obj, std::string_view mesh, std::string_view material, Color color) {
    MeshRenderer& renderer = obj.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material = Material{std::string(material), color};
    return renderer;
}

}  // namespace nb::scene
