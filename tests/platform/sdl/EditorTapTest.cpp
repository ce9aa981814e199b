// A click on the board in a real window reaches the level editor: the front end, with SDL's own
// events on an offscreen window drawn by the CPU renderer, follows the click through the game
// camera to the cell under it, and the editor paints that cell, at the camera's home turn and after
// a quarter turn.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "app/WindowedGame.h"
#include "editor/LevelEditor.h"
#include "flow/GameManager.h"
#include "menus/EditorPalette.h"
#include "menus/EditorPanel.h"
#include "menus/UiManager.h"
#include "platform/core/Scene.h"
#include "platform/sdl/SceneView.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "player/PlayerController.h"
#include "scene/GameScene.h"
#include "scene/Looks.h"

namespace nb::sdl {
namespace {

void Click(Vec2 pixel) {
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = 0;
        e.button.x = static_cast<int>(pixel.x);
        e.button.y = static_cast<int>(pixel.y);
        SDL_PushEvent(&e);
    }
}

TEST(EditorTap, AClickOnTheBoardPaintsTheCellUnderIt) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("nb-editor-tap-" + std::to_string(static_cast<long>(getpid())));
    std::filesystem::create_directories(data);
    const LookLibrary looks = look::MakeGameLooks(false);
    FrontEndOptions options;
    options.window.width = 1280;
    options.window.height = 720;
    options.window.renderer = RendererKind::Cpu;
    options.window.allowOffscreen = true;
    options.dataDir = data.string();
    options.assetsDir = std::string(NB_BINARY_DIR) + "/assets";
    options.sound = false;
    options.seed = 1;
    Result<std::unique_ptr<SdlFrontEnd>> created = SdlFrontEnd::Create(looks, options);
    ASSERT_TRUE(created.Ok()) << created.ErrorMessage();
    SdlFrontEnd& front = **created;
    {
        Scene scene(front.Get());
        BuildGameScene(scene);
        const WindowedGame game = WindowedGame::Find(scene);
        ASSERT_NE(game.um, nullptr);
        ASSERT_NE(game.um->editor, nullptr);
        EditorPanel& editor = *game.um->editor;
        const auto frame = [&] {
            front.PollEvents();
            scene.Step(1.0f / 60, &front.LayoutOnly());
        };
        for (int i = 0; i < 60; ++i) frame();
        editor.OpenEditor();
        editor.Choose(PaletteIndex({EditorToolKind::Brush, 4}));
        for (int i = 0; i < 2; ++i) frame();

        struct Case {
            int turns;  // quarter turns of the camera before the click
            EditorCell cell;
        };
        for (const Case& c : {Case{0, {6, 2}}, Case{1, {2, 7}}}) {
            SCOPED_TRACE(testing::Message() << c.turns << " turns, cell " << c.cell.x << ", " << c.cell.y);
            for (int t = 0; t < c.turns; ++t) game.gm->pc->RotateCamRight();
            for (int i = 0; i < 90; ++i) frame();
            // Where the cell's middle is drawn, through the view the front end draws with.
            SceneView view(looks);
            view.Update(scene, 1280, 720);
            const float s = static_cast<float>(game.gm->board.spacing);
            const glm::vec4 clip = view.ViewProjection() * glm::vec4(static_cast<float>(c.cell.x) * s + 7.5f, 0,
                                                                     static_cast<float>(c.cell.y) * s + 7.5f, 1);
            const Vec2 pixel{(clip.x / clip.w + 1) / 2 * 1280, (1 - clip.y / clip.w) / 2 * 720};
            ASSERT_EQ(editor.editor.BrushAt(c.cell.x, c.cell.y), 3);
            Click(pixel);
            frame();
            EXPECT_EQ(editor.cursor, c.cell);
            EXPECT_EQ(editor.editor.BrushAt(c.cell.x, c.cell.y), 4);
            EXPECT_EQ(game.gm->LiveTag(c.cell.x, c.cell.y), "Rock");
        }
    }
    // The front end's writer thread may still be saving the editor's board into the folder: it
    // finishes when the front end goes, and only then is the folder removed.
    created->reset();
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace nb::sdl
