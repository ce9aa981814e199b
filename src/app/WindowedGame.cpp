// Finding the game's managers and the menus' focus in the built scene.
#include "app/WindowedGame.h"

#include "flow/GameManager.h"
#include "menus/HintCards.h"
#include "menus/MenuFocus.h"
#include "menus/UiManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace nb {

// Gathers borrowed pointers into a built scene, by the names controller and hints and by component
// type, so the result is good only while those objects live.
WindowedGame WindowedGame::Find(Scene& scene) {
    WindowedGame game;
    if (GameObject* controller = scene.Root().Find("controller")) {
        game.gm = controller->GetComponent<GameManager>();
        game.um = controller->GetComponent<UiManager>();
    }
    if (MenuFocus* focus = scene.Root().GetComponentInChildren<MenuFocus>()) game.focus = &focus->focus;
    if (GameObject* hints = scene.Root().Find("hints")) game.hints = hints->GetComponent<HintCards>();
    return game;
}

int WindowedGame::Quality(int fallback) const {
    // Read from the player data at each call, not stored by Find, so a later change counts at
    // once.
    return gm != nullptr ? gm->playerData.visualQuality : fallback;
}

}  // namespace nb
