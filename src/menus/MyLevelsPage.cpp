// The page of the player's own levels: the list read from the store when the page opens and after
// each change, a page of rows at a time, and the level played aside from the list.
#include "menus/MyLevelsPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "board/ShareCode.h"
#include "flow/GameManager.h"
#include "menus/EditorPanel.h"
#include "menus/MenuFocus.h"
#include "menus/MenuPanels.h"
#include "menus/UiManager.h"
#include "persistence/EditorManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Platform.h"
#include "platform/core/Ui.h"

namespace nb {

std::string MyLevelsPage::Line(const MyLevel& level) {
    if (level.Damaged()) return "damaged";
    const LevelInfo& info = level.progress;
    std::string line;
    if (!info.done) {
        line = "not won yet";
    } else {
        // The medal as the level buttons show it: the whole part of the stored percentage decides.
        const float whole = std::trunc(info.percent);
        line = whole >= 99 ? "Gold" : (whole > 75 ? "Silver" : "Bronze");
        if (info.plus) line += ", bonus mark";
    }
    line += ", " + std::to_string(info.tries) + (info.tries == 1 ? " try" : " tries");
    std::string times;
    char text[32];
    if (info.done && info.bestTime >= 0.1f) {
        std::snprintf(text, sizeof text, "best %.1f s", static_cast<double>(info.bestTime));
        times = text;
    }
    if (level.par > 0) {
        std::snprintf(text, sizeof text, "par %.2f s", static_cast<double>(level.par));
        times += (times.empty() ? "" : ", ") + std::string(text);
    }
    return times.empty() ? line : line + "\n" + times;
}

void MyLevelsPage::OnEnable() {
    armedErase = false;
    Reload();
    Say(levels.empty() ? EmptyWords : "");
}

void MyLevelsPage::Update() {
    if (!pasting) return;
    // The platform's paste arrives some frames after it was asked for (a browser asks the player).
    std::optional<std::string> text = GetPlatform().clipboard.TakePasted();
    if (!text) return;
    pasting = false;
    Result<LevelData> level = DecodeShareCode(*text);
    if (!level) return Say(level.ErrorMessage());
    if (ed == nullptr) return;
    const Result<int> added = ed->Mine().Add(level.Value());
    if (!added) return Say(added.ErrorMessage());
    Reload();
    ChooseSlot(added.Value());
    Say(AddedWords);
}

void MyLevelsPage::Reload() {
    levels = ed != nullptr ? ed->Mine().List() : std::vector<MyLevel>{};
    if (ChosenLevel() == nullptr) chosen = 0;
    const int pages = std::max(1, (static_cast<int>(levels.size()) + RowsPerPage - 1) / RowsPerPage);
    page = std::clamp(page, 0, pages - 1);
    Show();
}

const MyLevel* MyLevelsPage::ChosenLevel() const {
    for (const MyLevel& level : levels) {
        if (level.slot == chosen) return &level;
    }
    return nullptr;
}

void MyLevelsPage::ChooseRow(int row) {
    const size_t index = static_cast<size_t>(page * RowsPerPage + row);
    if (row < 0 || index >= levels.size()) return;
    ChooseSlot(levels[index].slot);
}

void MyLevelsPage::ChooseSlot(int slot) {
    armedErase = false;
    chosen = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].slot != slot) continue;
        chosen = slot;
        page = static_cast<int>(i) / RowsPerPage;
    }
    Say("");
    Show();
    // The focus follows to the chosen row, so a gamepad goes on from there.
    if (focus != nullptr && chosen != 0) {
        for (size_t i = 0; i < levels.size(); ++i) {
            const size_t row = i - static_cast<size_t>(page * RowsPerPage);
            if (levels[i].slot == chosen && row < rowButtons.size()) focus->Select(&rowButtons[row]->Object());
        }
    }
}

void MyLevelsPage::NextPage(int step) {
    const int pages = std::max(1, (static_cast<int>(levels.size()) + RowsPerPage - 1) / RowsPerPage);
    page = std::clamp(page + step, 0, pages - 1);
    armedErase = false;
    Show();
}

