// The game's own menus and head-up display as the front end lays them out on desktop windows and on
// phones held either way: every control the player can press lies on the screen and is big enough
// for a thumb, and no two things the player reads or presses overlap, on the title, in a game and
// under every panel shown over a game, so that each press lands where the player sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestFont.h"
#include "app/WindowedGame.h"
#include "board/BrushTable.h"
#include "editor/LevelEditor.h"
#include "flow/GameManager.h"
#include "menus/DailyPlay.h"
#include "menus/EditorPanel.h"
#include "menus/HintCards.h"
#include "menus/MenuPanels.h"
#include "menus/MyLevelsPage.h"
#include "menus/UiManager.h"
#include "persistence/EditorManager.h"
#include "persistence/PlayerRecords.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Ui.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/MemoryClipboard.h"
#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/UiBuilder.h"
#include "platform/sdl/UiLayout.h"
#include "scene/GameScene.h"
#include "scene/Looks.h"

namespace nb::sdl {
namespace {

struct Screen {
    int width, height;
};
constexpr Screen Screens[] = {{1280, 720}, {800, 480},   {2400, 1080}, {414, 896},
                              {720, 1280}, {1080, 2400}, {768, 1024}};
// A thumb's target: 48 dp, about 7% of a phone's short side.
constexpr float ThumbShare = 0.07f;

using test::ReadFont;

bool Overlap(Vec2 aMin, Vec2 aMax, Vec2 bMin, Vec2 bMax) {
    return aMin.x < bMax.x && bMin.x < aMax.x && aMin.y < bMax.y && bMin.y < aMax.y;
}

bool IsWithin(const GameObject& inner, const GameObject& outer) {
    for (const GameObject* o = &inner; o != nullptr; o = o->Parent()) {
        if (o == &outer) return true;
    }
    return false;
}

// The parts of one scene drawn on one screen, checked against the rules above.
void CheckFrame(const UiFrame& frame, const Screen& screen) {
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    const float thumb = ThumbShare * std::min(w, h);
    for (const UiHit& hit : frame.hits) {
        if (hit.control == nullptr && !hit.touchAction) continue;
        const std::string name = hit.object->name;
        EXPECT_TRUE(hit.min.x >= 0 && hit.min.y >= 0 && hit.max.x <= w && hit.max.y <= h)
            << name << " is off the screen";
        EXPECT_GE(std::min(hit.max.x - hit.min.x, hit.max.y - hit.min.y), thumb - 0.5f) << name << " is too small";
    }
    // The touch buttons are round: two of them overlap when their circles do.
    std::vector<const GameObject*> round;
    for (const UiHit& hit : frame.hits) {
        if (hit.touchAction) round.push_back(hit.object);
    }
    const auto isRound = [&](const GameObject* o) { return std::find(round.begin(), round.end(), o) != round.end(); };
    // A rounding error's width of contact is no overlap.
    constexpr float Slack = 1;
    const std::vector<UiDrawn>& drawn = frame.drawn;
    for (size_t a = 0; a < drawn.size(); ++a) {
        for (size_t b = a + 1; b < drawn.size(); ++b) {
            const UiDrawn& p = drawn[a];
            const UiDrawn& q = drawn[b];
            if (IsWithin(*p.object, *q.object) || IsWithin(*q.object, *p.object)) continue;
            if (isRound(p.object) && isRound(q.object)) {
                const float dx = (p.min.x + p.max.x - q.min.x - q.max.x) / 2;
                const float dy = (p.min.y + p.max.y - q.min.y - q.max.y) / 2;
                const float reach = (p.max.x - p.min.x + q.max.x - q.min.x) / 4;
                EXPECT_GE(std::sqrt(dx * dx + dy * dy), reach - Slack)
                    << p.object->name << " overlaps " << q.object->name;
                continue;
            }
            EXPECT_FALSE(Overlap({p.min.x + Slack, p.min.y + Slack}, {p.max.x - Slack, p.max.y - Slack}, q.min, q.max))
                << p.object->Parent()->name << "/" << p.object->name << " overlaps " << q.object->Parent()->name << "/"
                << q.object->name << " (" << p.min.x << "," << p.min.y << " " << p.max.x << "," << p.max.y << " and "
                << q.min.x << "," << q.min.y << " " << q.max.x << "," << q.max.y << ")";
        }
    }
}

class MenuLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Result<FontAtlas> baked = FontAtlas::Bake(ReadFont());
        if (baked) font = std::make_unique<FontAtlas>(std::move(baked).Value());
    }
    static void TearDownTestSuite() { font.reset(); }
    void SetUp() override { ASSERT_NE(font, nullptr) << "the build copies Comfortaa into assets/fonts"; }

