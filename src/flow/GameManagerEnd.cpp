// How an attempt ends: the bird's death, the level end with its message, and, after a win, the next
// level with the result recorded, the progress saved and, after the last level, the list started
// again on a mirrored board.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "flow/AsideLevel.h"
#include "flow/GameManager.h"
#include "flow/LevelResult.h"
#include "menus/EditorPanel.h"
#include "menus/MenuPanels.h"
#include "menus/UiManager.h"
#include "persistence/EditorManager.h"
#include "pieces/EggManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ui.h"
#include "player/PlayerController.h"

namespace nb {

namespace {

// The level-select panel's own controls come before the level buttons.
constexpr int LevelSelectPanel = menu::LevelSelect;
constexpr int LevelButtonsFrom = menu::LevelSelectLeadingChildren;
constexpr int FirstCompletionPanel = menu::FirstCompletion;
constexpr int LaterCompletionPanel = menu::LaterCompletion;

constexpr float EndMessageSeconds = 1.5f;

// The level button of level index k, or null when the panel or the button is missing.
GameObject* LevelButton(const GameManager& gm, int level) {
    if (gm.um == nullptr || gm.um->uiMenus.size() <= static_cast<size_t>(LevelSelectPanel)) return nullptr;
    GameObject* panel = gm.um->uiMenus[static_cast<size_t>(LevelSelectPanel)];
    const int child = level + LevelButtonsFrom;
    if (panel == nullptr || level < 0 || child >= panel->ChildCount()) return nullptr;
    return &panel->Child(child);
}

// The finished level's button takes its medal colour and shows its bonus mark when it has one.
void MarkFinishedButton(GameManager& gm, const LevelInfo& info) {
    GameObject* button = LevelButton(gm, GameManager::curLevelNum);
    if (button == nullptr) return;
    const int medal = gm.GetMedalColor();
    if (Image* image = button->GetComponent<Image>();
        image != nullptr && static_cast<size_t>(medal) < gm.um->starredButtonColors.size()) {
        image->color = gm.um->starredButtonColors[static_cast<size_t>(medal)];
    }
    if (button->ChildCount() > 1) {
        if (Image* mark = button->Child(1).GetComponent<Image>()) mark->SetEnabled(info.plus);
    }
}

// The result line of the finish now on the clock, before NextLevel stores its percentage.
std::string ResultOfThisFinish(const GameManager& gm, bool perfect) {
    LevelResult result;
    result.secondsUsed = gm.timerTime * static_cast<float>(gm.universalTimer);
    result.percent = gm.percent;
    result.eggsInOrder = gm.em != nullptr && gm.em->collectedInOrder == gm.em->eggsInLevel;
    result.perfect = perfect;
    const LevelInfo* const entry = gm.CurrentLevelInfo();
    const bool hasEntry = entry != nullptr;
    const LevelInfo info = hasEntry ? *entry : LevelInfo{};
    // The medal as the game decides it once this finish is stored.
    const float kept = std::max(info.percent, gm.percent);
    result.medal = kept > 99.0f ? 2 : (kept > 75.0f ? 1 : 0);
    // A perfect finish has just written its time as the best when it was one.
    result.newBest = perfect && hasEntry && info.bestTime == result.secondsUsed;
    return result.Text();
}

}  // namespace

void GameManager::PlayerDead() {
    if (pc == nullptr || pc->playerDead) return;
    // A level end already running resets the level itself; a second reset from the death would land
    // in the next try and count it twice.
    if (pc->nextLevelCo.Running()) return;
    deathCo.Stop();
    deathCo = StartSequence(DeathAndReset());
}

Sequence GameManager::DeathAndReset() {
    pc->MarkDead();
    playing = false;
    timerTime = 0;
    SetClockRunning(false);

    if (statusTMP != nullptr) statusTMP->SetText("TRY AGAIN! :D");
    if (resultTMP != nullptr) resultTMP->SetText("");
    statusCo.Stop();
    statusCo = StartSequence(ShowStatus());

    co_await Wait(EndMessageSeconds);

    // Once the game is completed, or under the crown, a death keeps the seeds.
    const bool keepsSeeds = playerData.gameCompleted || infiniteSeeds;
    pc->RestartSeeds(keepsSeeds ? pc->seeds : 0);
    ResetLevel();
}

Sequence GameManager::LevelEnded(int messageNumber) {
    timerCountdown.Stop();

    std::string_view message;
    if (messageNumber == 0) {
        message = "Try Again!";
        playing = false;
    } else if (messageNumber == 1) {
        message = "Well Done! :)";
    } else if (messageNumber == 2) {
        message = "Perfect! :)";
    }
    if (statusTMP != nullptr && !message.empty()) statusTMP->SetText(message);
    if (resultTMP != nullptr)
        resultTMP->SetText(messageNumber == 0 ? "" : ResultOfThisFinish(*this, messageNumber == 2));
    statusCo.Stop();
    statusCo = StartSequence(ShowStatus());

    co_await Wait(EndMessageSeconds);

    // A level aside from the list has no number in it: its owner keeps the result and says where
    // the game goes. One loaded from the list since is played on as usual.
    if ((messageNumber == 1 || messageNumber == 2) && aside != nullptr && curLevelNum < 0) {
        if (LevelInfo* info = CurrentLevelInfo()) {
            info->done = true;
            if (percent > info->percent) info->percent = percent;
            CurrentLevelInfoChanged();
        }
        aside->Won();
    } else if (messageNumber == 1 || messageNumber == 2) {
        NextLevel();
    } else if (messageNumber == 0) {
        // A failed end is never refused by the cool-down.
        postResetDelay = false;
        ResetLevel();
    }
}

int GameManager::GetMedalColor() const {
    const LevelInfo* const info = CurrentLevelInfo();
    if (info == nullptr) return 0;
    const float stored = info->percent;
    if (stored > 99.0f) return 2;
    if (stored > 75.0f) return 1;
    return 0;
}

LevelInfo* GameManager::CurrentLevelInfo() {
    const int level = curLevelNum;
    if (level < 0) return aside != nullptr ? aside->Progress() : nullptr;
    if (static_cast<size_t>(level) >= playerData.levelInfo.size()) return nullptr;
    return &playerData.levelInfo[static_cast<size_t>(level)];
}

const LevelInfo* GameManager::CurrentLevelInfo() const {
    const int level = curLevelNum;
    if (level < 0) return aside != nullptr ? aside->Progress() : nullptr;
    if (static_cast<size_t>(level) >= playerData.levelInfo.size()) return nullptr;
    return &playerData.levelInfo[static_cast<size_t>(level)];
}

void GameManager::CurrentLevelInfoChanged() {
    if (curLevelNum < 0 && aside != nullptr) aside->ProgressChanged();
}

void GameManager::PlayAside(AsideLevel& asideOwner, const LevelData& level) {
    aside = &asideOwner;
    curLevelNum = -1;
    levelData = level;
    if (um != nullptr) um->CloseMenus(false);
    BuildLevel();
    // The press that plays it is the player's own: the title's short pause against a stray start
    // does not hold it back.
    if (ed != nullptr) ed->SetReadyForInput(true);
    StartGame();
    // The level label numbers the levels of the list; a level aside from it has none.
    if (levelTMP != nullptr) levelTMP->SetText("");
}

void GameManager::NextLevel() {
    if (LevelInfo* info = CurrentLevelInfo()) {
        info->done = true;
        if (percent > info->percent) info->percent = percent;
        MarkFinishedButton(*this, *info);
    }

    curLevelNum = curLevelNum + 1;

    // Past the end of the list (also when the list is empty) the game is completed.
    const int levelCount = static_cast<int>(levelFileNames.size());
    if (curLevelNum >= levelCount) {
        int endPanel = LaterCompletionPanel;
        if (!playerData.gameCompleted) {
            // The crown goes on; a bird that already wears it (from a crown item) keeps it, where
            // the switch would take it off.
            if (pc != nullptr && !infiniteSeeds) pc->ToggleTinyCrownOfLegend();
            endPanel = FirstCompletionPanel;
        }
        playerData.currentLevel = 0;
        curLevelNum = 0;
        playerData.gameCompleted = true;
        ShowCrownControls(true);
        playerData.flipX = !playerData.flipX;
        // The crown's seeds are unlimited: a crowned bird keeps them into the mirrored list rather
        // than starting it with a crown and nothing to spend.
        if (pc != nullptr) pc->RestartSeeds(infiniteSeeds ? 999 : 0);
        ReportAchievement("achievement_the_tiny_crown_of_awesomeness");
        if (ed != nullptr) ed->SavePlayerData();
        if (!levelFileNames.empty() && ed != nullptr) {
            ed->LoadLevel(levelFileNames.front());
        } else {
            // No list to start again from: the level just played is built again, mirrored.
            playing = false;
            BuildLevel();
        }
        if (um != nullptr) um->ShowMenu(endPanel);
        return;
    }

    if (GameObject* button = LevelButton(*this, curLevelNum)) {
        if (Button* b = button->GetComponent<Button>()) b->interactable = true;
    }
    if (playerData.currentLevel < curLevelNum) playerData.currentLevel = curLevelNum;
    if (ed != nullptr) {
        ed->SavePlayerData();
        ed->LoadLevel(levelFileNames[static_cast<size_t>(curLevelNum)]);
    }
}

}  // namespace nb
