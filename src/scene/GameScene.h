// Builds the game's scene: the controller object with the managers, the bird, the camera holder, the
// board's and the eggs' parent nodes, the HUD canvas and its labels, the menu panels, the pools'
// templates and the animation controllers, and wires every reference between them.
#pragma once

namespace nb {

class BoulderManager;
class EditorManager;
class EggManager;
class GameManager;
class GameObject;
class ItemManager;
class PlayerController;
class Scene;
class UiManager;

struct GameRefs {
    GameManager* gm = nullptr;
    PlayerController* pc = nullptr;
    EggManager* em = nullptr;
    ItemManager* im = nullptr;
    BoulderManager* bm = nullptr;
    EditorManager* ed = nullptr;
    UiManager* um = nullptr;
    GameObject* controller = nullptr;
};

// Returns once every component has had its creation step; the start-up before the first frame
// (GameManager::Start) runs in the scene's next frame.
GameRefs BuildGameScene(Scene& scene);

}  // namespace nb
