// The day's board: made off the frame, kept for its day, played aside from the list.
#include "menus/DailyPlay.h"

#include <chrono>
#include <utility>

#include "flow/GameManager.h"
#include "menus/MenuPanels.h"
#include "menus/MyLevelsPage.h"
#include "menus/UiManager.h"
#include "platform/core/Platform.h"
#include "platform/core/Threads.h"
#include "platform/core/Ui.h"

namespace nb {

DailyPlay::~DailyPlay() {
    cancel = true;
}

UtcDate DailyPlay::Today() const {
    return UtcDateOf(GetPlatform().app.utcSeconds);
}

void DailyPlay::Play() {
    if (gm == nullptr) return;
    const UtcDate today = Today();
    if (board && board->date == today) return StartPlaying();
    wanted = true;
    Say(MakingWords);
    if (making.valid()) {
        // Still making the board of the day it was asked on: that one is today's, unless midnight
        // has passed since; then it gives way.
        return;
    }
    cancel = false;
    madeFromFrame = Time().frameCount;
    making = std::async(BackgroundLaunch(), [make = maker, today, stop = &cancel] { return make(today, stop); });
}

void DailyPlay::Update() {
    if (!making.valid()) return;
    const std::future_status status = making.wait_for(std::chrono::seconds(0));
    if (status == std::future_status::timeout) return;
    // A build without threads makes it here, on the frame: not before the line has been drawn once.
    if (status == std::future_status::deferred && Time().frameCount < madeFromFrame + 2) return;
    DailyBoard made = making.get();
    const bool forToday = made.date == Today();
    if (made.verdict.kind == ProofVerdict::Kind::Perfect) board = std::move(made);
    if (!wanted) return;
    if (!forToday) {
        // Midnight passed while it was made: the new day's board is made now.
        return Play();
    }
    wanted = false;
    if (!board || board->date != Today()) return Say(NotMadeWords);
    Say("");
    StartPlaying();
}

void DailyPlay::OnDisable() {
    wanted = false;
}

void DailyPlay::StartPlaying() {
    if (gm == nullptr || !board) return;
    progress = Store().Get(DateText(board->date));
    // A level of the list comes back after the game; none is on while another aside level plays.
    if (GameManager::curLevelNum >= 0) levelBeforePlaying = GameManager::curLevelNum;
    playing = true;
    gm->PlayAside(*this, board->level);
}

std::string DailyPlay::Line() const {
    if (!board) return "";
    MyLevel shown;
    shown.progress = store ? store->Get(DateText(board->date)) : LevelInfo{};
    // The page's two lines of a level, on one.
    std::string line = MyLevelsPage::Line(shown);
    if (const size_t cut = line.find('\n'); cut != std::string::npos) line.replace(cut, 1, ", ");
    return "Daily " + DateText(board->date) + ": " + line;
}

LevelInfo* DailyPlay::Progress() {
    return playing ? &progress : nullptr;
}

void DailyPlay::ProgressChanged() {
    if (!playing || !board) return;
    // A failure is said on the page when the player comes back; play goes on.
    if (const Status kept = Store().Set(DateText(board->date), progress); !kept) Say(kept.ErrorMessage());
}

void DailyPlay::NewBestTime(const float seconds) {
    if (playing && board) ReportDailyTime(GetPlatform().services, board->date, seconds);
}

void DailyPlay::Won() {
    if (gm == nullptr || um == nullptr) return;
    BackToTheList();
    // The title's turning board with the list's level on it, and the page over it with the day's line.
    gm->SplashSetup();
    um->ShowMenu(menu::MyLevels);
    Say(Line());
}

void DailyPlay::Left() {
    BackToTheList();
}

void DailyPlay::BackToTheList() {
    if (gm != nullptr && gm->aside == this) gm->aside = nullptr;
    playing = false;
    GameManager::curLevelNum = levelBeforePlaying;
}

void DailyPlay::Say(std::string_view words) {
    if (messageLabel != nullptr) messageLabel->SetText(words);
}

DailyProgress& DailyPlay::Store() {
    if (!store) store.emplace(GetPlatform().files);
    return *store;
}

}  // namespace nb
