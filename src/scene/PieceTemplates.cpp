// The templates of the pieces that stand on the board without being tiles: the boulder, the egg,
// the three items, and the pooled ripple and splash.
#include <string>

#include "board/BrushTable.h"
#include "effects/BoomBehaviour.h"
#include "effects/RippleBehaviour.h"
#include "pieces/BoulderBehaviour.h"
#include "pieces/EggBehaviour.h"
#include "scene/SceneBuilding.h"
#include "scene/SceneData.h"

namespace nb::scene {
namespace {

constexpr Color BoulderColor{0.45f, 0.44f, 0.46f, 1};
constexpr Color SeedsColor{0.95f, 0.85f, 0.45f, 1};
constexpr Color AppleColor{0.85f, 0.15f, 0.15f, 1};
constexpr Color CrownColor{1.0f, 0.80f, 0.10f, 1};
// Shared by the ripple and the splash; the alpha of 0.8 lets a little of what lies beneath show
// through.
constexpr Color FoamColor{0.90f, 0.96f, 1.0f, 0.8f};

}  // namespace

std::vector<Material> FloorMaterials() {
    return {Material{"floorLake", {0.16f, 0.38f, 0.66f, 1}}, Material{"floorMarsh", {0.22f, 0.40f, 0.36f, 1}},
            Material{"floorDusk", {0.26f, 0.24f, 0.50f, 1}}, Material{"floorIce", {0.60f, 0.80f, 0.92f, 1}}};
}

std::vector<Material> EggMaterials() {
    std::vector<Material> materials;
    // The name comes from the colour's position, so the first is "egg0" and the next "egg1".
    // Reordering EggColors therefore changes which colour each name stands for.
    for (size_t i = 0; i < EggColors.size(); ++i)
        materials.push_back(Material{"egg" + std::to_string(i), EggColors[i]});
    return materials;
}

Template MakeBoulderTemplate(const SceneLinks& links, const SceneControllers& controllers) {
    // The function holds copies of links and controllers, so it can run after this call has
    // returned. Fill in both before making the template: later changes to the caller's objects do
    // not reach the copies.
    return Template{
        "boulder", "", [links, controllers](GameObject& obj) {
            // The mesh hangs on a child shifted by CellCentre in x and z, which centres it in the
            // cell while the object's own origin stays unshifted.
            AddMesh(AddChild(obj, "model", {CellCentre, 0, CellCentre}), "boulder", "boulder", BoulderColor);
            Animator& animator = obj.AddComponent<Animator>(controllers.boulder);
            BoulderBehaviour& boulder = obj.AddComponent<BoulderBehaviour>();
            boulder.gm = links.gm;
            // The behaviour keeps this pointer, so the Animator is added first and must stay at
            // the same address while the behaviour uses it.
            boulder.animator = &animator;
            boulder.boulderGO = &obj;
        }};
}

// The first child carries the renderer whose material shows the egg's colour.
Template MakeEggTemplate(const SceneLinks& links, const SceneControllers& controllers) {
    return Template{"egg", "", [links, controllers](GameObject& obj) {
                        // The egg starts with the first colour and the matching material name from
                        // EggMaterials, so EggColors must not be empty.
                        AddMesh(AddChild(obj, "model", {CellCentre, 0, CellCentre}), "egg", "egg0", EggColors[0]);
                        Animator& animator = obj.AddComponent<Animator>(controllers.egg);
                        EggBehaviour& egg = obj.AddComponent<EggBehaviour>();
                        egg.animator = &animator;
                        egg.gm = links.gm;
                        egg.pc = links.pc;
                    }};
}

std::vector<Template> MakeItemTemplates() {
    std::vector<Template> templates;
    for (const ItemTemplateInfo& info : ItemTemplates()) {
        const std::string_view tag = info.tag;
        // Compares the text of the tags. A tag that is neither apple nor crown falls through to
        // the seeds' colour, and the next line picks the seed bag's mesh by the same rule; a new
        // kind of item needs a case in both.
        const Color color = tag == ItemTag::Apple ? AppleColor : tag == ItemTag::Crown ? CrownColor : SeedsColor;
        const std::string mesh = tag == ItemTag::Apple ? "apple" : tag == ItemTag::Crown ? "crown" : "seedBag";
        // The tag serves as both strings of the template, and the mesh name doubles as the
        // material name. Everything is copied into the template and its function, because these
        // locals end with each pass of the loop.
        templates.push_back(
            Template{std::string(tag), std::string(tag), [mesh, color](GameObject& obj) {
                         AddMesh(AddChild(obj, "model", {CellCentre, 0, CellCentre}), mesh, mesh, color);
                     }});
    }
    return templates;
}

// The ring spans 15 units from its origin in +x and +z at scale 1, as the placement of ripples
// expects.
Template MakeRippleTemplate(const SceneControllers& controllers) {
    return Template{"ripple", "", [controllers](GameObject& obj) {
                        // Unlike the pieces' models, this child gets no CellCentre shift, so the
                        // mesh starts at the object's origin.
                        AddMesh(AddChild(obj, "wave"), "ripple", "foam", FoamColor);
                        obj.AddComponent<Animator>(controllers.ripple);
                        obj.AddComponent<RippleBehaviour>();
                    }};
}

Template MakeBoomTemplate(const SceneControllers& controllers) {
    // Built like the ripple, with the same foam material and colour. Neither takes links, so their
    // behaviours receive no game manager here.
    return Template{"boom", "", [controllers](GameObject& obj) {
                        AddMesh(AddChild(obj, "splash"), "splash", "foam", FoamColor);
                        obj.AddComponent<Animator>(controllers.boom);
                        obj.AddComponent<BoomBehaviour>();
                    }};
}

}  // namespace nb::scene