    // The scene a moment after start-up, brought into a situation by `arrange`, on every screen.
    void CheckSituation(const std::string& what, const std::function<void(GameManager&, UiManager&)>& arrange,
                        const std::function<void(const UiFrame&)>& alsoCheck = {}) {
        const LookLibrary looks = look::MakeGameLooks(false);
        const UiBuilder builder(looks, font.get());
        HeadlessPlatform platform(HeadlessOptions{"", std::string(NB_BINARY_DIR) + "/assets", 1});
        Scene scene(platform.Get());
        BuildGameScene(scene);
        for (int i = 0; i < 100; ++i) platform.Step(scene);
        const WindowedGame game = WindowedGame::Find(scene);
        ASSERT_NE(game.um, nullptr);
        arrange(*game.gm, *game.um);
        // Long enough for an attempt to be under way (a hint card waits for it).
        for (int i = 0; i < 30; ++i) platform.Step(scene);
        for (const Screen& screen : Screens) {
            SCOPED_TRACE(what + " at " + std::to_string(screen.width) + "x" + std::to_string(screen.height));
            // The first picture tells the game the screen's shape; the next frame lays out for it.
            const UiLayout layout = UiLayout::ForScreen(screen.width, screen.height);
            builder.Build(scene, layout, UiState{});
            platform.Step(scene);
            const UiFrame frame = builder.Build(scene, layout, UiState{});
            CheckFrame(frame, screen);
            if (alsoCheck) alsoCheck(frame);
        }
    }

    static std::unique_ptr<FontAtlas> font;
};
std::unique_ptr<FontAtlas> MenuLayout::font;

TEST_F(MenuLayout, TheTitleAndItsPanels) {
    CheckSituation("the title", [](GameManager&, UiManager&) {});
    CheckSituation("the options from the title", [](GameManager&, UiManager& um) { um.ShowMenu(menu::Options); });
    CheckSituation("the levels from the title", [](GameManager&, UiManager& um) { um.ShowMenu(menu::LevelSelect); });
    // The line that tells of a file the game could not use, at the foot of both.
    const auto withNotice = [](GameManager& gm, UiManager& um, int panel) {
        ASSERT_NE(gm.ed->noticeTMP, nullptr);
        gm.ed->noticeTMP->SetText("The save file could not be read: your progress starts afresh");
        gm.ed->noticeTMP->Object().SetActive(true);
        if (panel != menu::Title) um.ShowMenu(panel);
    };
    CheckSituation("the title with a file's notice",
                   [&](GameManager& gm, UiManager& um) { withNotice(gm, um, menu::Title); });
    CheckSituation("the levels with a file's notice",
                   [&](GameManager& gm, UiManager& um) { withNotice(gm, um, menu::LevelSelect); });
}

TEST_F(MenuLayout, EveryLevelFinishedPerfectlyShowsItsBonusMark) {
    const auto allPerfect = [](GameManager& gm, UiManager& um) {
        for (LevelInfo& info : gm.playerData.levelInfo) info = LevelInfo{true, 1, 100, true, 10};
        gm.playerData.gameCompleted = true;
        GameObject& panel = *gm.levelButtonHandle;
        for (int i = menu::LevelSelectLeadingChildren; i < panel.ChildCount(); ++i) panel.Child(i).Destroy();
        gm.SetupLevelButtons();
        um.ShowMenu(menu::LevelSelect);
    };
    CheckSituation("the levels, all won perfectly", allPerfect, [](const UiFrame& frame) {
        const auto marks = std::count_if(frame.drawn.begin(), frame.drawn.end(),
                                         [](const UiDrawn& d) { return d.object->name == "bonus"; });
        EXPECT_EQ(marks, 64);
    });
}

