// Where UiBuilder puts the widgets of a grid: a group marked KeepsArrangement moves as one block on
// a screen of another shape, its rows and columns evenly spaced, where each button moved on its own
// would be pulled apart by the edge-keeping map.
#include "platform/sdl/UiBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/LookLibrary.h"
#include "platform/core/Scene.h"
#include "platform/core/Ui.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/UiLayout.h"

namespace nb::sdl {
namespace {

constexpr int Columns = 8, Rows = 8;

// A panel with a heading and a grid of 64 buttons at the level select's spacing; the centres of the
// buttons' hit boxes in pixels, by row and column.
struct GridScene {
    HeadlessPlatform platform;
    Scene scene{platform.Get()};
    GameObject* panel = nullptr;

    explicit GridScene(bool keepArrangement) {
        GameObject& canvas = scene.CreateObject("canvas");
        canvas.AddComponent<Canvas>();
        panel = &scene.CreateObject("panel", &canvas);
        GameObject& heading = scene.CreateObject("heading", panel);
        heading.SetLocalPosition({-560, 300, 0});
        heading.AddComponent<Button>();
        if (keepArrangement) {
            KeepsArrangement& block = panel->AddComponent<KeepsArrangement>();
            block.firstChild = 1;
            block.childSize = {64, 56};
        }
        for (int k = 0; k < Columns * Rows; ++k) {
            GameObject& b = scene.CreateObject("b" + std::to_string(k), panel);
            b.SetLocalPosition(
                {(static_cast<float>(k % Columns) - 3.5f) * 110, 225 - static_cast<float>(k / Columns) * 60, 0});
            b.AddComponent<Button>();
        }
        scene.AwakePending();
    }

    std::map<std::string, Vec2> Centres(int width, int height) {
        const LookLibrary looks;
        const UiBuilder builder(looks, nullptr);
        const UiFrame frame = builder.Build(scene, UiLayout::ForScreen(width, height), UiState{});
        std::map<std::string, Vec2> centres;
        for (const UiHit& hit : frame.hits)
            centres[hit.object->name] = {(hit.min.x + hit.max.x) / 2, (hit.min.y + hit.max.y) / 2};
        return centres;
    }
};

Vec2 At(std::map<std::string, Vec2>& centres, int row, int column) {
    return centres["b" + std::to_string(row * Columns + column)];
}

// The largest difference between neighbouring gaps along the rows and down the columns, in pixels.
float Unevenness(std::map<std::string, Vec2>& c) {
    float worst = 0;
    const float dx = At(c, 0, 1).x - At(c, 0, 0).x, dy = At(c, 1, 0).y - At(c, 0, 0).y;
    for (int r = 0; r < Rows; ++r)
        for (int col = 0; col + 1 < Columns; ++col)
            worst = std::max(worst, std::fabs(At(c, r, col + 1).x - At(c, r, col).x - dx));
    for (int r = 0; r + 1 < Rows; ++r)
        for (int col = 0; col < Columns; ++col)
            worst = std::max(worst, std::fabs(At(c, r + 1, col).y - At(c, r, col).y - dy));
    return worst;
}

TEST(UiBuilderBlock, AGridStaysEvenOnAPhoneHeldUpright) {
    GridScene kept(true), loose(false);
    auto blockCentres = kept.Centres(414, 896);
    auto looseCentres = loose.Centres(414, 896);
    ASSERT_EQ(blockCentres.size(), 65u);
    EXPECT_LT(Unevenness(blockCentres), 1.5f);
    EXPECT_GT(Unevenness(looseCentres), 20.0f) << "without the block the map pulls the grid apart (the case it mends)";
    // The whole grid is on the screen, and the heading outside the block kept its corner.
    for (const auto& [name, p] : blockCentres) {
        EXPECT_GT(p.x, 0) << name;
        EXPECT_LT(p.x, 414) << name;
    }
    EXPECT_EQ(blockCentres["heading"].x, looseCentres["heading"].x);
    EXPECT_EQ(blockCentres["heading"].y, looseCentres["heading"].y);
}

TEST(UiBuilderBlock, OnTheScenesOwnShapeNothingMoves) {
    GridScene kept(true), loose(false);
    auto a = kept.Centres(1280, 720);
    auto b = loose.Centres(1280, 720);
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, p] : a) {
        EXPECT_NEAR(p.x, b[name].x, 0.01f) << name;
        EXPECT_NEAR(p.y, b[name].y, 0.01f) << name;
    }
}

