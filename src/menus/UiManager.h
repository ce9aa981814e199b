// The menus: panels shown and hidden over a paused game with random ripples behind them, and the
// player's settings (volume, game speed, visual quality, music).
#pragma once

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Sequence.h"

namespace nb {

class Canvas;
class Canvas;
class DailyPlay;
class EditorManager;
class EditorPanel;
class GameManager;
class GameObject;
class Image;
class Slider;
class Toggle;

class UiManager : public Component {
public:
    GameManager* gm = nullptr;
    EditorManager* ed = nullptr;
    std::vector<GameObject*> uiMenus;
    Slider* sliderVolume = nullptr;
    Slider* sliderSpeed = nullptr;
    Toggle* musicToggle = nullptr;
    std::array<Color, 2> buttonColorsForGfx{};
    std::vector<Color> starredButtonColors;
    int lastMenu = 0;
    SequenceHandle rippleCo;
    Image* timerImage = nullptr;
    Image* diskImage = nullptr;
    GameObject* QualityButtonPanel = nullptr;
    GameObject* touchControls = nullptr;
    GameObject* xButton = nullptr;
    // The head-up display's canvas: hidden behind an open menu, so that no panel is drawn over it.
    Canvas* hud = nullptr;
    // The level editor's panel, which the level select's "Make" opens.
    EditorPanel* editor = nullptr;
    // The day's board, which the My levels page's "Daily" plays.
    DailyPlay* daily = nullptr;

    void Awake() override;
    bool Call(std::string_view operation, const CallArg& arg) override;

    void ShowMenu(int m);
    void MenuDefaults();
    void CloseMenus(bool menuDefaults);
    void StartRipples();
    void StopRipples();
    void Ripples();
    void LoadLevelNumber(int levelNumber);
    void SetVolume();
    void SetGameSpeed();
    void SetQuality(int quality);
    void VolumeLevel(int change);
    void QuitToDesktop();
    void ReallyQuit();
};

}  // namespace nb
