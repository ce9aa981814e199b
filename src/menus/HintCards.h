// First-time hints: when a level first uses a mechanic (the goal itself, sinking grass, seeds and
// the dash, logs, boulders, pads, items, the crown) one short card says how it works, before the
// attempt's first move and with the clock held as an open menu holds it. Any press dismisses it and
// it is never shown again; which cards were seen is kept in a small settings file beside the save
// (hints.txt), never in the save itself. The window turns the cards on; the headless runner and the
// replays play without them.
#pragma once

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace nb {

class GameManager;
class GameObject;
class Image;
class Text;
class UiManager;

struct HintCard {
    std::string_view name;  // its line in the settings file
    std::string_view title;
    std::string_view body;
    std::string_view sprite;
    Color color;
};

class HintCards : public Component {
public:
    static constexpr std::string_view FileName = "hints.txt";

    GameManager* gm = nullptr;
    UiManager* um = nullptr;
    GameObject* card = nullptr;
    Text* title = nullptr;
    Text* body = nullptr;
    Image* picture = nullptr;
    bool enabled = false;

    void Update() override;
    // The card's own button, and any press while it shows.
    void Dismiss();
    // Shows this card now, holding the game as an open menu does.
    void Show(const HintCard& hint);
    // Every card may show again (the options' control).
    void ShowAgain();
    bool Showing() const;

    // The cards the current board calls for, in the order they are shown.
    static std::vector<const HintCard*> CardsFor(const GameManager& gm);
    // Every card there is, in the order they are shown.
    static std::span<const HintCard> All();

private:
    void Load();
    void Save();

    std::set<std::string, std::less<>> seen;
    bool loaded = false;
    const HintCard* shown = nullptr;
};

}  // namespace nb
