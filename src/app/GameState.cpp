// The game's state for the runner: the flags and counters of the managers and the bird, the board's
// tags, its pieces, the HUD labels, the player's progress, the menus and settings, and the local
// services client's screens.
#include "app/GameState.h"

#include <nlohmann/json.hpp>

#include "app/StateRecorder.h"
#include "flow/GameManager.h"
#include "menus/MenuPanels.h"
#include "menus/UiManager.h"
#include "persistence/EditorManager.h"
#include "pieces/BoulderBehaviour.h"
#include "pieces/BoulderManager.h"
#include "pieces/EggBehaviour.h"
#include "pieces/EggManager.h"
#include "pieces/ItemManager.h"
#include "pieces/LogBehaviour.h"
#include "pieces/TileBehaviour.h"
#include "platform/core/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Ui.h"
#include "platform/headless/HeadlessPlatform.h"
#include "player/PlayerController.h"
#include "scene/GameScene.h"

namespace nb {
namespace {

using nlohmann::json;

// Returns one flat object for the "gm" key. curLevelNum is read through the class and not through
// the instance passed in, so it is shared by all managers and isn't tied to this one.
json ManagerState(const GameManager& gm) {
    return {{"playing", gm.playing},
            {"inGame", gm.inGame},
            {"menuOpen", gm.menuOpen},
            {"timing", gm.timing},
            {"timerTime", JsonFloat(gm.timerTime)},
            {"postResetDelay", gm.postResetDelay},
            {"tries", gm.tries},
            {"percent", JsonFloat(gm.percent)},
            {"percentStep", JsonFloat(gm.percentStep)},
            {"bonusSeeds", gm.bonusSeeds},
            {"infiniteSeeds", gm.infiniteSeeds},
            {"curLevelNum", GameManager::curLevelNum},
            {"targetX", gm.targetX},
            {"targetY", gm.targetY}};
}

json BirdState(const PlayerController& pc) {
    return {{"x", pc.x},
            {"y", pc.y},
            {"oldX", pc.oldX},
            {"oldY", pc.oldY},
            {"seeds", pc.seeds},
            {"facing", pc.Facing()},
            {"hasEgg", pc.hasEgg},
            {"playerDead", pc.playerDead},
            {"moving", pc.moving},
            {"dashing", pc.dashing},
            {"movingParts", pc.movingParts},
            {"inside", pc.inside},
            {"pecking", pc.pecking},
            {"bonusCounter", pc.bonusCounter},
            {"itemsCounter", pc.itemsCounter},
            {"inputRotationIndex", pc.inputRotationIndex},
            {"camRotation", JsonFloat(pc.camRotation)}};
}

// Joins two parallel lists by index: eggs holds the objects, eggBe their behaviours. Each entry of
// eggs gives an entry here, even when its pointers are null, so a position in the output is the
// egg's index in the manager's list.
json EggState(const EggManager& em) {
    json eggs = json::array();
    for (size_t i = 0; i < em.eggs.size(); ++i) {
        const GameObject* egg = em.eggs[i];
        // eggBe may be shorter than eggs, so the bound is tested before indexing. With 3 eggs and
        // 2 behaviours, the third entry gets x 0, y 0 and both flags false, while "active" still
        // comes from its object.
        const EggBehaviour* be = i < em.eggBe.size() ? em.eggBe[i] : nullptr;
        eggs.push_back({{"x", be != nullptr ? be->x : 0},
                        {"y", be != nullptr ? be->y : 0},
                        {"active", egg != nullptr && egg->ActiveSelf()},
                        {"isCollected", be != nullptr && be->isCollected},
                        {"isLost", be != nullptr && be->isLost}});
    }
    return {{"eggsInLevel", em.eggsInLevel},
            {"eggsLost", em.eggsLost},
            {"collectedEggCount", em.collectedEggCount},
            {"collectedInOrder", em.collectedInOrder},
            {"heldEggID", em.heldEggID},
            {"savedInOrder", em.savedInOrder},
            {"eggOctIndex", em.eggOctIndex},
            {"eggs", std::move(eggs)}};
}

// tags[x][y]: the live tag of every cell, and the tag map in the same shape.
void BoardState(const GameManager& gm, json& state) {
    // The outer arrays run over x and the inner ones over y, so tags[3][5] is the cell at x 3, y
    // 5, and an inner array is a column of the board, not a row.
    json tags = json::array();
    json tagMap = json::array();
    // Unlike the two maps, this is a flat list with entries only for cells that have a tile
    // behaviour. Its positions say nothing about the cell, which is why each entry carries x and
    // y.
    json grass = json::array();
    for (int x = 0; x < BoardCells; ++x) {
        json column = json::array();
        json mapColumn = json::array();
        for (int y = 0; y < BoardCells; ++y) {
            column.push_back(gm.LiveTag(x, y));
            // The map stores kinds, so the kind is turned into its tag here; both grids then hold
            // the same sort of value and can be compared cell by cell.
            mapColumn.push_back(TagOfKind(gm.board.tagMap.At(x, y)));
            if (const TileBehaviour* t = gm.board.tileBe.At(x, y)) {
                grass.push_back({{"x", t->x},
                                 {"y", t->y},
                                 {"visited", t->visited},
                                 {"hasSeed", t->hasSeed},
                                 {"seedReady", t->seedReady},
                                 {"tileSunk", t->tileSunk}});
            }
        }
        // The column arrays are declared inside the x loop, so moving them out is fine: the next
        // pass starts with new empty ones.
        tags.push_back(std::move(column));
        tagMap.push_back(std::move(mapColumn));
    }
    state["tags"] = std::move(tags);
    state["tagMap"] = std::move(tagMap);
    state["grass"] = std::move(grass);

    json logs = json::array();
    for (const LogBehaviour* log : gm.logBe) {
        // Null entries are dropped, so a log's position in the output can differ from its index in
        // logBe. Find a log by its x and y; boulders are listed in the same way.
        if (log != nullptr) logs.push_back({{"x", log->x}, {"y", log->y}, {"fallen", log->fallen}});
    }
    state["logs"] = std::move(logs);
}

json BoulderState(const BoulderManager& bm) {
    json boulders = json::array();
    for (const BoulderBehaviour* b : bm.boulderBeList) {
        if (b != nullptr) boulders.push_back({{"x", b->x}, {"y", b->y}, {"sunk", b->sunk}});
    }
    return boulders;
}

// Every item is listed, in the order of lvlItmArray. Position and "found" come from the item's own
// record and stay readable without an object; a null object gives "active" false and an empty tag.
json ItemState(const ItemManager& im) {
    json items = json::array();
    for (const Item& item : im.lvlItmArray) {
        const GameObject* obj = item.itemObject;
        items.push_back({{"x", item.x},
                         {"y", item.y},
                         {"found", item.found},
                         {"active", obj != nullptr && obj->ActiveSelf()},
                         {"tag", obj != nullptr ? obj->tag : std::string()}});
    }
    return items;
}

// Shown: the label's object is active in the scene and its component enabled.
bool Visible(const Text* label) {
    // The null test must come first, as the other two go through the pointer. ActiveInHierarchy
    // also takes the parents into account, so a label under an inactive parent counts as not
    // shown.
    return label != nullptr && label->Object().ActiveInHierarchy() && label->Enabled();
}

// A missing label and a label with no text both give "", so the result can't tell the two apart.
std::string TextOf(const Text* label) {
    return label != nullptr ? label->text : std::string();
}

// Texts are written whether or not the label is on screen. A hidden label keeps its last text
// here, so read the status, seeds and percent texts together with their visible flags.
json LabelState(const GameManager& gm) {
    return {{"seedsTMP", TextOf(gm.seedsTMP)},      {"triesTMP", TextOf(gm.triesTMP)},
            {"percentTMP", TextOf(gm.percentTMP)},  {"levelTMP", TextOf(gm.levelTMP)},
            {"statusTMP", TextOf(gm.statusTMP)},    {"statusVisible", Visible(gm.statusTMP)},
            {"seedsVisible", Visible(gm.seedsTMP)}, {"percentVisible", Visible(gm.percentTMP)}};
}

json ProgressState(const PlayerData& data) {
    json levels = json::array();
    for (const LevelInfo& info : data.levelInfo) {
        levels.push_back({{"done", info.done},
                          {"tries", info.tries},
                          {"percent", JsonFloat(info.percent)},
                          {"plus", info.plus},
                          {"bestTime", JsonFloat(info.bestTime)}});
    }
    return {{"visualQuality", data.visualQuality},
            {"muteMusic", data.muteMusic},
            {"speedSliderPosition", JsonFloat(data.speedSliderPosition)},
            {"volumeSliderPosition", JsonFloat(data.volumeSliderPosition)},
            {"gameCompleted", data.gameCompleted},
            {"levelPack", data.levelPack},
            {"currentLevel", data.currentLevel},
            {"levelInfo", std::move(levels)},
            {"flipX", data.flipX}};
}

constexpr int LevelSelectPanel = menu::LevelSelect;
constexpr int LevelButtonsFrom = menu::LevelSelectLeadingChildren;

// The medal a level button's colour shows, or null for a colour that is no medal's.
json MedalOf(const UiManager& um, const GameObject& button) {
    const Image* face = button.GetComponent<Image>();
    if (face == nullptr) return nullptr;
    // The answer is the index of the first colour that matches: a face equal to entry 2 and to no
    // earlier one gives 2. Index 0 is a real medal, so no match has to be null and not 0.
    for (size_t m = 0; m < um.starredButtonColors.size(); ++m) {
        if (um.starredButtonColors[m] == face->color) return m;
    }
    return nullptr;
}

json LevelButtonState(const UiManager& um) {
    json buttons = json::array();
    // The size is tested before the panel is indexed. Without a level select panel the result is
    // an empty array, so "levelButtons" is still written as a list.
    if (um.uiMenus.size() <= static_cast<size_t>(LevelSelectPanel) || um.uiMenus[LevelSelectPanel] == nullptr) {
        return buttons;
    }
    const GameObject& panel = *um.uiMenus[LevelSelectPanel];
    // The panel's first children are not level buttons and are skipped, so the child at
    // LevelButtonsFrom becomes entry 0. A destroyed button leaves no gap: the ones after it move
    // up by one.
    for (int i = LevelButtonsFrom; i < panel.ChildCount(); ++i) {
        const GameObject& button = panel.Child(i);
        // Buttons removed in this frame are gone at its end.
        if (button.IsDestroyed()) continue;
        const Button* control = button.GetComponent<Button>();
        // The bonus mark is the button's second child, so at least two children are needed before
        // Child(1) may be asked for.
        const Image* mark = button.ChildCount() > 1 ? button.Child(1).GetComponent<Image>() : nullptr;
        // The mark is judged by its own flags and not by its parents', so it is reported the same
        // way while the level select panel is closed.
        buttons.push_back({{"interactable", control != nullptr && control->interactable},
                           {"medal", MedalOf(um, button)},
                           {"bonusMarkShown", mark != nullptr && mark->Enabled() && mark->Object().ActiveSelf()}});
    }
    return buttons;
}

}  // namespace

// refs.gm must not be null; the state writer in GameHooks returns early when it is. The other
// components are optional, and a missing one leaves its key out, which differs from an empty list
// such as "boulders" with no boulders.
void WriteGameState(const GameRefs& refs, json& state) {
    const GameManager& gm = *refs.gm;
    state["gm"] = ManagerState(gm);
    if (refs.pc != nullptr) state["pc"] = BirdState(*refs.pc);
    if (refs.em != nullptr) state["em"] = EggState(*refs.em);
    BoardState(gm, state);
    if (refs.bm != nullptr) state["boulders"] = BoulderState(*refs.bm);
    if (refs.im != nullptr) state["items"] = ItemState(*refs.im);
    state["labels"] = LabelState(gm);
    state["ripplePoolIndex"] = gm.ripplePoolIndex;
    state["boomPoolIndex"] = gm.boomPoolIndex;
    state["playerData"] = ProgressState(gm.playerData);
}

}  // namespace nb

