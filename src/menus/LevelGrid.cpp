// The level-select grid in its two shapes.
#include "menus/LevelGrid.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ui.h"

namespace nb {

namespace {

struct GridShape {
    int columns;
    float stepX, stepY;
    float firstRowY;
};
// Eight rows of eight between the heading and the medals; eleven rows of six around the middle of a
// tall screen. Each step leaves a button 52 (landscape) or 60 (portrait) units tall.
constexpr GridShape Wide{8, 110, 62, 225};
constexpr GridShape Tall{6, 125, 70, 350};

}  // namespace

Vec3 LevelGrid::Position(size_t k, bool portrait) {
    const GridShape& g = portrait ? Tall : Wide;
    const auto column = static_cast<float>(k % static_cast<size_t>(g.columns));
    const auto row = static_cast<float>(k / static_cast<size_t>(g.columns));
    return {(column - static_cast<float>(g.columns - 1) / 2.0f) * g.stepX, g.firstRowY - row * g.stepY, 0};
}

void LevelGridPlaces::Update() {
    if (canvas == nullptr || panel == nullptr) return;
    const bool portrait = canvas->portraitLayout;
    const int count = panel->ChildCount() - firstChild;
    if (portrait == placedPortrait && count == placedCount) return;
    for (int i = 0; i < count; ++i) {
        panel->Child(firstChild + i).SetLocalPosition(LevelGrid::Position(static_cast<size_t>(i), portrait));
    }
    placedPortrait = portrait;
    placedCount = count;
}

}  // namespace nb
