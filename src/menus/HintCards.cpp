// The first-time hint cards, their choice from the board and the file of those already seen.
#include "menus/HintCards.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "menus/UiManager.h"
#include "pieces/BoulderManager.h"
#include "pieces/ItemManager.h"
#include "platform/core/Files.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Platform.h"
#include "platform/core/Ui.h"

namespace nb {

namespace {

// Chooses, shows and retires the hint cards. While no card is up, the frame update walks the cards
// the board calls for and shows the first whose name is not in the seen set. Showing one marks a
// menu as open, which holds the game until a press dismisses the card; dismissal adds the name to
// the set, rewrites the file and releases the hold unless another panel is open. The set is filled
// from the file once, on first use.
constexpr Color Grass{0.45f, 0.80f, 0.35f, 1};
constexpr Color Wood{0.55f, 0.38f, 0.22f, 1};
constexpr Color Stone{0.55f, 0.56f, 0.58f, 1};
constexpr Color Lily{0.30f, 0.65f, 0.30f, 1};
constexpr Color Yolk{1.0f, 0.78f, 0.35f, 1};

// A name here is a key twice over: CardsFor looks it up, and the settings file stores it. Renaming
// one in the table alone drops its card from the choice.
const HintCard Cards[] = {
    {"goal", "Bring the eggs home",
     "Carry every egg to the nest, one at a time, before the clock runs out; its hand marks your best time. In "
     "their order, with every grass tile visited, the finish is perfect.",
     "egg", Yolk},
    {"grass", "Sinking grass",
     "Grass sinks a moment after the bird first visits it. The percent counts the grass visited.", "", Grass},
    {"seeds",
     "Seeds",
     "Land again on a tile already visited to earn a seed; a halo round the bird means one is ready. With a seed, "
     "hop towards water to dash over one cell of it.",
     "seed",
     {}},
    {"log", "Logs",
     "Hop into a standing log with a seed in hand to fell it into a bridge. A bridge is walked along "
     "its length.",
     "", Wood},
    {"boulder", "Boulders", "Hop into a boulder with a seed in hand to push it one cell; pushed into water, it sinks.",
     "", Stone},
    {"pad", "Lily pads",
     "A pad dips under the bird a moment after it lands: keep hopping, or wait on dry ground for "
     "it to come back up.",
     "", Lily},
    {"item", "Pick-ups", "Hop onto a seed bag for 5 seeds, an apple for 10.", "seed", {}},
    {"crown", "The crown", "The crown's seeds never run out. Its button puts it on or takes it off.", "crown", {}},
};

std::string SettingsPath(const Component& c) {
    return c.GetPlatform().files.PersistentDataPath() + "/" + std::string(HintCards::FileName);
}

}  // namespace

std::span<const HintCard> HintCards::All() {
    return Cards;
}

// The order of the add calls, not of the table, decides which card comes first. A board with seeds
// and a log but no bonus seeds, pads, boulders or active items gives goal, seeds, log, and crown
// last once the game is completed.
std::vector<const HintCard*> HintCards::CardsFor(const GameManager& gm) {
    std::vector<const HintCard*> cards;
    auto add = [&](std::string_view name, bool used) {
        if (!used) return;
        for (const HintCard& c : Cards) {
            if (c.name == name) cards.push_back(&c);
        }
    };
    add("goal", true);
    add("grass", gm.bonusSeeds >= 1);
    add("seeds", GameManager::levelData.hasSeeds);
    add("log", !gm.logBe.empty());
    add("boulder", gm.bm != nullptr && !gm.bm->boulderBeList.empty());
    add("pad", gm.board.StartsWith(TileKind::Pad));
    bool items = false;
    if (gm.im != nullptr) {
        // One item whose object is still active is enough; null objects are passed over.
        for (const Item& item : gm.im->lvlItmArray)
            items = items || (item.itemObject != nullptr && item.itemObject->ActiveSelf());
    }
    add("item", items);
    add("crown", gm.playerData.gameCompleted);
    return cards;
}

bool HintCards::Showing() const {
    return shown != nullptr;
}

void HintCards::Update() {
    if (!enabled || gm == nullptr || um == nullptr) return;
    if (!loaded) Load();
    if (shown != nullptr) {
        const Input& input = GetPlatform().input;
        bool pressed = input.GetUiDown(UiCommand::Submit) || input.GetUiDown(UiCommand::Cancel);
        for (int a = 0; a < ActionCount; ++a) pressed = pressed || input.GetButtonDown(static_cast<Action>(a));
        // Returning after the dismissal leaves the next unseen card to a later update, so one
        // press cannot close two.
        if (pressed) Dismiss();
        return;
    }
    // A card waits for the attempt to be under way, so that the reset's own steps come first.
    if (!gm->inGame || !gm->playing || gm->menuOpen || !gm->timing) return;
    for (const HintCard* hint : CardsFor(*gm)) {
        if (seen.find(hint->name) == seen.end()) {
            Show(*hint);
            return;
        }
    }
}

// Keeps a pointer to the card, so it must outlive the showing, as the table's entries do. Both
// managers must be set.
void HintCards::Show(const HintCard& hint) {
    shown = &hint;
    if (title != nullptr) title->SetText(hint.title);
    if (body != nullptr) body->SetText(hint.body);
    if (picture != nullptr) {
        picture->sprite = hint.sprite;
        picture->color = hint.color;
    }
    if (card != nullptr) card->SetActive(true);
    // As an open menu: the bird takes no command and the clock stands still.
    gm->SetMenuOpen(true);
    um->StartRipples();
}

void HintCards::Dismiss() {
    // The card's button and the update can both answer one press; the second call ends here.
    if (shown == nullptr) return;
    seen.emplace(shown->name);
    shown = nullptr;
    if (card != nullptr) card->SetActive(false);
    Save();
    // A menu opened by the same press keeps the game paused behind it.
    for (size_t m = 1; m < um->uiMenus.size(); ++m) {
        // Returning here leaves the menu flag set and the ripples running.
        if (um->uiMenus[m] != nullptr && um->uiMenus[m]->ActiveSelf()) return;
    }
    gm->SetMenuOpen(false);
    um->StopRipples();
}

void HintCards::ShowAgain() {
    // Marks the file as read, so that a later update cannot bring the old names back if the write
    // below fails.
    if (!loaded) Load();
    seen.clear();
    Save();
}

void HintCards::Load() {
    // Set before the read, so a missing file is not tried again each frame.
    loaded = true;
    seen.clear();
    Result<Bytes> bytes = GetPlatform().files.ReadAll(SettingsPath(*this));
    if (!bytes) return;  // no file yet: no card seen
    std::string line;
    for (const uint8_t b : bytes.Value()) {
        // Either character ends a name, so "\r\n" yields an empty line, which is skipped.
        if (b == '\n' || b == '\r') {
            if (!line.empty()) seen.insert(line);
            line.clear();
        } else {
            line.push_back(static_cast<char>(b));
        }
    }
    // Keeps a last name that has no line end after it.
    if (!line.empty()) seen.insert(line);
}

void HintCards::Save() {
    std::string text;
    // The whole set is written in sorted order: goal and crown become "crown\ngoal\n", and an
    // empty set an empty file.
    for (const std::string& name : seen) text += name + "\n";
    const Bytes bytes(text.begin(), text.end());
    // A file that cannot be written only means the cards may come again next time.
    (void)GetPlatform().files.WriteAll(SettingsPath(*this), bytes);
}

}  // namespace nb
