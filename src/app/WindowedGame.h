// What the window needs to know of the game it shows: the managers on the scene's controller (the
// quit control, the chosen quality level), the menus' focus, whose selected control the front end
// draws highlighted, and the first-time hints.
#pragma once

namespace nb {

class GameManager;
class HintCards;
class Scene;
class UiFocus;
class UiManager;

struct WindowedGame {
    // Finds them in the scene; each stays null when the scene has none.
    static WindowedGame Find(Scene& scene);

    GameManager* gm = nullptr;
    UiManager* um = nullptr;
    UiFocus* focus = nullptr;
    HintCards* hints = nullptr;  // the first-time hints, which a player's window turns on

    // The quality level the player chose, or `fallback` without a game manager.
    int Quality(int fallback) const;
};

}  // namespace nb
