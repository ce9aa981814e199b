// The menu panels, built by the menus' own builder (menus/MenuPanels.h) with the scene's colours; the
// title's name is then written on the logo (the sprite "logo", LookLogo.cpp).
#include "menus/MenuPanels.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ui.h"
#include "scene/SceneParts.h"

namespace nb::scene {
namespace {

// The title's name, larger, on the logo's plate between the nest and the egg.
void PutNameOnLogo(const MenuPanels& menus) {
    if (menus.panels.size() <= menu::Title || menus.panels[menu::Title] == nullptr) return;
    GameObject& title = *menus.panels[menu::Title];
    for (int i = 0; i < title.ChildCount(); ++i) {
        GameObject& child = title.Child(i);
        Text* name = child.GetComponent<Text>();
        if (child.name != "name" || name == nullptr) continue;
        child.AddComponent<Image>().sprite = "logo";
        name->fontSize = 52;
        return;
    }
}

}  // namespace

MenuPanels BuildMenus(Scene& scene, GameManager& gm, UiManager& um, EditorManager& ed) {
    MenuColours colours;
    colours.label = LabelColor;
    colours.levelButton = LevelButtonColor;
    colours.medals = StarredButtonColors;
    MenuPanels menus = BuildMenuPanels(scene, gm, um, ed, colours);
    PutNameOnLogo(menus);
    return menus;
}

}  // namespace nb::scene
