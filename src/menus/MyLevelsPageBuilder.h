// Builds the page of the player's own levels under the menus' canvas, as menu panel MyLevels.
#pragma once

namespace nb {

class EditorManager;
class EditorPanel;
class GameManager;
class GameObject;
class MenuFocus;
class MyLevelsPage;
class UiManager;
struct MenuColours;

MyLevelsPage& BuildMyLevelsPage(GameObject& panel, GameManager& gm, UiManager& um, EditorManager& ed,
                                EditorPanel& editor, MenuFocus& focus, const MenuColours& colours);

}  // namespace nb