namespace nb {

// Needs a non-null refs.gm, like WriteGameState. Keys are added to the object passed in.
void WriteMenuState(const GameRefs& refs, const Scene& scene, json& state) {
    const GameManager& gm = *refs.gm;
    state["levelFileNames"] = gm.levelFileNames;
    state["gameSpeed"] = JsonFloat(scene.Time().timeScale);
    // A missing audio source gives null, which keeps it apart from a volume of 0. Both branches
    // are wrapped in json because the conditional operator needs a common type.
    state["effectsVolume"] = gm.boomBox != nullptr ? json(JsonFloat(gm.boomBox->volume)) : json(nullptr);
    state["musicVolume"] = gm.gameMusic != nullptr ? json(JsonFloat(gm.gameMusic->volume)) : json(nullptr);
    // False also when there is no music source; "musicVolume" being null tells that case from
    // music that is not muted.
    state["musicMuted"] = gm.gameMusic != nullptr && gm.gameMusic->mute;
    state["musicPitch"] = gm.gameMusic != nullptr ? json(JsonFloat(gm.gameMusic->pitch)) : json(nullptr);
    state["qualityLevel"] = scene.GetPlatform().app.qualityLevel;
    state["unknownAnimatorNames"] = scene.UnknownAnimatorNames();
    if (refs.ed != nullptr) {
        const EditorManager& ed = *refs.ed;
        state["readyForInput"] = ed.readyForInput;
        state["eraseButtonTMP"] = TextOf(ed.eraseButtonTMP);
        state["eraseCountdownTMP"] = TextOf(ed.eraseCountdownTMP);
        state["eraseCountdownVisible"] = Visible(ed.eraseCountdownTMP);
    }
    // Everything below needs the menus, so without them those keys are absent. State that doesn't
    // depend on them belongs above this line.
    if (refs.um == nullptr) return;
    const UiManager& um = *refs.um;
    json menus = json::array();
    for (size_t i = 0; i < um.uiMenus.size(); ++i) {
        // Holds the indices of the open menus, not their names: with entries 0 and 3 active the
        // list is [0, 3].
        if (um.uiMenus[i] != nullptr && um.uiMenus[i]->ActiveSelf()) menus.push_back(i);
    }
    state["menus"] = std::move(menus);
    state["lastMenu"] = um.lastMenu;
    state["disk"] = um.diskImage != nullptr && um.diskImage->Enabled();
    state["levelButtons"] = LevelButtonState(um);
}

// Writing has a side effect: seen remembers how many screens were already reported, so each call
// lists only those added since the previous one. The caller must pass the same object every time,
// as GameHooks does by sharing one with its state writer.
void WriteServicesState(HeadlessPlatform& platform, ServicesSeen& seen, json& state) {
    const LocalServices* local = platform.localServices();
    json screens = json::array();
    json current = nullptr;
    const auto screenJson = [](const ServicesScreen& s) {
        return json{{"kind", s.kind}, {"board", s.boardId}, {"title", s.title}, {"rows", s.rows}};
    };
    if (local != nullptr) {
        // With seen.screens at 2 and 5 screens shown, entries 2, 3 and 4 are written and the count
        // becomes 5; a second call with nothing new writes an empty list.
        for (size_t i = seen.screens; i < local->screensShown.size(); ++i)
            screens.push_back(screenJson(local->screensShown[i]));
        seen.screens = local->screensShown.size();
        // The screen open now is given apart from the list, so it is still reported on later calls
        // when "screens" has nothing new.
        if (local->Screen()) current = screenJson(*local->Screen());
        state["services"]["authenticated"] = local->IsAuthenticated();
    }
    // Written even without a local client, as an empty list and null; only "authenticated" is left
    // out then.
    state["services"]["screens"] = std::move(screens);
    state["services"]["screen"] = std::move(current);
}

}  // namespace nb