TEST_F(MenuLayout, AGameAndEveryPanelOverIt) {
    const auto inGame = [](GameManager& gm, UiManager&) { gm.StartGame(); };
    CheckSituation("a game", inGame);
    CheckSituation(
        "a game once every level is done, with the crown's button",
        [&](GameManager& gm, UiManager& um) {
            gm.playerData.gameCompleted = true;
            gm.ShowCrownControls(true);  // as a save of a completed game does at start-up
            inGame(gm, um);
        },
        [](const UiFrame& frame) {
            // The button, its crown and its "X".
            const auto parts = std::count_if(frame.drawn.begin(), frame.drawn.end(), [](const UiDrawn& d) {
                for (const GameObject* o = d.object; o != nullptr; o = o->Parent()) {
                    if (o->name == "xButton") return true;
                }
                return false;
            });
            EXPECT_EQ(parts, 3) << "the crown's button shows its picture and its caption";
        });
    const std::pair<const char*, int> panels[] = {{"the options", menu::Options},
                                                  {"the levels", menu::LevelSelect},
                                                  {"the first completion", menu::FirstCompletion},
                                                  {"a later completion", menu::LaterCompletion}};
    // Every card, each with its own title, words and picture, as the board that first uses its
    // mechanic shows it.
    for (const HintCard& hint : HintCards::All()) {
        CheckSituation(
            "the hint card \"" + std::string(hint.name) + "\" over a game",
            [&](GameManager& gm, UiManager& um) {
                inGame(gm, um);
                const WindowedGame game = WindowedGame::Find(gm.Object().GetScene());
                ASSERT_NE(game.hints, nullptr);
                // Shown at once, whatever the board, so that the card is this one.
                game.hints->Show(hint);
            },
            [&](const UiFrame& frame) {
                const auto shows = [&](const char* part, std::string_view text) {
                    return std::any_of(frame.drawn.begin(), frame.drawn.end(), [&](const UiDrawn& d) {
                        const Text* t = d.object->GetComponent<Text>();
                        return d.object->name == part && t != nullptr && t->text == text;
                    });
                };
                EXPECT_TRUE(shows("title", hint.title)) << "the card's title is on show";
                EXPECT_TRUE(shows("body", hint.body)) << "the card's words are on show";
            });
    }
    for (const auto& [name, panel] : panels) {
        CheckSituation(std::string(name) + " over a game", [&](GameManager& gm, UiManager& um) {
            inGame(gm, um);
            um.ShowMenu(panel);
        });
    }
}

TEST_F(MenuLayout, TheEditorAndItsSettings) {
    // The editor's own controls, the touch buttons it moves the cursor with, and nothing of a game.
    const auto checkEditor = [](const UiFrame& frame) {
        const auto shown = [&](std::string_view name) {
            return std::any_of(frame.hits.begin(), frame.hits.end(),
                               [&](const UiHit& hit) { return hit.object->name == name; });
        };
        for (const char* name : {"play", "settings", "back", "tool0", "tool19", "UP", "A"})
            EXPECT_TRUE(shown(name)) << name << " is on show";
    };
    const auto open = [](GameManager&, UiManager& um) {
        ASSERT_NE(um.editor, nullptr);
        um.ShowMenu(menu::LevelSelect);
        um.editor->OpenEditor();
    };
    CheckSituation("the editor from the level select", open, checkEditor);
    CheckSituation(
        "the editor's settings",
        [&](GameManager& gm, UiManager& um) {
            open(gm, um);
            um.editor->ToggleSettings();
        },
        [](const UiFrame& frame) {
            EXPECT_TRUE(std::any_of(frame.hits.begin(), frame.hits.end(),
                                    [](const UiHit& hit) { return hit.object->name == "facing"; }));
        });
    // The widest name there is, over the board.
    CheckSituation("the editor with the widest name", [&](GameManager& gm, UiManager& um) {
        open(gm, um);
        ASSERT_TRUE(um.editor->editor.SetName(std::string(LevelEditor::MaxNameLength, 'W')));
        um.editor->ToggleSettings();
        um.editor->ToggleSettings();
    });
    // Typing the name, the widest that fits the name's 40 bytes, with the caret after it.
    CheckSituation(
        "the editor's settings while typing the name",
        [&](GameManager& gm, UiManager& um) {
            open(gm, um);
            um.editor->ToggleSettings();
            ASSERT_TRUE(um.editor->editor.SetName(std::string(LevelEditor::MaxNameLength, 'W')));
            um.editor->TypeName();
            ASSERT_TRUE(um.editor->Typing());
        },
        [](const UiFrame& frame) {
            EXPECT_TRUE(std::any_of(frame.hits.begin(), frame.hits.end(), [](const UiHit& hit) {
                const Text* caption = hit.object->name == "name" ? hit.object->GetComponentInChildren<Text>() : nullptr;
                return caption != nullptr && caption->text.ends_with(EditorPanel::CaretWords);
            })) << "the Name control shows the caret";
        });
    CheckSituation("the editor from a game", [&](GameManager& gm, UiManager& um) {
        gm.StartGame();
        open(gm, um);
    });
    // The panel's line while a proof runs, with the longest verdict, and with the longest notice.
    CheckSituation("the editor proving", [&](GameManager& gm, UiManager& um) {
        open(gm, um);
        um.editor->proofOptions.maxStates = 1;
        um.editor->Prove();
        um.editor->proofLabel->SetText("Proving... 100%");
    });
    CheckSituation("the editor with a notice", [&](GameManager& gm, UiManager& um) {
        open(gm, um);
        um.editor->Share();
    });
    CheckSituation("the editor with a verdict", [&](GameManager& gm, UiManager& um) {
        open(gm, um);
        um.editor->proofLabel->SetText("perfect in 123 moves, par 123.45 s");
    });
}

