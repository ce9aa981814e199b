// The parts of the scene that GameScene.cpp puts together: the bird, the head-up display and the
// menus, each built by its own file and handed back as the nodes and widgets the wiring needs.
#pragma once

#include <array>
#include <vector>

#include "menus/MenuPanels.h"
#include "scene/SceneData.h"

namespace nb {

class Animator;
class Button;
class EditorManager;
class GameManager;
class GameObject;
class Image;
class MeshRenderer;
class Scene;
class Slider;
class Text;
class Toggle;
class UiManager;

namespace scene {

struct BirdParts {
    GameObject* bird = nullptr;   // moved cell to cell
    GameObject* model = nullptr;  // its yaw is the facing
    GameObject* lift = nullptr;   // under the model, carrying everything drawn: the hop arc lifts it
    Animator* animator = nullptr;
    Animator* accessory = nullptr;
    MeshRenderer* egg = nullptr;
    MeshRenderer* fakeEgg = nullptr;
};
// The bird's object and its children; the caller adds the PlayerController, then the HopArc.
BirdParts BuildBird(Scene& scene, const SceneControllers& controllers);

struct HudParts {
    GameObject* canvas = nullptr;
    Text* seeds = nullptr;
    Text* tries = nullptr;
    Text* percent = nullptr;
    Text* level = nullptr;
    Text* status = nullptr;  // its parent is the holder that slides
    Text* result = nullptr;  // a child of the status line
    Text* notice = nullptr;  // a word of its own over the board
    Image* timer = nullptr;
    GameObject* needle = nullptr;
    Image* crown = nullptr;
    GameObject* eggIcons = nullptr;  // one image child per egg slot
};
HudParts BuildHud(Scene& scene, GameObject& parent);

// The panels as plain objects under one canvas, built by the menus' own builder with the scene's
// colours; the controls call the managers given. Panel numbers are the menus' (menus/MenuPanels.h).
MenuPanels BuildMenus(Scene& scene, GameManager& gm, UiManager& um, EditorManager& ed);

}  // namespace scene
}  // namespace nb
