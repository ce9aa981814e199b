// The tile templates, one per brush of the brush table and in its order: each template carries the
// brush's tag and the components its rules need, with its model's origin on the cell's corner (the
// grass's, which shrinks, on the cell's centre).
#include <string>

#include "board/BrushTable.h"
#include "pieces/LogBehaviour.h"
#include "pieces/PadBehaviour.h"
#include "pieces/TileBehaviour.h"
#include "scene/SceneBuilding.h"
#include "scene/SceneData.h"

namespace nb::scene {
namespace {

constexpr Color WaterColor{0.20f, 0.45f, 0.75f, 0.6f};
constexpr Color GrassColor{0.42f, 0.74f, 0.30f, 1};
constexpr Color RockColor{0.55f, 0.53f, 0.50f, 1};
constexpr Color StartColor{0.85f, 0.78f, 0.55f, 1};
constexpr Color NestColor{0.60f, 0.42f, 0.22f, 1};
constexpr Color PadColor{0.30f, 0.62f, 0.28f, 1};
constexpr Color BarkColor{0.48f, 0.32f, 0.18f, 1};
constexpr Color SeedColor{0.95f, 0.85f, 0.45f, 1};
constexpr Color TreeColor{0.18f, 0.50f, 0.22f, 1};
constexpr Color FlowerColor{0.95f, 0.55f, 0.70f, 1};
constexpr Color BoulderColor{0.45f, 0.44f, 0.46f, 1};

GameObject& Model(GameObject& tile, std::string_view mesh, Color color, Vec3 position = {}) {
    GameObject& model = AddChild(tile, "model", position);
    AddMesh(model, mesh, mesh, color);
    return model;
}

void BuildGrass(GameObject& tile, const SceneLinks& links, const SceneControllers& controllers) {
    // The model the rules shrink stands on the cell's centre (its mesh is built about it), so that a
    // sinking tile closes towards the middle of its cell.
    GameObject& model = Model(tile, "grass", GrassColor, {CellCentre, 0, CellCentre});
    // The seed stands on the model, so that it shrinks away with the tile when the tile sinks,
    // whether it has popped up or not.
    GameObject& seed = AddChild(model, "seed");
    // Hidden by the controller's entry state from the first frame on; left on here so that the
    // renderer has its creation step with the tile.
    AddMesh(seed, "seed", "seed", SeedColor);
    Animator& animator = tile.AddComponent<Animator>(controllers.grass);
    TileBehaviour& grass = tile.AddComponent<TileBehaviour>();
    grass.tileScaleSpeed = GrassTileScaleSpeed;
    grass.pc = links.pc;
    grass.gm = links.gm;
    grass.em = links.em;
    grass.bm = links.bm;
    grass.animator = &animator;
    grass.ct = &model;
}

void BuildPad(GameObject& tile, const SceneLinks& links, const SceneControllers& controllers) {
    Model(tile, "pad", PadColor);
    Animator& animator = tile.AddComponent<Animator>(controllers.pad);
    PadBehaviour& pad = tile.AddComponent<PadBehaviour>();
    pad.animator = &animator;
    pad.gm = links.gm;
    pad.pc = links.pc;
}

// log → base (the ground) → basePivot (turned to the blow) → tilt (the fall) → modelPivot → trunk.
void BuildLog(GameObject& tile, int height, const SceneLinks& links, const SceneControllers& controllers) {
    GameObject& base = AddChild(tile, "base");
    AddMesh(base, "rock", "rock", RockColor);
    GameObject& basePivot = AddChild(base, "basePivot", {CellCentre, 0, CellCentre});
    GameObject& tilt = AddChild(basePivot, "tilt");
    GameObject& modelPivot = AddChild(tilt, "modelPivot");
    GameObject& trunk = AddChild(modelPivot, "trunk");
    AddMesh(trunk, "log", "bark", BarkColor);
    trunk.SetLocalScale({1, static_cast<float>(height), 1});
    Animator& animator = tile.AddComponent<Animator>(controllers.log);
    LogBehaviour& log = tile.AddComponent<LogBehaviour>();
    log.height = height;
    log.animator = &animator;
    log.gm = links.gm;
    log.pc = links.pc;
    log.em = links.em;
    log.basePivot = &basePivot;
    log.modelPivot = &modelPivot;
}

void BuildTarget(GameObject& tile, const SceneControllers& controllers) {
    Model(tile, "nest", NestColor);
    GameObject& glow = AddChild(tile, "glow", {CellCentre, 0, CellCentre});
    AddMesh(glow, "glow", "glow", SeedColor);  // hidden by the controller's entry state
    tile.AddComponent<Animator>(controllers.target);
}

void BuildRock(GameObject& tile, Decoration decoration) {
    Model(tile, "rock", RockColor);
    if (decoration == Decoration::Tree) {
        AddMesh(AddChild(tile, "tree", {CellCentre, 0, CellCentre}), "tree", "leaves", TreeColor);
    } else if (decoration == Decoration::Flowers) {
        AddMesh(AddChild(tile, "flowers", {CellCentre, 0, CellCentre}), "flowers", "petals", FlowerColor);
    }
}

// The cell under a boulder: rock, with the boulder's own look as the second child, which the board
// hides under the boulder object it places there.
void BuildBoulderCell(GameObject& tile) {
    Model(tile, "rock", RockColor);
    AddMesh(AddChild(tile, "boulder", {CellCentre, 0, CellCentre}), "boulder", "boulder", BoulderColor);
}

void BuildTile(GameObject& tile, const BrushInfo& brush, const SceneLinks& links, const SceneControllers& controllers) {
    const std::string_view tag = brush.tag;
    if (tag == TileTag::Grass) {
        BuildGrass(tile, links, controllers);
    } else if (tag == TileTag::Pad) {
        BuildPad(tile, links, controllers);
    } else if (tag == TileTag::Log) {
        BuildLog(tile, brush.logHeight, links, controllers);
    } else if (tag == TileTag::Target) {
        BuildTarget(tile, controllers);
    } else if (tag == TileTag::Boulder) {
        BuildBoulderCell(tile);
    } else if (tag == TileTag::Water) {
        Model(tile, "water", WaterColor);
    } else if (tag == TileTag::Start) {
        Model(tile, "start", StartColor);
    } else {
        BuildRock(tile, brush.decoration);
    }
}

}  // namespace

std::vector<Template> MakeTileTemplates(const SceneLinks& links, const SceneControllers& controllers) {
    std::vector<Template> templates;
    for (const BrushInfo& brush : Brushes()) {
        const BrushInfo info = brush;
        templates.push_back(Template{"tile", std::string(brush.tag), [info, links, controllers](GameObject& tile) {
                                         BuildTile(tile, info, links, controllers);
                                     }});
    }
    return templates;
}

}  // namespace nb::scene
