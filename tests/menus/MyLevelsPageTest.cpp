// The player's own levels through the whole game: a level made in the editor from the blank board,
// proved, saved and shared; listed on the My levels page, played to a win by the prover's own
// solution with its progress kept beside the save, erased, pasted back from its code and played
// again; a damaged file and bad codes on the page; and a proof that runs while the frames go on.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "board/BrushTable.h"
#include "board/ShareCode.h"
#include "menus/EditorPanel.h"
#include "menus/MenuPanels.h"
#include "menus/MyLevelsPage.h"
#include "persistence/MyLevels.h"
#include "scene/StartupFixture.h"

namespace nb::startup {
namespace {

// The palette's entries that these tests use.
constexpr int StartTool = 1;
constexpr int NestTool = 2;
constexpr int RockTool = 4;
constexpr int FirstEggTool = 12;

class MyLevelsPageTest : public StartupTest {
protected:
    void SetUp() override {
        AddLevels(3);
        Start();
        Seconds(0.6f);
        um().ShowMenu(menu::LevelSelect);
        Frames(1);
    }
    EditorPanel& Editor() { return *um().editor; }
    MyLevelsPage& Page() { return *Panel(menu::MyLevels).GetComponent<MyLevelsPage>(); }
    void OpenEditor() {
        Press(menu::LevelSelect, "heading/make");
        Frames(1);
        ASSERT_TRUE(Editor().Editing());
    }
    void OpenPage() {
        if (!Panel(menu::LevelSelect).ActiveSelf()) um().ShowMenu(menu::LevelSelect);
        Press(menu::LevelSelect, "heading/mine");
        Frames(1);
        ASSERT_EQ(Menus(), (std::vector<int>{menu::MyLevels}));
    }
    void PressOnEditor(std::string_view path) {
        GameObject* control = Editor().Object().Find(path);
        ASSERT_NE(control, nullptr) << path;
        control->GetComponent<Button>()->Press();
        Frames(1);
    }
    void PressOnPage(std::string_view path) {
        Press(menu::MyLevels, path);
        Frames(1);
    }
    // A tap on a cell of the board with a tool of the palette, as the editor takes it.
    void Tap(int tool, int x, int y) {
        Editor().Choose(tool);
        const float s = static_cast<float>(gm().board.spacing);
        Editor().TouchAt({(static_cast<float>(x) + 0.5f) * s, 0, (static_cast<float>(y) + 0.5f) * s});
    }
    // The blank board made into the smallest level: the start, one grass tile with the first egg,
    // the nest, and rock over the rest of the grass.
    void MakeSmallLevel() {
        Tap(StartTool, 1, 1);
        Tap(NestTool, 3, 1);
        Tap(FirstEggTool, 2, 1);
        for (int x = 0; x < BoardCells; ++x) {
            for (int y = 0; y < BoardCells; ++y) {
                if (Editor().editor.BrushAt(x, y) == GrassBrush && !(x == 2 && y == 1)) Tap(RockTool, x, y);
            }
        }
        ASSERT_EQ(gm().LiveTag(2, 1), "Grass");
        ASSERT_EQ(gm().LiveTag(5, 5), "Rock");
    }
    // Frames until the proof has its verdict; the proof runs on its own thread, so the frames go on
    // at their pace while real time passes.
    void UntilProved() {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (Editor().Proving() && std::chrono::steady_clock::now() < giveUp) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Frames(1);
        ASSERT_FALSE(Editor().Proving()) << "the proof never ended";
    }
    // Plays the chosen level of the page with the presses the proof found, at the frames it found
    // them for, counted from the level's load as the runner counts them.
    void PlayWith(const std::vector<solver::Press>& presses) {
        PressOnPage("actions/play");
        ASSERT_TRUE(gm().inGame);
        ASSERT_EQ(GameManager::curLevelNum, -1);
        static constexpr Action Directions[] = {Action::UP, Action::LEFT, Action::DOWN, Action::RIGHT};
        int frame = 2;  // the frame after the load, which was the page's press
        for (const solver::Press& press : presses) {
            for (; frame < press.frame; ++frame) Frames(1);
            platform.input.PressNextFrame(Directions[press.direction]);
            Frames(1);
            ++frame;
        }
        // The win's message, then back to the page.
        ASSERT_TRUE(RunUntil([this] { return Panel(menu::MyLevels).ActiveSelf(); }, 60 * 5));
    }
    std::string ProgressFile() {
        const Result<Bytes> bytes =
            platform.files().ReadAll(platform.files().PersistentDataPath() + "/mine-progress.txt");
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }
    std::string RowName(int row) {
        return Control(menu::MyLevels, "list/row" + std::to_string(row) + "/name").GetComponentInChildren<Text>()->text;
    }
    std::string RowLine(int row) {
        return Control(menu::MyLevels, "list/row" + std::to_string(row) + "/line").GetComponent<Text>()->text;
    }
};

TEST_F(MyLevelsPageTest, ALevelMadeProvedSavedSharedPlayedErasedPastedAndPlayedAgain) {
    const PlayerData saveBefore = Saved();
    OpenEditor();
    MakeSmallLevel();

    // Nothing is shared before a proof, and the player is told why.
    PressOnEditor("actions/share");
    EXPECT_EQ(Editor().Notice(), EditorPanel::UnprovedWords);
    EXPECT_EQ(platform.clipboard.copies, 0);

    PressOnEditor("actions/prove");
    UntilProved();
    ASSERT_TRUE(Editor().Proof().has_value());
    const ProofVerdict verdict = *Editor().Proof();
    ASSERT_EQ(verdict.kind, ProofVerdict::Kind::Perfect) << verdict.text;
    EXPECT_EQ(verdict.text.rfind("perfect in 2 moves, par ", 0), 0u) << verdict.text;
    EXPECT_EQ(Editor().proofLabel->text, verdict.text);

    PressOnEditor("actions/save");
    EXPECT_EQ(Editor().Notice(), EditorPanel::SavedWords);
    EXPECT_EQ(Editor().slot, 1);
    const Result<MyLevel> saved = ed().Mine().Get(1);
    ASSERT_TRUE(saved.Ok());
    EXPECT_FLOAT_EQ(saved->par, static_cast<float>(verdict.par));

    PressOnEditor("actions/share");
    EXPECT_EQ(Editor().Notice(), EditorPanel::CopiedWords);
    const Result<std::string> code = EncodeShareCode(Editor().editor.Level());
    ASSERT_TRUE(code.Ok());
    EXPECT_EQ(platform.clipboard.text, code.Value());

    // A second save keeps the same slot.
    PressOnEditor("actions/save");
    EXPECT_EQ(Editor().slot, 1);
    EXPECT_EQ(ed().Mine().List().size(), 1u);

    PressOnEditor("back");
    OpenPage();
    ASSERT_EQ(Page().Levels().size(), 1u);
    EXPECT_EQ(RowName(0), "New Level");
    EXPECT_EQ(RowLine(0).find("not won yet, 0 tries\npar "), 0u) << RowLine(0);
    PressOnPage("list/row0/name");
    EXPECT_EQ(Page().Chosen(), 1);

    PlayWith(verdict.presses);
    EXPECT_EQ(GameManager::curLevelNum, 0) << "the list's level is back behind the page";
    EXPECT_EQ(Page().Chosen(), 1);
    const LevelInfo won = ed().Mine().Get(1)->progress;
    EXPECT_TRUE(won.done);
    EXPECT_TRUE(won.plus);
    EXPECT_EQ(won.tries, 1);
    EXPECT_GT(won.bestTime, 0.1f);
    EXPECT_EQ(ProgressFile().find("nestbound my levels 1\nmine01 "), 0u) << ProgressFile();
    EXPECT_EQ(RowLine(0).find("Gold, bonus mark, 1 try\nbest "), 0u) << RowLine(0);
    // Nothing of the list's progress moved.
    const PlayerData saveAfter = Saved();
    EXPECT_EQ(saveAfter.levelInfo, saveBefore.levelInfo);
    EXPECT_EQ(saveAfter.currentLevel, saveBefore.currentLevel);
    EXPECT_EQ(gm().playerData.levelInfo, saveBefore.levelInfo);

    // Erase asks for a second press.
    PressOnPage("actions/erase");
    EXPECT_EQ(Page().Message(), MyLevelsPage::EraseAgainWords);
    EXPECT_EQ(Page().Levels().size(), 1u);
    PressOnPage("actions/erase");
    EXPECT_TRUE(Page().Levels().empty());
    EXPECT_EQ(ProgressFile().find("mine01"), std::string::npos);

    // The code pasted back is the level again, chosen, with a fresh record.
    PressOnPage("top/paste");
    EXPECT_EQ(Page().Message(), MyLevelsPage::AddedWords);
    ASSERT_EQ(Page().Levels().size(), 1u);
    EXPECT_EQ(Page().Chosen(), 1);
    EXPECT_EQ(RowLine(0), "not won yet, 0 tries") << "a pasted level is not proved yet";
    PlayWith(verdict.presses);
    EXPECT_TRUE(ed().Mine().Get(1)->progress.done);
    EXPECT_EQ(ed().Mine().Get(1)->progress.tries, 1);
}

TEST_F(MyLevelsPageTest, ADamagedFileIsListedAsDamagedAndIsNeitherPlayedNorEdited) {
    ASSERT_TRUE(platform.files().WriteAll(platform.files().PersistentDataPath() + "/mine02.dat", Bytes{1, 2, 3}).Ok());
    OpenPage();
    ASSERT_EQ(Page().Levels().size(), 1u);
    EXPECT_EQ(RowName(0), "mine02");
    EXPECT_EQ(RowLine(0), "damaged");
    PressOnPage("list/row0/name");
    PressOnPage("actions/play");
    EXPECT_EQ(Page().Message(), MyLevelsMessage::Damaged);
    EXPECT_FALSE(gm().inGame);
    PressOnPage("actions/edit");
    EXPECT_FALSE(Editor().Editing());
    // It can be erased.
    PressOnPage("actions/erase");
    PressOnPage("actions/erase");
    EXPECT_TRUE(Page().Levels().empty());
}

struct BadCode {
    const char* name;
    std::string text;
    std::string_view message;
};

class MyLevelsPasteTest : public MyLevelsPageTest, public ::testing::WithParamInterface<BadCode> {};

TEST_P(MyLevelsPasteTest, ABadCodeSaysWhyAndAddsNothing) {
    platform.clipboard.text = GetParam().text;
    OpenPage();
    PressOnPage("top/paste");
    EXPECT_EQ(Page().Message(), GetParam().message);
    EXPECT_TRUE(Page().Levels().empty());
    EXPECT_TRUE(ed().Mine().List().empty());
}

std::string Truncated(std::string code) {
    code.resize(code.size() - 3);
    return code;
}

std::string OneChanged(std::string code) {
    char& c = code[code.size() / 2];
    c = c == 'x' ? 'y' : 'x';
    return code;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, MyLevelsPasteTest,
    ::testing::Values(BadCode{"empty", "", ShareCodeMessage::NotACode},
                      BadCode{"words", "hello there", ShareCodeMessage::NotACode},
                      BadCode{"truncated", Truncated("NB1WPHJZC9bBdBZD5BY1YRCXoQhNARuxCGipW1CxdG9eM3ZidNymKoc"),
                              ShareCodeMessage::Damaged},
                      BadCode{"oneChanged", OneChanged("NB1WPHJZC9bBdBZD5BY1YRCXoQhNARuxCGipW1CxdG9eM3ZidNymKoc"),
                              ShareCodeMessage::Damaged},
                      // The blank board has no egg in play: its code is one no game gives out.
                      BadCode{"unplayable", WriteShareCode(LevelData()), ShareCodeMessage::Unplayable},
                      BadCode{"newer", "NB2WPHJZC9bBdBZD5BY1YRCXoQhNARuxCGipW1CxdG9eM3ZidNymKoc",
                              ShareCodeMessage::Newer}),
    [](const ::testing::TestParamInfo<BadCode>& c) { return std::string(c.param.name); });

TEST_F(MyLevelsPageTest, AProofRunsWhileTheFramesGoOnAndStopsOnCancel) {
    OpenEditor();
    // Four eggs to bring in order over the blank board's whole grass: a search that does not end soon.
    Tap(StartTool, 1, 1);
    Tap(NestTool, 8, 8);
    Tap(FirstEggTool, 4, 4);
    Tap(FirstEggTool + 1, 6, 6);
    Tap(FirstEggTool + 2, 2, 6);
    Tap(FirstEggTool + 3, 6, 2);
    // Bounded far past what the test waits for, so that only the cancel ends it.
    Editor().proofOptions.maxStates = uint64_t{1} << 40;
    PressOnEditor("actions/prove");
    ASSERT_TRUE(Editor().Proving());
    EXPECT_EQ(Editor().Object().Find("actions/prove")->GetComponentInChildren<Text>()->text, "Cancel");
    const double before = scene.Time().time;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!(Editor().ProofProgress() > 0) && std::chrono::steady_clock::now() < giveUp) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const float seen = Editor().ProofProgress();
    EXPECT_GT(seen, 0.0f);
    EXPECT_GT(scene.Time().time, before) << "the frames went on";
    EXPECT_EQ(Editor().proofLabel->text.rfind(EditorPanel::ProvingWords, 0), 0u);
    // The cancel stops it, and a stopped proof leaves nothing to share.
    EXPECT_TRUE(Editor().Proving());
    PressOnEditor("actions/prove");  // now "Cancel"
    UntilProved();
    ASSERT_TRUE(Editor().Proof().has_value());
    EXPECT_EQ(Editor().Proof()->kind, ProofVerdict::Kind::Cancelled);
    EXPECT_EQ(Editor().proofLabel->text, "stopped");
    PressOnEditor("actions/share");
    EXPECT_EQ(Editor().Notice(), EditorPanel::NotWinnableWords);
}

TEST_F(MyLevelsPageTest, AnEditAfterAProofLeavesNothingProvedToShare) {
    OpenEditor();
    MakeSmallLevel();
    PressOnEditor("actions/prove");
    UntilProved();
    ASSERT_TRUE(Editor().Proof().has_value());
    Tap(RockTool, 0, 5);  // water made rock: the board plays alike, but it is another board
    EXPECT_FALSE(Editor().Proof().has_value());
    EXPECT_EQ(Editor().proofLabel->text, "");
    PressOnEditor("actions/share");
    EXPECT_EQ(Editor().Notice(), EditorPanel::UnprovedWords);
    EXPECT_EQ(platform.clipboard.copies, 0);
}

}  // namespace
}  // namespace nb::startup
