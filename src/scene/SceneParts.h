// The parts of the scene that GameScene.cpp puts together: the bird, the head-up display and the
// menus, each built by its own file and handed back as the nodes and widgets the wiring needs.
#pragma once

#include <array>
#include <vector>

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
    Animator* animator = nullptr;
    Animator* accessory = nullptr;
    MeshRenderer* egg = nullptr;
    MeshRenderer* fakeEgg = nullptr;
};
// The bird's object and its children; the caller adds the PlayerController.
BirdParts BuildBird(Scene& scene, const SceneControllers& controllers);

struct HudParts {
    GameObject* canvas = nullptr;
    Text* seeds = nullptr;
    Text* tries = nullptr;
    Text* percent = nullptr;
    Text* level = nullptr;
    Text* status = nullptr;  // its parent is the holder that slides
    Image* timer = nullptr;
    GameObject* needle = nullptr;
    Image* crown = nullptr;
    GameObject* eggIcons = nullptr;  // one image child per egg slot
};
HudParts BuildHud(Scene& scene, GameObject& parent);

struct MenuParts {
    GameObject* canvas = nullptr;
    std::vector<GameObject*> panels;  // by menu number, 0 to 5
    Slider* volume = nullptr;
    Slider* speed = nullptr;
    Toggle* music = nullptr;
    GameObject* qualityPanel = nullptr;
    Text* eraseButton = nullptr;
    Text* eraseCountdown = nullptr;
    Image* disk = nullptr;
    GameObject* xButton = nullptr;
    GameObject* touchControls = nullptr;
    Button* startButton = nullptr;
};
// The panels as plain objects under one canvas; the controls call the managers given. Everything
// is made shown, so that each widget has its creation step with the scene; HideUntilNeeded then
// hides the panels and the controls that wait for their moment.
MenuParts BuildMenus(Scene& scene, GameManager& gm, UiManager& um, EditorManager& ed);
void HideUntilNeeded(const MenuParts& menus);

// Menu panel numbers, as the callers of ShowMenu use them.
inline constexpr int InGamePanel = 0;
inline constexpr int TitlePanel = 1;
inline constexpr int OptionsPanel = 2;
inline constexpr int LevelSelectPanel = 3;
inline constexpr int FirstCompletionPanel = 4;
inline constexpr int LaterCompletionPanel = 5;
// The level-select panel's own children before the level buttons.
inline constexpr int LevelSelectLeadingChildren = 6;

}  // namespace scene
}  // namespace nb
