// The game's own menus as the front end lays them out on a desktop window and on a phone held
// either way: every control the player can press lies on the screen and no two overlap, so each
// press lands where the player sees it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/WindowedGame.h"
#include "menus/MenuPanels.h"
#include "menus/UiManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/UiBuilder.h"
#include "platform/sdl/UiLayout.h"
#include "scene/GameScene.h"
#include "scene/Looks.h"

namespace nb::sdl {
namespace {

struct Screen {
    int width, height;
};

TEST(MenuLayout, EveryControlIsOnTheScreenAndNoneOverlapsAnother) {
    const LookLibrary looks = look::MakeGameLooks(false);
    const UiBuilder builder(looks, nullptr);
    struct Panel {
        const char* name;
        int menu;
    };
    const Panel panels[] = {{"title", menu::Title}, {"options", menu::Options}, {"levels", menu::LevelSelect}};
    const Screen screens[] = {{1280, 720}, {2400, 1080}, {414, 896}, {1080, 2400}, {768, 1024}};
    for (const Panel& panel : panels) {
        HeadlessPlatform platform(HeadlessOptions{"", std::string(NB_BINARY_DIR) + "/assets", 1});
        Scene scene(platform.Get());
        BuildGameScene(scene);
        for (int i = 0; i < 100; ++i) platform.Step(scene);
        const WindowedGame game = WindowedGame::Find(scene);
        ASSERT_NE(game.um, nullptr);
        if (panel.menu != menu::Title) game.um->ShowMenu(panel.menu);
        platform.Step(scene);
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(panel.name) + " at " + std::to_string(screen.width) + "x" +
                         std::to_string(screen.height));
            const UiFrame frame = builder.Build(scene, UiLayout::ForScreen(screen.width, screen.height), UiState{});
            std::vector<const UiHit*> controls;
            for (const UiHit& hit : frame.hits) {
                if (hit.control != nullptr) controls.push_back(&hit);
            }
            ASSERT_GE(controls.size(), 2u);
            for (size_t a = 0; a < controls.size(); ++a) {
                const UiHit& p = *controls[a];
                EXPECT_TRUE(p.min.x >= 0 && p.min.y >= 0 && p.max.x <= static_cast<float>(screen.width) &&
                            p.max.y <= static_cast<float>(screen.height))
                    << p.object->name << " is off the screen";
                for (size_t b = a + 1; b < controls.size(); ++b) {
                    const UiHit& q = *controls[b];
                    const bool overlap = p.min.x < q.max.x && q.min.x < p.max.x && p.min.y < q.max.y && q.min.y < p.max.y;
                    EXPECT_FALSE(overlap) << p.object->name << " overlaps " << q.object->name;
                }
            }
        }
    }
}

}  // namespace
}  // namespace nb::sdl
