// The labels' boxes from a headless run of the game's scene, laid out by the front end's own builder.
#include "LabelBoxes.h"
#include "TestFont.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "app/WindowedGame.h"
#include "flow/GameManager.h"
#include "menus/MenuPanels.h"
#include "menus/UiManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Ui.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/UiBuilder.h"
#include "platform/sdl/UiLayout.h"
#include "scene/GameScene.h"
#include "scene/Looks.h"

namespace nb::sdl {
namespace {

using test::ReadFont;

// Plays the game's scene headless into the asked situation, builds one UI frame for the given
// screen, and gathers for each non-empty text the box and colour of its glyph vertices.
// ContrastRatio stands apart from that: it undoes the sRGB curve of each channel, weighs the
// channels into a luminance and compares two of them.
double Linear(float channel) {
    const double c = std::clamp(static_cast<double>(channel), 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Color c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

}  // namespace

double ContrastRatio(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White against
    // black gives (1 + 0.05) / (0 + 0.05) = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<LabelBox> LabelsOf(Situation situation, int width, int height) {
    Result<FontAtlas> font = FontAtlas::Bake(ReadFont());
    if (!font) return {};
    const LookLibrary looks = look::MakeGameLooks(false);
    const UiBuilder builder(looks, &font.Value());
    HeadlessPlatform platform(HeadlessOptions{"", std::string(NB_BINARY_DIR) + "/assets", 1});
    Scene scene(platform.Get());
    BuildGameScene(scene);
    const UiLayout layout = UiLayout::ForScreen(width, height);
    const auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // Marked before every step, so that the game already knows the screen's shape when it
            // lays out its frame.
            UiBuilder::MarkCanvases(scene, layout);
            platform.Step(scene);
        }
    };
    step(40);
    const WindowedGame game = WindowedGame::Find(scene);
    if (game.gm == nullptr || game.um == nullptr) return {};
    if (situation != Situation::Title) {
        game.gm->StartGame();
        // The game runs for a while before the menu opens over it. Title skips this and is built
        // after 100 frames in all, the others after 140.
        step(40);
        game.um->ShowMenu(situation == Situation::PauseOverGame ? menu::Options : menu::LevelSelect);
    }
    step(60);
    const UiFrame frame = builder.Build(scene, layout, UiState{});

    std::vector<LabelBox> labels;
    for (const UiDrawn& drawn : frame.drawn) {
        const Text* text = drawn.object->GetComponent<Text>();
        if (text == nullptr || text->text.empty()) continue;
        // The glyphs are the text vertices inside the object's own bounds (no two labels overlap: the
        // layout test sees to that).
        LabelBox box{
            drawn.object->Parent()->name + "/" + drawn.object->name, text->text, {1e9f, 1e9f}, {-1e9f, -1e9f}, {}};
        // The box starts inside out, so the first glyph vertex sets both corners. A text with no
        // glyph vertices keeps min above max and is left out below.
        for (const UiVertex& v : frame.vertices) {
            if (v.fillKind < 2.5f || v.position.x < drawn.min.x || v.position.x > drawn.max.x ||
                v.position.y < drawn.min.y || v.position.y > drawn.max.y)
                continue;
            box.min = {std::min(box.min.x, v.position.x), std::min(box.min.y, v.position.y)};
            box.max = {std::max(box.max.x, v.position.x), std::max(box.max.y, v.position.y)};
            // The last matching vertex decides, so a label is taken to have one colour.
            box.colour = v.color;
        }
        if (box.min.x <= box.max.x) labels.push_back(box);
    }
    return labels;
}

}  // namespace nb::sdl
