// The menu panels, built by the menus' own builder (menus/MenuPanels.h) with the scene's colours.
#include "menus/MenuPanels.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ui.h"
#include "scene/SceneParts.h"

namespace nb::scene {
MenuPanels BuildMenus(Scene& scene, GameManager& gm, UiManager& um, EditorManager& ed) {
    MenuColours colours;
    colours.label = LabelColor;
    colours.levelButton = LevelButtonColor;
    colours.medals = StarredButtonColors;
    return BuildMenuPanels(scene, gm, um, ed, colours);
}

}  // namespace nb::scene
