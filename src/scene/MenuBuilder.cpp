// The menu panels, built by the menus' own builder (menus/MenuPanels.h) with the scene's colours; the
// title's name is then written on the logo (the sprite "logo", LookLogo.cpp), and the buttons whose
// captions say little get a picture.
#include <string>
#include <string_view>
#include <utility>

#include "menus/MenuPanels.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Ui.h"
#include "scene/BlankCaptionIcon.h"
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

GameObject* ChildNamed(GameObject& parent, std::string_view name) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        if (parent.Child(i).name == name) return &parent.Child(i);
    }
    return nullptr;
}

// A picture drawn on a button, under or beside its caption.
Image& AddIcon(GameObject& button, std::string sprite, Vec3 position) {
    GameObject& icon = button.GetScene().CreateObject("icon", &button);
    icon.SetLocalPosition(position);
    Image& image = icon.AddComponent<Image>();
    image.sprite = std::move(sprite);
    return image;
}

// The erase button's caption stays blank until its countdown runs: a bin says what it does. The
// crown button keeps its "X", smaller, under a crown.
void LabelBareButtons(const MenuPanels& menus) {
    if (menus.panels.size() > menu::Options && menus.panels[menu::Options] != nullptr) {
        if (GameObject* erase = ChildNamed(*menus.panels[menu::Options], "erase")) {
            BlankCaptionIcon& bin = erase->AddComponent<BlankCaptionIcon>();
            bin.icon = &AddIcon(*erase, "eraseIcon", {});
            bin.caption = erase->GetComponentInChildren<Text>();
        }
    }
    if (menus.xButton != nullptr) {
        AddIcon(*menus.xButton, "crownIcon", {0, 12, 0});
        if (GameObject* caption = ChildNamed(*menus.xButton, "caption")) {
            caption->SetLocalPosition({0, -20, 0});
            if (Text* x = caption->GetComponent<Text>()) x->fontSize = 24;
        }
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
    LabelBareButtons(menus);
    return menus;
}

}  // namespace nb::scene
