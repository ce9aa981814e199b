// The menu panels, built by the menus' own builder (menus/MenuPanels.h) with the scene's colours,
// handed back as the parts the wiring needs.
#include "menus/MenuPanels.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ui.h"
#include "scene/SceneParts.h"

namespace nb::scene {
MenuParts BuildMenus(Scene& scene, GameManager& gm, UiManager& um, EditorManager& ed) {
    MenuColours colours;
    colours.label = LabelColor;
    colours.levelButton = LevelButtonColor;
    colours.medals = StarredButtonColors;
    const MenuPanels panels = BuildMenuPanels(scene, gm, um, ed, colours);
    MenuParts menus;
    menus.canvas = panels.canvas;
    menus.panels = panels.panels;
    menus.volume = panels.volume;
    menus.speed = panels.speed;
    menus.music = panels.music;
    menus.qualityPanel = panels.qualityPanel;
    menus.eraseButton = panels.eraseButton;
    menus.eraseCountdown = panels.eraseCountdown;
    menus.disk = panels.disk;
    menus.xButton = panels.xButton;
    menus.touchControls = panels.touchControls;
    menus.startButton = panels.startButton;
    return menus;
}

void HideUntilNeeded(const MenuParts& menus) {
    for (GameObject* panel : menus.panels) panel->SetActive(false);
    menus.eraseCountdown->Object().SetActive(false);
    menus.xButton->SetActive(false);
}

}  // namespace nb::scene
