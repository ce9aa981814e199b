// Builds the editor's panel under the menus' canvas: the palette, the actions, the level's name and
// the chosen tool, and the settings card.
#pragma once

namespace nb {

class EditorManager;
class EditorPanel;
class GameManager;
class GameObject;
class UiManager;
struct MenuColours;

EditorPanel& BuildEditorPanel(GameObject& canvas, GameManager& gm, UiManager& um, EditorManager& ed,
                              const MenuColours& colours);

}  // namespace nb
