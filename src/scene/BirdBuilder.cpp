// The bird: its node moves from cell to cell, its model turns to the facing, and under the model a
// lift node (raised by the hop arc) carries the body, the carried egg, the second egg that is tossed
// in an exchange, and the accessories. The
// eggs, the halo and the crown are hidden by the controllers' entry states from the first frame on.
#include "platform/core/Scene.h"
#include "scene/SceneBuilding.h"
#include "scene/SceneParts.h"

namespace nb::scene {

BirdParts BuildBird(Scene& scene, const SceneControllers& controllers) {
    BirdParts parts;
    GameObject& bird = scene.CreateObject("bird");
    parts.bird = &bird;
    parts.animator = &bird.AddComponent<Animator>(controllers.bird);

    GameObject& model = AddChild(bird, "model", {CellCentre, 0, CellCentre});
    parts.model = &model;
    GameObject& lift = AddChild(model, "lift");
    parts.lift = &lift;
    AddMesh(AddChild(lift, "body"), "bird", "feathers", {0.98f, 0.90f, 0.60f, 1});
    GameObject& egg = AddChild(lift, "egg", {0, 6, 0});
    parts.egg = &AddMesh(egg, "egg", "egg0", EggColors[0]);
    GameObject& fakeEgg = AddChild(lift, "fakeEgg", {0, 6, 0});
    parts.fakeEgg = &AddMesh(fakeEgg, "egg", "egg0", EggColors[0]);

    GameObject& accessory = AddChild(lift, "accessory", {0, 12, 0});
    parts.accessory = &accessory.AddComponent<Animator>(controllers.accessory);
    GameObject& halo = AddChild(accessory, "halo");
    AddMesh(halo, "halo", "gold", {1.0f, 0.85f, 0.30f, 1});
    GameObject& crown = AddChild(accessory, "crown");
    AddMesh(crown, "crown", "gold", {1.0f, 0.80f, 0.10f, 1});
    return parts;
}

}  // namespace nb::scene
