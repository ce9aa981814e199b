// The selected level's line on the level select; a level's name is read from its file once it is
// selected, so that the start-up reads no level but the current one.
#include "menus/LevelDetails.h"

#include <cmath>
#include <cstdio>

#include "flow/GameManager.h"
#include "menus/MenuFocus.h"
#include "persistence/RecordCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Platform.h"
#include "platform/core/Ui.h"

namespace nb {

namespace {

constexpr std::string_view LevelExtension = ".dat";

std::string LevelName(const GameManager& gm, int k) {
    if (k < 0 || static_cast<size_t>(k) >= gm.levelFileNames.size()) return {};
    Result<Bytes> bytes =
        gm.GetPlatform().assets.Open(gm.levelFileNames[static_cast<size_t>(k)] + std::string(LevelExtension));
    if (!bytes) return {};
    Result<LevelData> level = ReadLevelData(bytes.Value());
    if (!level || !level->levelName) return {};
    return *level->levelName;
}

}  // namespace

std::string LevelDetails::Line(int k, const std::string& name, const LevelInfo& info) {
    std::string line = std::to_string(k + 1);
    if (!name.empty()) line += " " + name;
    if (!info.done) return line + ": not finished yet";
    // The medal as the level buttons show it: the whole part of the stored percentage decides.
    const float whole = std::trunc(info.percent);
    line += whole >= 99 ? ": gold" : (whole > 75 ? ": silver" : ": bronze");
    if (info.plus) line += ", bonus mark";
    if (info.bestTime >= 0.1f) {
        char best[32];
        std::snprintf(best, sizeof best, ", best %.1f s", static_cast<double>(info.bestTime));
        line += best;
    }
    line += ", " + std::to_string(info.tries) + (info.tries == 1 ? " try" : " tries");
    return line;
}

void LevelDetails::Update() {
    if (gm == nullptr || focus == nullptr || panel == nullptr || label == nullptr) return;
    const GameObject* selected = focus->focus.SelectedObject();
    int level = -1;
    if (selected != nullptr && selected->Parent() == panel) {
        for (int i = firstChild; i < panel->ChildCount(); ++i) {
            if (&panel->Child(i) == selected) level = i - firstChild;
        }
    }
    if (level < 0 || static_cast<size_t>(level) >= gm->playerData.levelInfo.size()) {
        if (shownLevel != -1) label->SetText(hint);
        shownLevel = -1;
        return;
    }
    if (level != shownLevel) shownName = LevelName(*gm, level);
    shownLevel = level;
    // Rewritten each frame, since a win or an erase changes the stored progress under it.
    label->SetText(Line(level, shownName, gm->playerData.levelInfo[static_cast<size_t>(level)]));
}

}  // namespace nb
