// The level select's page of the player's own levels: each listed by name with its medal, tries and
// best time, a damaged one shown as such (never played, only erased); per level Play, Edit and
// Erase (two presses); and "Paste code", which adds the level of a share code from the clipboard.
// A level played from here counts for itself alone (its progress in My levels), and a win comes back
// to this page.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/AsideLevel.h"
#include "persistence/MyLevels.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace nb {

class Button;
class EditorManager;
class EditorPanel;
class GameManager;
class GameObject;
class MenuFocus;
class Text;
class UiManager;

class MyLevelsPage : public Component, public AsideLevel {
public:
    static constexpr int RowsPerPage = 4;
    static constexpr std::string_view EmptyWords = "No levels of your own yet: make one, or paste a code.";
    static constexpr std::string_view PastingWords = "Pasting...";
    static constexpr std::string_view EraseAgainWords = "Press Erase again to erase it.";
    static constexpr std::string_view ErasedWords = "Erased.";
    static constexpr std::string_view AddedWords = "Added to My levels.";
    static constexpr std::string_view PickWords = "Pick a level first.";

    GameManager* gm = nullptr;
    UiManager* um = nullptr;
    EditorManager* ed = nullptr;
    EditorPanel* editor = nullptr;
    MenuFocus* focus = nullptr;
    // One per row of a page, in order: the row's button (the level's name) and its line beside it.
    std::vector<Button*> rowButtons;
    std::vector<Text*> rowLines;
    Text* pageLabel = nullptr;
    Text* messageLabel = nullptr;
    Button* playButton = nullptr;
    Color rowColor{1, 1, 1, 1};
    Color chosenColor{1.0f, 0.80f, 0.10f, 1};
    Color damagedColor{0.85f, 0.45f, 0.40f, 1};

    void OnEnable() override;
    void Update() override;

    // The levels read again from the data folder; the chosen one stays chosen when it is still there.
    void Reload();
    const std::vector<MyLevel>& Levels() const { return levels; }
    // The chosen level's slot, or 0.
    int Chosen() const { return chosen; }
    // Chooses the level on row k of the page shown.
    void ChooseRow(int row);
    void ChooseSlot(int slot);
    void NextPage(int step);
    void Play();
    void Edit();
    void Erase();
    void Paste();
    std::string_view Message() const;

    // A row's two lines: "Gold, bonus mark, 4 tries" over "best 12.3 s, par 10.50 s"; "damaged" for a
    // damaged one.
    static std::string Line(const MyLevel& level);

    // Playing one of them.
    LevelInfo* Progress() override;
    void ProgressChanged() override;
    void Won() override;
    void Left() override;

private:
    const MyLevel* ChosenLevel() const;
    void Say(std::string_view words);
    void Show();
    void BackToTheList();

    std::vector<MyLevel> levels;
    int chosen = 0;
    int page = 0;
    bool armedErase = false;
    bool pasting = false;
    // The level being played, whose progress the game keeps up to date.
    std::optional<MyLevel> playing;
    int levelBeforePlaying = 0;
};

}  // namespace nb