// One row of captioned buttons, each caption a child of its button as the menus build them.
struct CaptionRow {
    HeadlessPlatform platform;
    Scene scene{platform.Get()};

    explicit CaptionRow(const std::vector<std::string>& captions, float spacing) {
        GameObject& canvas = scene.CreateObject("canvas");
        canvas.AddComponent<Canvas>();
        GameObject& row = scene.CreateObject("row", &canvas);
        for (size_t i = 0; i < captions.size(); ++i) {
            GameObject& b = scene.CreateObject(captions[i], &row);
            b.SetLocalPosition({(static_cast<float>(i) - static_cast<float>(captions.size() - 1) / 2) * spacing, 0, 0});
            b.AddComponent<Image>().sprite = "button";
            b.AddComponent<Button>();
            Text& text = scene.CreateObject("caption", &b).AddComponent<Text>();
            text.text = captions[i];
            text.fontSize = 36;
        }
        scene.AwakePending();
    }

    // The height of the first glyph drawn inside each button, in pixels: every caption here starts
    // with a capital or a digit, all of one height at one text size.
    std::map<std::string, float> GlyphHeights(const FontAtlas& font) {
        const LookLibrary looks;
        const UiBuilder builder(looks, &font);
        const UiFrame frame = builder.Build(scene, UiLayout::ForScreen(1280, 720), UiState{});
        std::map<std::string, float> heights;
        for (const UiHit& hit : frame.hits) {
            std::vector<const UiVertex*> glyph;  // the first glyph's two triangles
            for (const UiVertex& v : frame.vertices) {
                const bool text = v.fillKind >= 3;
                if (text && v.position.x >= hit.min.x && v.position.x <= hit.max.x && glyph.size() < 6)
                    glyph.push_back(&v);
            }
            float top = 1e9f, bottom = -1e9f;
            for (const UiVertex* v : glyph) {
                top = std::min(top, v->position.y);
                bottom = std::max(bottom, v->position.y);
            }
            heights[hit.object->name] = bottom - top;
        }
        return heights;
    }
};

TEST(UiBuilderCaptions, TheButtonsOfARowShareOneTextSizeFittedToTheLongest) {
    std::ifstream in(std::string(NB_BINARY_DIR) + "/assets/fonts/Comfortaa-Bold.ttf", std::ios::binary);
    Bytes ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(ttf.empty()) << "the build copies Comfortaa into assets/fonts (fonts-comfortaa)";
    Result<FontAtlas> font = FontAtlas::Bake(std::move(ttf), 64, 1024);
    ASSERT_TRUE(font.Ok()) << font.ErrorMessage();
    const struct {
        const char* what;
        std::vector<std::string> captions;
        float spacing;
    } rows[] = {
        {"the quality buttons", {"Low", "Medium", "High"}, 140},
        {"level numbers", {"8", "9", "10", "11"}, 110},
        {"the title's services", {"Leaderboards", "Achievements", "Sign in"}, 220},
    };
    for (const auto& r : rows) {
        CaptionRow row(r.captions, r.spacing);
        const std::map<std::string, float> heights = row.GlyphHeights(*font);
        ASSERT_EQ(heights.size(), r.captions.size()) << r.what;
        for (const std::string& caption : r.captions) {
            EXPECT_GT(heights.at(caption), 5.0f) << r.what << ": " << caption;
            EXPECT_NEAR(heights.at(caption), heights.at(r.captions.front()), 1.5f) << r.what << ": " << caption;
        }
    }
}

}  // namespace
}  // namespace nb::sdl
