// The menu panels and their controls, by menu number: the in-game panel, the title menu, the
// options, the level select (six controls of its own, then one button per level), and the two
// end-of-game panels; beside them the disk icon, the crown switch and the touch controls. Each
// control calls the operation of the manager the game names for it.
#pragma once

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace nb {

class Button;
class EditorManager;
class EditorPanel;
class GameManager;
class GameObject;
class HintCards;
class Image;
class MenuFocus;
class MyLevelsPage;
class Scene;
class Slider;
class Text;
class Toggle;
class UiManager;

// The scene's colours for the menus.
struct MenuColours {
    Color label{1, 1, 1, 1};
    Color levelButton{0.55f, 0.80f, 0.95f, 1};
    std::array<Color, 3> medals{};  // the legend on the level-select panel, bronze to gold
};

// Holds the templates the menus copy from while the scene lives.
class MenuTemplates : public Component {
public:
    Template levelButton;
};

struct MenuPanels {
    GameObject* canvas = nullptr;
    std::vector<GameObject*> panels;  // by menu number, 0 to 6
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
    MenuFocus* focus = nullptr;
    HintCards* hints = nullptr;
    EditorPanel* editor = nullptr;  // the level editor's panel, opened by the level select's "Make"
    MyLevelsPage* myLevels = nullptr;
};

// The menu numbers, as the callers of ShowMenu use them, and the level-select panel's own children
// before the level buttons.
namespace menu {
inline constexpr int InGame = 0;
inline constexpr int Title = 1;
inline constexpr int Options = 2;
inline constexpr int LevelSelect = 3;
inline constexpr int FirstCompletion = 4;
inline constexpr int LaterCompletion = 5;
inline constexpr int MyLevels = 6;  // the player's own levels, reached from the level select
inline constexpr int LevelSelectLeadingChildren = 6;
// Both sliders run to 10 in whole steps; 10 is full volume and normal speed. The volume goes down to
// silence; the speed stops at a tenth, since a game speed of 0 would stop every wait for good.
inline constexpr float SliderMin = 0;
inline constexpr float SpeedSliderMin = 1;
inline constexpr float SliderMax = 10;
}  // namespace menu

// Builds every panel shown, so that each widget has its creation step with the scene, and wires the
// level-select panel into the game manager (levelButton, levelButtonHandle). HideUntilNeeded then
// hides the panels and the controls that wait for their moment.
MenuPanels BuildMenuPanels(Scene& scene, GameManager& gm, UiManager& um, EditorManager& ed, const MenuColours& colours);
void HideMenuPanelsUntilNeeded(const MenuPanels& menus);

}  // namespace nb
