// The camera's framing on every screen shape a phone or a desktop gives: on each shipped level and at
// each quarter turn, every cell that is not water lies inside the part of the screen the interface
// leaves free (with the logs standing on them), and the board fills that part's binding side.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <glm/glm.hpp>

#include "app/WindowedGame.h"
#include "board/BrushTable.h"
#include "flow/GameManager.h"
#include "persistence/EditorManager.h"
#include "pieces/LogBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SceneView.h"
#include "platform/sdl/UiLayout.h"
#include "scene/GameScene.h"
#include "scene/Looks.h"

namespace nb::sdl {
namespace {

struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape Shapes[] = {
    {"9:19.5", 1080, 2340}, {"9:16", 720, 1280}, {"3:4", 768, 1024}, {"16:9", 1280, 720}, {"19.5:9", 2340, 1080}};
constexpr float MinimumFill = 0.85f;
constexpr float TileSize = 15;  // a tile's top face, in +x and +z from its place
constexpr float LogUnit = 16;   // a standing log's height per unit

// The part, grown by a rounding error's width.
CanvasRect Near(const CanvasRect& area) {
    return {{area.min.x - 0.5f, area.min.y - 0.5f}, {area.max.x + 0.5f, area.max.y + 0.5f}};
}

// Where a world point lands on the canvas of this view.
Vec2 OnCanvas(const SceneView& view, const UiLayout& layout, const glm::vec3& p) {
    const glm::vec4 clip = view.ViewProjection() * glm::vec4(p, 1);
    return {clip.x / clip.w * layout.canvasWidth / 2, clip.y / clip.w * layout.canvasHeight / 2};
}

TEST(BoardFraming, EveryLevelFillsTheFreePartOfEveryScreenAtEveryTurn) {
    const LookLibrary looks = look::MakeGameLooks(false);
    HeadlessPlatform platform(HeadlessOptions{"", std::string(NB_BINARY_DIR) + "/assets", 1});
    Scene scene(platform.Get());
    BuildGameScene(scene);
    for (int i = 0; i < 100; ++i) platform.Step(scene);
    const WindowedGame game = WindowedGame::Find(scene);
    ASSERT_NE(game.gm, nullptr);
    GameManager& gm = *game.gm;
    gm.StartGame();
    ASSERT_TRUE(gm.mainCamera->keepInViewNow);
    ASSERT_EQ(gm.levelFileNames.size(), 64u);
    SceneView view(looks);
    float leastFill = 1;
    for (int level = 0; level < static_cast<int>(gm.levelFileNames.size()); ++level) {
        gm.ed->LoadLevelNumber(level);
        platform.Step(scene);
        for (const Shape& shape : Shapes) {
            const UiLayout layout = UiLayout::ForScreen(shape.width, shape.height);
            for (int turn = 0; turn < 4; ++turn) {
                SCOPED_TRACE("level " + std::to_string(level + 1) + " at " + shape.name + ", turn " +
                             std::to_string(turn));
                gm.camHandle->SetLocalEulerAngles({-45, 315.0f + 90.0f * static_cast<float>(turn), 0});
                view.Update(scene, shape.width, shape.height);
                const CanvasRect area = view.BoardArea();
                Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
                bool inside = true;
                for (int x = 0; x < BoardCells; ++x) {
                    for (int y = 0; y < BoardCells; ++y) {
                        const GameObject* tile = gm.board.tiles.At(x, y);
                        if (tile == nullptr || gm.board.tagMap.At(x, y) == TileKind::Water) continue;
                        // The cell's top face, and the top of a log standing on it.
                        const Vec3 c = tile->WorldPosition();
                        const auto* log = tile->GetComponent<LogBehaviour>();
                        const float top = log != nullptr ? LogUnit * static_cast<float>(log->height) : 0.0f;
                        for (const float dx : {0.0f, TileSize}) {
                            for (const float dz : {0.0f, TileSize}) {
                                for (const float dy : {0.0f, top}) {
                                    const Vec2 p = OnCanvas(view, layout, {c.x + dx, c.y + dy, c.z + dz});
                                    inside = inside && Near(area).Contains(p);
                                    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                                    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
                                }
                            }
                        }
                    }
                }
                EXPECT_TRUE(inside) << "a cell lies outside the free part: the board spans " << lo.x << ".." << hi.x
                                    << " x " << lo.y << ".." << hi.y << ", the part " << area.min.x << ".."
                                    << area.max.x << " x " << area.min.y << ".." << area.max.y;
                const float fill = std::max((hi.x - lo.x) / area.Width(), (hi.y - lo.y) / area.Height());
                EXPECT_GE(fill, MinimumFill);
                leastFill = std::min(leastFill, fill);
            }
        }
    }
    RecordProperty("leastFill", std::to_string(leastFill));
    std::printf("least fill of the free part: %.3f\n", static_cast<double>(leastFill));
}

}  // namespace
}  // namespace nb::sdl