void MyLevelsPage::Play() {
    const MyLevel* level = ChosenLevel();
    if (level == nullptr) return Say(PickWords);
    if (level->Damaged()) return Say(MyLevelsMessage::Damaged);
    if (gm == nullptr) return;
    // A level of the list comes back after the game; none is on while another aside level plays.
    if (GameManager::curLevelNum >= 0) levelBeforePlaying = GameManager::curLevelNum;
    playing = *level;
    gm->PlayAside(*this, playing->level);
}

void MyLevelsPage::Edit() {
    const MyLevel* level = ChosenLevel();
    if (level == nullptr) return Say(PickWords);
    if (level->Damaged()) return Say(MyLevelsMessage::Damaged);
    if (editor != nullptr) editor->EditMine(level->slot, level->level);
}

void MyLevelsPage::Erase() {
    const MyLevel* level = ChosenLevel();
    if (level == nullptr) return Say(PickWords);
    // The first press only asks, as the erase of the progress does.
    if (!armedErase) {
        armedErase = true;
        return Say(EraseAgainWords);
    }
    armedErase = false;
    if (ed == nullptr) return;
    if (const Status erased = ed->Mine().Erase(level->slot); !erased) return Say(erased.ErrorMessage());
    if (editor != nullptr && editor->slot == level->slot) editor->slot = 0;
    chosen = 0;
    Reload();
    Say(ErasedWords);
}

void MyLevelsPage::Paste() {
    armedErase = false;
    pasting = true;
    Say(PastingWords);
    GetPlatform().clipboard.RequestPaste();
}

std::string_view MyLevelsPage::Message() const {
    return messageLabel != nullptr ? std::string_view(messageLabel->text) : std::string_view();
}

void MyLevelsPage::Say(std::string_view words) {
    if (messageLabel != nullptr) messageLabel->SetText(words);
}

void MyLevelsPage::Show() {
    const int pages = std::max(1, (static_cast<int>(levels.size()) + RowsPerPage - 1) / RowsPerPage);
    if (pageLabel != nullptr) pageLabel->SetText(std::to_string(page + 1) + "/" + std::to_string(pages));
    for (size_t row = 0; row < rowButtons.size(); ++row) {
        const size_t index = static_cast<size_t>(page * RowsPerPage) + row;
        const bool used = index < levels.size();
        GameObject& rowObject = *rowButtons[row]->Object().Parent();
        rowObject.SetActive(used);
        if (!used) continue;
        const MyLevel& level = levels[index];
        if (Text* caption = rowButtons[row]->Object().GetComponentInChildren<Text>()) {
            const std::string name = level.Damaged() ? level.fileName : level.level.levelName.value_or(level.fileName);
            caption->SetText(name.empty() ? level.fileName : name);
        }
        if (Image* face = rowButtons[row]->Object().GetComponent<Image>()) {
            face->color = level.slot == chosen ? chosenColor : (level.Damaged() ? damagedColor : rowColor);
        }
        if (row < rowLines.size() && rowLines[row] != nullptr) rowLines[row]->SetText(Line(level));
    }
}

LevelInfo* MyLevelsPage::Progress() {
    return playing ? &playing->progress : nullptr;
}

void MyLevelsPage::ProgressChanged() {
    if (!playing || ed == nullptr) return;
    // A failure is said on the page when the player comes back; play goes on.
    if (const Status kept = ed->Mine().SetProgress(playing->slot, playing->progress); !kept) {
        Say(kept.ErrorMessage());
    }
}

void MyLevelsPage::Won() {
    if (gm == nullptr || um == nullptr) return;
    const int slot = playing ? playing->slot : 0;
    BackToTheList();
    // The title's turning board with the list's level on it, and this page over it.
    gm->SplashSetup();
    um->ShowMenu(menu::MyLevels);
    ChooseSlot(slot);
}

void MyLevelsPage::Left() {
    BackToTheList();
}

void MyLevelsPage::BackToTheList() {
    if (gm != nullptr && gm->aside == this) gm->aside = nullptr;
    playing.reset();
    GameManager::curLevelNum = levelBeforePlaying;
}

}  // namespace nb
