// The menu panels under one canvas. Positions are canvas units from the panel's centre on a
// 1280 x 720 screen; the front end carries them over to the real screen.
#include "menus/MenuPanels.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "flow/GameManager.h"
#include "menus/EditorPanel.h"
#include "menus/EditorPanelBuilder.h"
#include "menus/EraseConfirm.h"
#include "menus/HeadingPlaces.h"
#include "menus/HintCards.h"
#include "menus/LevelDetails.h"
#include "menus/LevelGrid.h"
#include "menus/MenuFocus.h"
#include "menus/MenuWidgets.h"
#include "menus/MyLevelsPageBuilder.h"
#include "menus/PauseControls.h"
#include "menus/SelectButtonOnEnable.h"
#include "menus/SelectCurrentLevelButton.h"
#include "menus/SliderValueLabel.h"
#include "menus/UiManager.h"
#include "persistence/EditorManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Ui.h"
#include "player/PlayerController.h"

namespace nb {
namespace {

using menus::AddButton;
using menus::AddChild;
using menus::AddLabel;

Slider& AddSlider(GameObject& parent, std::string name, Vec3 position, std::function<void(float)> onChange) {
    GameObject& obj = AddChild(parent, std::move(name), position);
    Slider& slider = obj.AddComponent<Slider>();
    slider.minValue = menu::SliderMin;
    slider.maxValue = menu::SliderMax;
    slider.wholeNumbers = true;
    slider.SetValueWithoutNotify(menu::SliderMax);
    slider.onValueChanged = std::move(onChange);
    return slider;
}

// One level button: its own image carries the medal colour, child 0 the number, child 1 the bonus
// mark (hidden until a perfect finish shows it).
Template LevelButtonTemplate(const MenuColours& colours) {
    return Template{"levelButton", "", [colours](GameObject& obj) {
                        Image& face = obj.AddComponent<Image>();
                        face.sprite = "button";
                        face.color = colours.levelButton;
                        obj.AddComponent<Button>();
                        Text& number = AddChild(obj, "number").AddComponent<Text>();
                        number.format = "{0}";
                        number.faceColor = colours.label;
                        // On the button's right edge, clear of a two-digit number.
                        Image& mark = AddChild(obj, "bonus", {42, 16, 0}).AddComponent<Image>();
                        mark.sprite = "bonus";
                        mark.SetEnabled(false);
                    }};
}

void BuildInGame(GameObject& panel, UiManager* ui, const MenuColours& c) {
    AddButton(panel, "options", {580, -320, 0}, "||", c.label, [ui] { ui->ShowMenu(menu::Options); });
}

Button& BuildTitle(GameObject& panel, GameManager* game, UiManager* ui, const MenuColours& c) {
    // Below the band that a portrait screen keeps at its top, so that the name stays near the buttons.
    AddLabel(panel, "name", {0, 200, 0}, "Nestbound", c.label);
    Button& start = AddButton(panel, "start", {0, 100, 0}, "Start", c.label, [game] { game->StartGame(); });
    AddButton(panel, "levels", {0, 20, 0}, "Levels", c.label, [ui] { ui->ShowMenu(menu::LevelSelect); });
    AddButton(panel, "options", {0, -60, 0}, "Options", c.label, [ui] { ui->ShowMenu(menu::Options); });
    // The services' three buttons are one row: a narrow screen moves it as a whole rather than
    // squeezing the buttons into each other.
    GameObject& services = AddChild(panel, "services", {0, -160, 0});
    KeepsArrangement& row = services.AddComponent<KeepsArrangement>();
    row.childSize = {210, 64};
    AddButton(services, "leaderboards", {-220, 0, 0}, "Leaderboards", c.label, [game] { game->Leaderboards(); });
    AddButton(services, "achievements", {0, 0, 0}, "Achievements", c.label, [game] { game->Achievements(); });
    AddButton(services, "signIn", {220, 0, 0}, "Sign in", c.label, [game] { game->Signin(); });
    AddButton(panel, "quit", {0, -260, 0}, "Quit", c.label, [ui] { ui->QuitToDesktop(); });
    return start;
}

void BuildOptions(GameObject& panel, MenuPanels& menus, GameManager* game, UiManager* ui, EditorManager* editor,
                  const MenuColours& c) {
    // Its rows of labels and controls are one arrangement: a narrow screen moves and scales it whole.
    panel.AddComponent<KeepsArrangement>().childSize = {200, 64};
    AddLabel(panel, "heading", {0, 280, 0}, "Options", c.label);
    AddLabel(panel, "volumeLabel", {-300, 200, 0}, "Volume", c.label);
    menus.volume = &AddSlider(panel, "volume", {0, 200, 0}, [ui](float) { ui->SetVolume(); });
    // Steps of the effects alone, without the slider.
    AddButton(panel, "effectsDown", {245, 200, 0}, "-", c.label, [ui] { ui->VolumeLevel(-1); });
    AddButton(panel, "effectsMute", {325, 200, 0}, "Off", c.label, [ui] { ui->VolumeLevel(0); });
    AddButton(panel, "effectsUp", {405, 200, 0}, "+", c.label, [ui] { ui->VolumeLevel(1); });
    Text& speedLabel = AddLabel(panel, "speedLabel", {-300, 120, 0}, "Speed", c.label);
    menus.speed = &AddSlider(panel, "speed", {0, 120, 0}, [ui](float) { ui->SetGameSpeed(); });
    menus.speed->minValue = menu::SpeedSliderMin;
    SliderValueLabel& speedValue = panel.AddComponent<SliderValueLabel>();
    speedValue.slider = menus.speed;
    speedValue.label = &speedLabel;
    speedValue.name = "Speed";
    AddLabel(panel, "musicLabel", {-300, 40, 0}, "Music", c.label);
    Toggle& music = AddChild(panel, "music", {0, 40, 0}).AddComponent<Toggle>();
    music.SetIsOnWithoutNotify(true);
    music.onValueChanged = [game](bool) { game->ToggleMusic(); };
    menus.music = &music;

    AddLabel(panel, "qualityLabel", {-300, -40, 0}, "Quality", c.label);
    GameObject& quality = AddChild(panel, "QualityButtonPanel", {0, -40, 0});
    menus.qualityPanel = &quality;
    static constexpr std::string_view QualityNames[] = {"Low", "Medium", "High"};
    for (int q = 0; q < 3; ++q) {
        AddButton(quality, "quality" + std::to_string(q), {-140.0f + 140.0f * static_cast<float>(q), 0, 0},
                  QualityNames[q], c.label, [ui, q] { ui->SetQuality(q); });
    }

    Text& eraseLabel = AddLabel(panel, "eraseLabel", {-300, -120, 0}, "Erase progress", c.label);
    EraseConfirm& confirm = panel.AddComponent<EraseConfirm>();
    Button& erase = AddButton(panel, "erase", {0, -120, 0}, " ", c.label, [&confirm] { confirm.Press(); });
    menus.eraseButton = erase.Object().GetComponentInChildren<Text>();
    confirm.ed = editor;
    confirm.label = &eraseLabel;
    menus.eraseCountdown = &AddLabel(panel, "eraseCountdown", {100, -120, 0}, "5", c.label);

    // Wired to the hint cards once they are built.
    AddButton(panel, "hintsAgain", {280, -120, 0}, "Hints again", c.label, {});
    AddButton(panel, "levelBoard", {-140, -220, 0}, "Best times", c.label, [game] { game->Leaderboard(); });
    // Closing with the default panel after the options writes the settings to the save file.
    Button& done = AddButton(panel, "done", {140, -220, 0}, "Done", c.label, [ui] { ui->CloseMenus(true); });

    // Over a game: the pause panel's own row. Each closes the menus as "Resume" does first.
    GameObject& pause = AddChild(panel, "pause", {0, -300, 0});
    AddButton(pause, "restart", {-280, 0, 0}, "Restart", c.label, [game, ui] {
        ui->CloseMenus(true);
        if (game->pc != nullptr && game->pc->CanRestart()) game->pc->Restart();
    });
    AddButton(pause, "levels", {0, 0, 0}, "Levels", c.label, [ui] { ui->ShowMenu(menu::LevelSelect); });
    AddButton(pause, "title", {280, 0, 0}, "Title", c.label, [game, ui] {
        ui->CloseMenus(true);
        if (game->gameHandle != nullptr) game->gameHandle->SetActive(false);
        game->SplashSetup();
    });
    PauseControls& controls = panel.AddComponent<PauseControls>();
    controls.gm = game;
    controls.row = &pause;
    controls.doneCaption = done.Object().GetComponentInChildren<Text>();
}

// Returns the editor's "Make", to be wired once the editor's panel is built.
Button& BuildLevelSelect(GameObject& panel, UiManager* ui, const MenuColours& c) {
    // Exactly six children before the level buttons: the level of index k is child k + 6.
    // The level buttons are one grid: a screen of another shape moves and scales it as a whole.
    KeepsArrangement& grid = panel.AddComponent<KeepsArrangement>();
    grid.firstChild = menu::LevelSelectLeadingChildren;
    grid.childSize = {72, 60};
    Text& heading = AddLabel(panel, "heading", {0, 300, 0}, "Levels", c.label);
    // The editor's way in sits on the heading, so that the panel keeps its six leading children.
    Button& make = AddButton(heading.Object(), "make", {250, 0, 0}, "Make", c.label, {});
    // So does the page of the player's own levels.
    AddButton(heading.Object(), "mine", {-300, 0, 0}, "My levels", c.label, [ui] { ui->ShowMenu(menu::MyLevels); });
    AddButton(panel, "back", {-560, 300, 0}, "<", c.label, [ui] { ui->ShowMenu(menu::LevelSelect); });
    // Below the eight rows of buttons (the last one ends at y -235): the medals' colours with the
    // share of grass each needs, then the hint, which tells of the selected level.
    Text& hint = AddLabel(panel, "hint", {0, -328, 0}, "Pick a level", c.label);
    hint.fontSize = 30;
    static constexpr std::string_view MedalNames[] = {"medalBronze", "medalSilver", "medalGold"};
    static constexpr std::string_view MedalShares[] = {"to 75%", "76%+", "99%+"};
    for (size_t m = 0; m < 3; ++m) {
        GameObject& medal =
            AddChild(panel, std::string(MedalNames[m]), {-200.0f + 200.0f * static_cast<float>(m), -270, 0});
        medal.AddComponent<Image>().color = c.medals[m];
        AddLabel(medal, "share", {80, 0, 0}, MedalShares[m], c.label).fontSize = 24;
    }
    return make;
}

Button& BuildEnd(GameObject& panel, std::string_view message, UiManager* ui, const MenuColours& c) {
    AddLabel(panel, "message", {0, 120, 0}, message, c.label);
    return AddButton(panel, "continue", {0, -120, 0}, "Play on", c.label, [ui] { ui->CloseMenus(true); });
}

SelectButtonOnEnable& FocusOnOpen(GameObject& panel, MenuFocus& focus) {
    SelectButtonOnEnable& select = panel.AddComponent<SelectButtonOnEnable>();
    select.focus = &focus;
    return select;
}

}  // namespace

MenuPanels BuildMenuPanels(Scene& scene, GameManager& gm, UiManager& um, EditorManager& ed, const MenuColours& c) {
    MenuPanels menus;
    GameObject& canvas = scene.CreateObject("menus");
    canvas.AddComponent<Canvas>();
    menus.canvas = &canvas;
    MenuFocus& focus = canvas.AddComponent<MenuFocus>();
    focus.gm = &gm;
    focus.um = &um;
    menus.focus = &focus;
    MenuTemplates& templates = canvas.AddComponent<MenuTemplates>();
    templates.levelButton = LevelButtonTemplate(c);

    GameManager* game = &gm;
    UiManager* ui = &um;
    EditorManager* editor = &ed;

    GameObject& inGame = AddChild(canvas, "inGame");
    BuildInGame(inGame, ui, c);

    GameObject& title = AddChild(canvas, "title");
    menus.startButton = &BuildTitle(title, game, ui, c);
    FocusOnOpen(title, focus).startOnThisButton = menus.startButton;

    GameObject& options = AddChild(canvas, "options");
    BuildOptions(options, menus, game, ui, editor, c);
    FocusOnOpen(options, focus).startOnThisSlider = menus.volume;

    GameObject& levelSelect = AddChild(canvas, "levelSelect");
    Button& make = BuildLevelSelect(levelSelect, ui, c);
    levelSelect.AddComponent<SelectCurrentLevelButton>().focus = &focus;
    // On the canvas, which is always active, so that the heading has its shape before the panel opens.
    HeadingPlaces& headingPlaces = canvas.AddComponent<HeadingPlaces>();
    headingPlaces.canvas = canvas.GetComponent<Canvas>();
    headingPlaces.heading = levelSelect.Find("heading")->GetComponent<Text>();
    headingPlaces.word = headingPlaces.heading->text;
    headingPlaces.places = {{"make", {250, 0, 0}, {250, 0, 0}}, {"mine", {-300, 0, 0}, {-130, 0, 0}}};
    LevelDetails& details = levelSelect.AddComponent<LevelDetails>();
    details.gm = &gm;
    details.focus = &focus;
    details.panel = &levelSelect;
    details.firstChild = menu::LevelSelectLeadingChildren;
    details.label = levelSelect.Find("hint")->GetComponent<Text>();
    details.hint = details.label->text;
    // On the canvas, which is always active, so that the grid has its shape before the panel opens.
    LevelGridPlaces& grid = canvas.AddComponent<LevelGridPlaces>();
    grid.canvas = canvas.GetComponent<Canvas>();
    grid.panel = &levelSelect;
    grid.firstChild = menu::LevelSelectLeadingChildren;
    gm.levelButton = &templates.levelButton;
    gm.levelButtonHandle = &levelSelect;

    EditorPanel& editorPanel = BuildEditorPanel(canvas, gm, um, ed, c);
    menus.editor = &editorPanel;
    um.editor = &editorPanel;
    make.onClick = [&editorPanel] { editorPanel.OpenEditor(); };

    GameObject& endFirst = AddChild(canvas, "endFirst");
    FocusOnOpen(endFirst, focus).startOnThisButton =
        &BuildEnd(endFirst, "You found the Tiny Crown of Awesomeness!", ui, c);
    GameObject& endAgain = AddChild(canvas, "endAgain");
    FocusOnOpen(endAgain, focus).startOnThisButton =
        &BuildEnd(endAgain, "Every level again, the other way round!", ui, c);
    GameObject& myLevels = AddChild(canvas, "myLevels");
    menus.myLevels = &BuildMyLevelsPage(myLevels, gm, um, ed, editorPanel, focus, c);
    menus.panels = {&inGame, &title, &options, &levelSelect, &endFirst, &endAgain, &myLevels};

    Image& disk = AddChild(canvas, "disk", {600, -320, 0}).AddComponent<Image>();
    disk.sprite = "disk";
    disk.SetEnabled(false);
    menus.disk = &disk;

    Button& crownButton = AddButton(canvas, "xButton", {-580, -320, 0}, "X", c.label, [game] {
        if (game->pc != nullptr) game->pc->ToggleTinyCrownOfLegend();
    });
    menus.xButton = &crownButton.Object();

    GameObject& touch = scene.CreateObject("touchControls");
    touch.AddComponent<Canvas>();
    // One child per on-screen button, named after the action it gives; the front end draws them and
    // turns touches on them into the actions.
    for (const std::string_view name : {"UP", "LEFT", "DOWN", "RIGHT", "RB", "LB", "A", "B"})
        AddChild(touch, std::string(name));
    menus.touchControls = &touch;

    // The first-time hint card, over the board on a canvas of its own, hidden until a card is due.
    GameObject& hints = scene.CreateObject("hints");
    hints.AddComponent<Canvas>();
    HintCards& cards = hints.AddComponent<HintCards>();
    GameObject& card = AddChild(hints, "card");
    cards.gm = game;
    cards.um = ui;
    cards.card = &card;
    cards.title = &AddLabel(card, "title", {0, 200, 0}, "", c.label);
    cards.title->fontSize = 48;
    GameObject& picture = AddChild(card, "picture", {0, 105, 0});
    picture.SetLocalScale({1.6f, 1.6f, 1});
    cards.picture = &picture.AddComponent<Image>();
    cards.body = &AddLabel(card, "body", {0, -70, 0}, "", c.label);
    cards.body->fontSize = 32;
    AddButton(card, "ok", {0, -240, 0}, "Got it", c.label, [&cards] { cards.Dismiss(); });
    card.SetActive(false);
    menus.hints = &cards;
    if (GameObject* again = options.Find("hintsAgain")) {
        if (Button* button = again->GetComponent<Button>()) button->onClick = [&cards] { cards.ShowAgain(); };
    }
    return menus;
}

void HideMenuPanelsUntilNeeded(const MenuPanels& menus) {
    for (GameObject* panel : menus.panels) panel->SetActive(false);
    menus.eraseCountdown->Object().SetActive(false);
    menus.xButton->SetActive(false);
    if (menus.editor != nullptr) menus.editor->Object().SetActive(false);
}

}  // namespace nb
