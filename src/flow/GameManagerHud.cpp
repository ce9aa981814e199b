// The head-up texts: seeds, tries (stored in the progress, with the try achievements) and percent,
// the status line that slides across the screen, and the pop that swells a label or icon.
#include <cstddef>
#include <string_view>

#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/GameTime.h"
#include "platform/core/Platform.h"
#include "platform/core/Ui.h"
#include "player/PlayerController.h"

namespace nb {

namespace {

struct TryAchievement {
    int tries;
    const char* achievement;
};
constexpr TryAchievement TryAchievements[] = {{3, "achievement_third_time_lucky"},
                                              {10, "achievement_frequent_flyer"},
                                              {25, "achievement_groundhog_day"},
                                              {100, "achievement_centenary"}};

// How long a notice beside the status line stays.
constexpr float NoticeSeconds = 1.5f;

// A label is shown when both its object and its text are on.
void ShowLabel(Text& label, bool shown) {
    label.SetEnabled(shown);
    label.Object().SetActive(shown);
}

// One step of a pop: nearly twice the size at first, back to exactly 1 at the end.
void PopScale(GameObject& obj, float i) {
    const float s = Lerp(1.0f, 2.0f, 1 - i);
    obj.SetLocalScale({s, s, 1});
}

}  // namespace

void GameManager::UpdateSeedsText(int seeds) {
    if (seedsTMP == nullptr) return;
    // A level whose grass holds no seeds hides the counter, but an item can still give some (a seed
    // bag, an apple): from the first seed in hand the counter shows until the next reset.
    if (seeds > 0 && !levelData.hasSeeds) ShowLabel(*seedsTMP, true);
    if (seeds < PlayerController::UnlimitedSeeds) {
        seedsTMP->format = "{0}";
        seedsTMP->SetNumber(seeds);
    } else {
        seedsTMP->SetText("+");
    }
    RunSequence(PopUiText(seedsTMP));
}

void GameManager::UpdatePercentText(int percentShown) {
    if (percentTMP == nullptr) return;
    percentTMP->format = "{0}%";
    percentTMP->SetNumber(percentShown);
    RunSequence(PopUiText(percentTMP));
}

void GameManager::UpdateTriesText(int triesShown) {
    if (triesTMP != nullptr) {
        triesTMP->format = "{0}";
        triesTMP->SetNumber(triesShown);
        RunSequence(PopUiText(triesTMP));
    }
    if (LevelInfo* info = CurrentLevelInfo()) {
        info->tries = triesShown;
        CurrentLevelInfoChanged();
    }
    for (const TryAchievement& a : TryAchievements) {
        if (triesShown == a.tries) ReportAchievement(a.achievement);
    }
}

Sequence GameManager::ShowStatus() {
    if (statusTMP == nullptr) co_return;
    ShowLabel(*statusTMP, true);
    GameObject* holder = statusTMP->Object().Parent();

    // Half the screen, in whole pixels.
    const float statusX = static_cast<float>(GetPlatform().app.screenWidth / 2);
    const float speed = 8;
    float i = 0;
    do {
        if (holder != nullptr) holder->SetLocalPosition({statusX - statusX * i, 0, 0});
        i += Time().deltaTime * speed;
        co_await waitForUpdate;
    } while (i < 1.1f);

    co_await oneSecondDelay;

    i = 0;
    do {
        if (holder != nullptr) holder->SetLocalPosition({-statusX * i, 0, 0});
        i += Time().deltaTime * speed;
        co_await waitForUpdate;
    } while (i < 1.1f);

    ShowLabel(*statusTMP, false);
}

void GameManager::ShowTimesUp() {
    if (noticeTMP == nullptr) return;
    noticeCo.Stop();
    noticeCo = StartSequence(ShowNotice("Time's up"));
}

void GameManager::ShowLevelName() {
    if (noticeTMP == nullptr || !levelData.levelName || levelData.levelName->empty()) return;
    noticeCo.Stop();
    noticeCo = StartSequence(ShowNotice(*levelData.levelName));
}

Sequence GameManager::ShowNotice(std::string words) {
    noticeTMP->SetText(words);
    ShowLabel(*noticeTMP, true);
    co_await Wait(NoticeSeconds);
    ShowLabel(*noticeTMP, false);
}

Sequence GameManager::PopUiText(Text* popThis) {
    return PopUi(popThis != nullptr ? &popThis->Object() : nullptr);
}

Sequence GameManager::PopUiImage(Image* popThis) {
    return PopUi(popThis != nullptr ? &popThis->Object() : nullptr);
}

Sequence GameManager::PopUi(GameObject* popThis) {
    if (popThis == nullptr) co_return;
    float i = 0;
    const float popSpeed = 10;
    do {
        i += Time().deltaTime * popSpeed;
        PopScale(*popThis, i);
        co_await waitForUpdate;
    } while (i < 1);
}

}  // namespace nb
