// Puts the game's scene together. Every object is made first and every reference wired before any
// component's creation step runs, so that each Awake finds its references already in place.
#include "scene/GameScene.h"

#include <string>

#include "flow/GameManager.h"
#include "menus/MenuFocus.h"
#include "menus/UiManager.h"
#include "persistence/EditorManager.h"
#include "pieces/BoulderManager.h"
#include "pieces/EggManager.h"
#include "pieces/ItemManager.h"
#include "platform/core/Audio.h"
#include "platform/core/Renderer.h"
#include "platform/core/Scene.h"
#include "platform/core/Ui.h"
#include "player/PlayerController.h"
#include "scene/HopArc.h"
#include "scene/SceneAssets.h"
#include "scene/SceneBuilding.h"
#include "scene/SceneParts.h"

namespace nb {

namespace {

struct Nodes {
    GameObject* camHandle = nullptr;
    Camera* camera = nullptr;
    GameObject* floor = nullptr;
    MeshRenderer* floorRenderer = nullptr;
    GameObject* grid = nullptr;
    GameObject* eggs = nullptr;
    GameObject* effects = nullptr;
    GameObject* game = nullptr;
};

// The camera holder, the floor and the parent nodes of the board, the eggs and the effects; they
// share one horizontal origin at the scene's origin.
Nodes BuildNodes(Scene& scene) {
    Nodes nodes;
    GameObject& camHandle = scene.CreateObject("camHandle");
    camHandle.SetLocalPosition(scene::CameraHome);
    camHandle.SetLocalEulerAngles(scene::CameraHomeEuler);
    nodes.camHandle = &camHandle;
    // The camera looks along its own +z: standing above the holder and turned down onto it, it sees
    // the board from above at the holder's pitch.
    GameObject& camera = scene::AddChild(camHandle, "mainCamera", {0, scene::CameraDistance, 0});
    camera.SetLocalEulerAngles({90, 0, 0});
    nodes.camera = &camera.AddComponent<Camera>();

    GameObject& floor = scene.CreateObject("floor");
    // The lake reaches far past the board, so that a phone held upright (whose view is the tallest)
    // sees water to its edges at every turn of the camera: 2,400 units square, centred on the board.
    floor.SetLocalPosition({75 - 1200, -2, 75 - 1200});
    floor.SetLocalScale({150, 1, 150});
    nodes.floor = &floor;
    nodes.floorRenderer = &floor.AddComponent<MeshRenderer>();
    nodes.floorRenderer->mesh = "floor";
    nodes.floorRenderer->material = scene::FloorMaterials().front();

    nodes.grid = &scene.CreateObject("grid");
    nodes.grid->SetLocalPosition({0, scene::BoardHeight, 0});
    nodes.eggs = &scene.CreateObject("eggs");
    nodes.effects = &scene.CreateObject("effects");
    // Switched on when a game starts; it carries the head-up display.
    nodes.game = &scene.CreateObject("game");
    return nodes;
}

AudioSource& AddSource(GameObject& controller, std::string name, std::string role) {
    GameObject& obj = scene::AddChild(controller, std::move(name));
    AudioSource& source = obj.AddComponent<AudioSource>();
    source.role = std::move(role);
    return source;
}

}  // namespace

GameRefs BuildGameScene(Scene& scene) {
    GameObject& controller = scene.CreateObject("controller");
    GameManager& gm = controller.AddComponent<GameManager>();
    EggManager& em = controller.AddComponent<EggManager>();
    ItemManager& im = controller.AddComponent<ItemManager>();
    BoulderManager& bm = controller.AddComponent<BoulderManager>();
    EditorManager& ed = controller.AddComponent<EditorManager>();
    UiManager& um = controller.AddComponent<UiManager>();
    SceneAssets& assets = controller.AddComponent<SceneAssets>();
    AudioSource& effects = AddSource(controller, "effectsAudio", "effects");
    AudioSource& music = AddSource(controller, "music", "music");
    music.loop = true;
    music.clip = &assets.musicClip;
    // The track loops from the first frame to the last: the title and the game only change its
    // volume, pitch and mute.
    music.Play();

    const Nodes nodes = BuildNodes(scene);
    assets.controllers = scene::MakeControllers();
    const scene::BirdParts bird = scene::BuildBird(scene, assets.controllers);
    PlayerController& pc = bird.bird->AddComponent<PlayerController>();
    // After the bird's own component, so that each frame's arc follows that frame's slide.
    HopArc& arc = bird.bird->AddComponent<HopArc>();
    arc.pc = &pc;
    arc.lift = bird.lift;
    arc.hopHeight = scene::bird::HopHeight;
    arc.dashHeight = scene::bird::DashHeight;
    const scene::HudParts hud = scene::BuildHud(scene, *nodes.game);
    const MenuPanels menus = scene::BuildMenus(scene, gm, um, ed);

    const scene::SceneLinks links{&gm, &pc, &em, &bm};
    assets.boulder = scene::MakeBoulderTemplate(links, assets.controllers);
    assets.egg = scene::MakeEggTemplate(links, assets.controllers);
    assets.ripple = scene::MakeRippleTemplate(assets.controllers);
    assets.boom = scene::MakeBoomTemplate(assets.controllers);

    gm.ripple = &assets.ripple;
    gm.boom = &assets.boom;
    gm.player = bird.bird;
    gm.gridHandle = nodes.grid;
    gm.camHandle = nodes.camHandle;
    gm.gameHandle = nodes.game;
    gm.spriteHandle = nodes.effects;
    gm.floor = nodes.floor;
    gm.mainCamera = nodes.camera;
    gm.gameMusic = &music;
    gm.boomBox = &effects;
    gm.seedsTMP = hud.seeds;
    gm.triesTMP = hud.tries;
    gm.percentTMP = hud.percent;
    gm.levelTMP = hud.level;
    gm.statusTMP = hud.status;
    gm.resultTMP = hud.result;
    gm.noticeTMP = hud.notice;
    gm.uiCrownImage = hud.crown;
    gm.timerBestTimeNeedle = hud.needle;
    gm.timerLerpColors = scene::TimerLerpColors;
    gm.pc = &pc;
    gm.um = &um;
    gm.em = &em;
    gm.im = &im;
    gm.ed = &ed;
    gm.bm = &bm;

    pc.gm = &gm;
    pc.playerModelTrans = bird.model;
    pc.animator = bird.animator;
    pc.accessAnimator = bird.accessory;
    pc.playerEggRenderer = bird.egg;
    pc.playerFakeEggRenderer = bird.fakeEgg;
    pc.em = &em;
    pc.im = &im;
    pc.um = &um;
    pc.bm = &bm;

    em.gm = &gm;
    em.pc = &pc;
    em.eggsHandle = nodes.eggs;
    em.gridHandle = nodes.grid;
    em.eggTemplate = &assets.egg;
    em.eggMaterials = scene::EggMaterials();
    em.eggColors.assign(scene::EggColors.begin(), scene::EggColors.end());
    for (size_t i = 0; i < em.eggOctave.size(); ++i) em.eggOctave[i].name = scene::EggOctaveClips[i];
    em.uiEggHandle = hud.eggIcons;

    im.gm = &gm;
    im.pc = &pc;
    im.ed = &ed;

    bm.boulderModel = &assets.boulder;
    bm.gm = &gm;
    bm.pc = &pc;
    bm.em = &em;

    ed.gm = &gm;
    ed.um = &um;
    ed.eraseButtonTMP = menus.eraseButton;
    ed.eraseCountdownTMP = menus.eraseCountdown;
    ed.tileTemplates = scene::MakeTileTemplates(links, assets.controllers);
    ed.itemTemplates = scene::MakeItemTemplates();
    ed.floorMaterials = scene::FloorMaterials();
    ed.floorRndr = nodes.floorRenderer;
    ed.countdownStrings = {"0", "1", "2", "3", "4", "5"};
    // One small line at the foot of the screen, below the level select's hint, shown over the title and the level
    // select while a file could not be used.
    if (menus.canvas != nullptr) {
        GameObject& notice = scene.CreateObject("notice", menus.canvas);
        notice.SetLocalPosition({0, -346, 0});
        Text& text = notice.AddComponent<Text>();
        text.fontSize = 22;
        text.faceColor = Color{1, 0.85f, 0.45f, 1};
        notice.SetActive(false);
        ed.noticeTMP = &text;
    }

    um.gm = &gm;
    um.ed = &ed;
    um.uiMenus = menus.panels;
    um.sliderVolume = menus.volume;
    um.sliderSpeed = menus.speed;
    um.musicToggle = menus.music;
    um.buttonColorsForGfx = scene::ButtonColorsForGfx;
    um.starredButtonColors.assign(scene::StarredButtonColors.begin(), scene::StarredButtonColors.end());
    um.timerImage = hud.timer;
    um.diskImage = menus.disk;
    um.QualityButtonPanel = menus.qualityPanel;
    um.touchControls = menus.touchControls;
    um.hud = hud.canvas->GetComponent<Canvas>();
    um.xButton = menus.xButton;
    if (menus.focus != nullptr) {
        menus.focus->clickSource = &effects;
        menus.focus->click = &assets.menuClick;
    }

    // Everything has had its creation step shown; now what waits for its moment is hidden, so that no
    // component is left waiting for a creation step that every later copy would pass by.
    scene.AwakePending();
    HideMenuPanelsUntilNeeded(menus);
    nodes.game->SetActive(false);
    return GameRefs{&gm, &pc, &em, &im, &bm, &ed, &um, &controller};
}

}  // namespace nb
