// The menu panels, built by the menus' own builder (menus/MenuPanels.h) with the scene's colours; the
// title's name is then written on the logo (the sprite "logo", LookLogo.cpp), and the buttons whose
// captions say little get a picture.
#include <string>
#include <string_view>
#include <utility>

#include "menus/EditorPanel.h"
#include "menus/MenuPanels.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Ui.h"
#include "scene/BlankCaptionIcon.h"
#include "scene/SceneBuilding.h"
#include "scene/SceneData.h"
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

// The editor's palette buttons take the colour of what they paint, light enough for the caption;
// the cursor is a gold ring over its cell, above the tallest tile.
constexpr Color EditorWaterFace{0.45f, 0.70f, 0.95f, 1};
constexpr Color EditorStartFace{0.90f, 0.82f, 0.60f, 1};
constexpr Color EditorNestFace{0.72f, 0.55f, 0.35f, 1};
constexpr Color EditorGrassFace{0.50f, 0.80f, 0.38f, 1};
constexpr Color EditorRockFace{0.66f, 0.64f, 0.62f, 1};
constexpr Color EditorPadFace{0.40f, 0.70f, 0.36f, 1};
constexpr Color EditorLogFace{0.62f, 0.45f, 0.30f, 1};
constexpr Color EditorItemFace{0.95f, 0.85f, 0.45f, 1};
constexpr Color EditorTakeOffFace{0.68f, 0.70f, 0.74f, 1};
// The chosen tool stands out white among the coloured faces (gold would be taken for an egg).
constexpr Color EditorChosenFace{1, 1, 1, 1};
constexpr Color EditorCursorColor{1.0f, 0.85f, 0.30f, 1};
constexpr float EditorCursorScale = 2.2f;
constexpr float EditorCursorLift = 9;

void DressEditor(Scene& scene, EditorPanel& editor) {
    editor.toolColors = {EditorWaterFace, EditorStartFace, EditorNestFace,  EditorGrassFace,
                         EditorRockFace,  EditorPadFace,   EditorLogFace,   EditorLogFace,
                         EditorLogFace,   EditorRockFace,  EditorGrassFace, EditorRockFace};
    for (const Color& egg : EggColors) editor.toolColors.push_back(egg);
    for (int i = 0; i < 3; ++i) editor.toolColors.push_back(EditorItemFace);
    editor.toolColors.push_back(EditorTakeOffFace);
    editor.chosenColor = EditorChosenFace;
    GameObject& marker = scene.CreateObject("editorCursor");
    GameObject& ring = AddChild(marker, "ring", {CellCentre, 0, CellCentre});
    ring.SetLocalScale({EditorCursorScale, 1, EditorCursorScale});
    AddMesh(ring, "halo", "gold", EditorCursorColor);
    marker.SetActive(false);
    editor.cursorMarker = &marker;
    editor.cursorLift = EditorCursorLift;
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
    if (menus.editor != nullptr) DressEditor(scene, *menus.editor);
    return menus;
}

}  // namespace nb::scene