TEST_F(MenuLayout, TheMyLevelsPage) {
    // A full page of levels with long names and long lines, one of them damaged, and the longest
    // message the page gives.
    const auto filled = [](GameManager& gm, UiManager& um) {
        MyLevels& mine = gm.ed->Mine();
        for (int i = 0; i < MyLevelsPage::RowsPerPage + 1; ++i) {
            // The blank board, its start on the grass and its first egg in play.
            LevelEditor editor;
            ASSERT_TRUE(editor.Paint(1, 1, StartBrush));
            ASSERT_TRUE(editor.PlaceEgg(2, 2, 0));
            LevelData level = editor.Level();
            level.levelName = "A level with a long name " + std::to_string(i);
            ASSERT_TRUE(mine.Add(level).Ok());
            ASSERT_TRUE(mine.SetProgress(i + 1, LevelInfo{true, 123, 100, true, 123.4f}).Ok());
            ASSERT_TRUE(mine.SetPar(i + 1, 123.45f).Ok());
        }
        ASSERT_TRUE(gm.GetPlatform()
                        .files.WriteAll(gm.GetPlatform().files.PersistentDataPath() + "/mine02.dat", Bytes{1})
                        .Ok());
        um.ShowMenu(menu::MyLevels);
    };
    CheckSituation("my levels, a full page", filled, [](const UiFrame& frame) {
        const auto rows = std::count_if(frame.drawn.begin(), frame.drawn.end(),
                                        [](const UiDrawn& d) { return d.object->name == "line"; });
        EXPECT_EQ(rows, MyLevelsPage::RowsPerPage);
    });
    CheckSituation("my levels with a paste's message", [&](GameManager& gm, UiManager& um) {
        filled(gm, um);
        static_cast<MemoryClipboard&>(gm.GetPlatform().clipboard).text = "NB2x";
        GameObject* page = um.uiMenus[menu::MyLevels];
        page->GetComponent<MyLevelsPage>()->Paste();
    });
    CheckSituation("my levels, none yet", [](GameManager&, UiManager& um) { um.ShowMenu(menu::MyLevels); });
    // The day's board being made (a maker that waits until the scene goes), and the day's line after
    // a win, at its longest.
    const auto making = [&](GameManager& gm, UiManager& um) {
        filled(gm, um);
        ASSERT_NE(um.daily, nullptr);
        um.daily->maker = [](const UtcDate& date, const std::atomic<bool>* stop) {
            while (!*stop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            DailyBoard none;
            none.date = date;
            return none;
        };
        um.daily->Play();
    };
    CheckSituation("my levels making today's board", making, [](const UiFrame& frame) {
        EXPECT_TRUE(std::any_of(frame.drawn.begin(), frame.drawn.end(), [](const UiDrawn& d) {
            const Text* t = d.object->GetComponent<Text>();
            return t != nullptr && t->text == DailyPlay::MakingWords;
        })) << "the line is on show";
    });
    CheckSituation("my levels with the day's line", [&](GameManager& gm, UiManager& um) {
        filled(gm, um);
        um.daily->messageLabel->SetText("Daily 2027-12-25: Silver, bonus mark, 1234 tries, best 123.4 s");
    });
}

}  // namespace
}  // namespace nb::sdl
