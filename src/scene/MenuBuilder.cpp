// The menu panels as plain objects under one canvas, by menu number: the in-game panel, the title
// menu, the options, the level select (six controls of its own before the level buttons), and the two
// end-of-game panels; beside them the disk icon, the crown button and the touch controls.
#include <functional>
#include <string>

#include "flow/GameManager.h"
#include "menus/UiManager.h"
#include "persistence/EditorManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Ui.h"
#include "player/PlayerController.h"
#include "scene/SceneBuilding.h"
#include "scene/SceneParts.h"

namespace nb::scene {
namespace {

Text& AddLabel(GameObject& parent, std::string name, Vec3 position, std::string_view text) {
    Text& label = AddChild(parent, std::move(name), position).AddComponent<Text>();
    label.text = text;
    label.faceColor = LabelColor;
    return label;
}

Button& AddButton(GameObject& parent, std::string name, Vec3 position, std::string_view caption,
                  std::function<void()> onClick) {
    GameObject& obj = AddChild(parent, std::move(name), position);
    obj.AddComponent<Image>().sprite = "button";
    Button& button = obj.AddComponent<Button>();
    button.onClick = std::move(onClick);
    AddLabel(obj, "caption", {}, caption);
    return button;
}

Slider& AddSlider(GameObject& parent, std::string name, Vec3 position, float minValue, float maxValue,
                  std::function<void(float)> onChange) {
    GameObject& obj = AddChild(parent, std::move(name), position);
    Slider& slider = obj.AddComponent<Slider>();
    slider.minValue = minValue;
    slider.maxValue = maxValue;
    slider.wholeNumbers = true;
    slider.SetValueWithoutNotify(maxValue);
    slider.onValueChanged = std::move(onChange);
    return slider;
}

GameObject& AddPanel(GameObject& canvas, std::string name) {
    return AddChild(canvas, std::move(name));
}

}  // namespace

MenuParts BuildMenus(Scene& scene, GameManager& gm, UiManager& um, EditorManager& ed) {
    MenuParts menus;
    GameObject& canvas = scene.CreateObject("menus");
    canvas.AddComponent<Canvas>();
    menus.canvas = &canvas;
    GameManager* game = &gm;
    UiManager* ui = &um;
    EditorManager* editor = &ed;

    GameObject& inGame = AddPanel(canvas, "inGame");
    AddButton(inGame, "options", {580, -320, 0}, "||", [ui] { ui->ShowMenu(OptionsPanel); });

    GameObject& title = AddPanel(canvas, "title");
    AddLabel(title, "name", {0, 160, 0}, "Nestbound");
    menus.startButton = &AddButton(title, "start", {0, -40, 0}, "Start", [game] { game->StartGame(); });
    AddButton(title, "levels", {0, -140, 0}, "Levels", [ui] { ui->ShowMenu(LevelSelectPanel); });
    AddButton(title, "quit", {0, -240, 0}, "Quit", [ui] { ui->QuitToDesktop(); });

    GameObject& options = AddPanel(canvas, "options");
    AddLabel(options, "heading", {0, 260, 0}, "Options");
    menus.volume = &AddSlider(options, "volume", {0, 160, 0}, 0, 10, [ui](float) { ui->SetVolume(); });
    menus.speed = &AddSlider(options, "speed", {0, 80, 0}, 1, 20, [ui](float) { ui->SetGameSpeed(); });
    menus.speed->SetValueWithoutNotify(10);
    GameObject& music = AddChild(options, "music", {0, 0, 0});
    menus.music = &music.AddComponent<Toggle>();
    menus.music->SetIsOnWithoutNotify(true);
    menus.music->onValueChanged = [game](bool) { game->Call("ToggleMusic", CallArg::None()); };
    GameObject& quality = AddChild(options, "quality", {0, -80, 0});
    menus.qualityPanel = &quality;
    for (int q = 0; q < 3; ++q) {
        AddButton(quality, "quality" + std::to_string(q), {-120.0f + 120.0f * static_cast<float>(q), 0, 0},
                  std::to_string(q), [ui, q] { ui->SetQuality(q); });
    }
    Button& erase = AddButton(options, "erase", {0, -180, 0}, " ", [editor] { editor->StartEraseTimer(); });
    menus.eraseButton = erase.Object().GetComponentInChildren<Text>();
    menus.eraseCountdown = &AddLabel(options, "eraseCountdown", {120, -180, 0}, "5");
    AddButton(options, "resume", {0, -280, 0}, "Resume", [ui] { ui->ShowMenu(OptionsPanel); });

    GameObject& levelSelect = AddPanel(canvas, "levelSelect");
    AddLabel(levelSelect, "heading", {0, 300, 0}, "Levels");
    AddButton(levelSelect, "back", {-560, 300, 0}, "<", [ui] { ui->ShowMenu(LevelSelectPanel); });
    AddLabel(levelSelect, "hint", {0, -300, 0}, "Pick a level");
    AddChild(levelSelect, "medalBronze", {-200, -250, 0}).AddComponent<Image>().color = StarredButtonColors[0];
    AddChild(levelSelect, "medalSilver", {0, -250, 0}).AddComponent<Image>().color = StarredButtonColors[1];
    AddChild(levelSelect, "medalGold", {200, -250, 0}).AddComponent<Image>().color = StarredButtonColors[2];

    GameObject& endFirst = AddPanel(canvas, "endFirst");
    AddLabel(endFirst, "message", {0, 120, 0}, "You found the Tiny Crown of Awesomeness!");
    AddButton(endFirst, "continue", {0, -120, 0}, "Play on", [ui] { ui->CloseMenus(true); });
    GameObject& endAgain = AddPanel(canvas, "endAgain");
    AddLabel(endAgain, "message", {0, 120, 0}, "Every level again, the other way round!");
    AddButton(endAgain, "continue", {0, -120, 0}, "Play on", [ui] { ui->CloseMenus(true); });
    menus.panels = {&inGame, &title, &options, &levelSelect, &endFirst, &endAgain};

    Image& disk = AddChild(canvas, "disk", {600, -320, 0}).AddComponent<Image>();
    disk.sprite = "disk";
    disk.SetEnabled(false);
    menus.disk = &disk;

    Button& crownButton = AddButton(canvas, "xButton", {-580, -320, 0}, "X", [game] {
        if (game->pc != nullptr) game->pc->ToggleTinyCrownOfLegend();
    });
    menus.xButton = &crownButton.Object();

    GameObject& touch = scene.CreateObject("touchControls");
    touch.AddComponent<Canvas>();
    for (const std::string_view name : {"UP", "LEFT", "DOWN", "RIGHT", "RB", "LB", "A", "B"})
        AddChild(touch, std::string(name));
    menus.touchControls = &touch;
    return menus;
}

void HideUntilNeeded(const MenuParts& menus) {
    for (GameObject* panel : menus.panels) panel->SetActive(false);
    menus.eraseCountdown->Object().SetActive(false);
    menus.xButton->SetActive(false);
}

}  // namespace nb::scene
