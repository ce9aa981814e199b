// The layout maths: the canvas for a screen and the carrying of the scene's positions onto it.
#include "platform/sdl/UiLayout.h"

#include <algorithm>
#include <cmath>

namespace nb::sdl {

float AxisMap::Map(float p) const {
    const float a = std::fabs(p);
    const float sign = p < 0 ? -1.0f : 1.0f;
    const float in = std::min(inner, std::min(fromHalf, toHalf) * 0.5f);
    const float fromBand = fromHalf - edge;  // where the edge band starts, before and after
    const float toBand = toHalf - edge;
    if (a <= in || fromBand <= in || toBand <= in) {
        // Too small a canvas for bands: the whole axis scales.
        if (a <= in) return p;
        return sign * (in + (a - in) * (toHalf - in) / std::max(fromHalf - in, 1e-3f));
    }
    if (a >= fromBand) return sign * (toBand + (a - fromBand));
    return sign * (in + (a - in) * (toBand - in) / (fromBand - in));
}

UiLayout UiLayout::ForScreen(int pixelWidth, int pixelHeight) {
    UiLayout layout;
    layout.pixelWidth = std::max(pixelWidth, 1);
    layout.pixelHeight = std::max(pixelHeight, 1);
    const float w = static_cast<float>(layout.pixelWidth);
    const float h = static_cast<float>(layout.pixelHeight);
    layout.portrait = h > w;
    if (layout.portrait) {
        layout.pixelsPerUnit = w / PortraitWidth;
        layout.canvasWidth = PortraitWidth;
        layout.canvasHeight = h / layout.pixelsPerUnit;
    } else {
        layout.pixelsPerUnit = h / LandscapeHeight;
        layout.canvasHeight = LandscapeHeight;
        layout.canvasWidth = w / layout.pixelsPerUnit;
    }
    return layout;
}

Vec2 UiLayout::MapScenePosition(Vec2 p) const {
    // A portrait screen keeps a deeper band along its top and bottom, so that the head-up display's
    // second row (the tries, the clock) stays under its first instead of drifting down the screen.
    const AxisMap x{SceneWidth / 2, canvasWidth / 2, 180, 80};
    const AxisMap y{SceneHeight / 2, canvasHeight / 2, 180, portrait ? PortraitEdgeBand : 80.0f};
    return {x.Map(p.x), y.Map(p.y)};
}

Vec2 UiLayout::MapAnchoredToBottom(Vec2 p) const {
    const float refHalfW = (portrait ? PortraitWidth : SceneWidth) / 2;
    const float refHalfH = (portrait ? PortraitReferenceHeight : SceneHeight) / 2;
    const float fromSide = refHalfW - std::fabs(p.x);
    const float x = (p.x < 0 ? -1.0f : 1.0f) * (canvasWidth / 2 - fromSide);
    const float fromBottom = p.y + refHalfH;
    return {x, -canvasHeight / 2 + fromBottom};
}

Vec2 UiLayout::TouchButtonCentre(const TouchButtonLook& look) const {
    return MapAnchoredToBottom(portrait ? look.portrait : look.landscape);
}

CanvasRect UiLayout::BoardArea(std::span<const TouchButtonLook* const> touch) const {
    const float halfW = canvasWidth / 2, halfH = canvasHeight / 2;
    CanvasRect area{{-halfW + BoardMargin, -halfH + HudBottom}, {halfW - BoardMargin, halfH - HudTopLandscape}};
    if (portrait) {
        area.max.y = halfH - HudTopPortrait;
        for (const TouchButtonLook* look : touch) {
            const float top = TouchButtonCentre(*look).y + TouchButtonHalf(*look) + BoardMargin;
            area.min.y = std::max(area.min.y, top);
        }
    } else {
        // The buttons at the sides leave a column between them; the board keeps to it.
        for (const TouchButtonLook* look : touch) {
            const Vec2 c = TouchButtonCentre(*look);
            const float inner = std::fabs(c.x) - TouchButtonHalf(*look) - BoardMargin;
            if (c.x < 0)
                area.min.x = std::max(area.min.x, -inner);
            else
                area.max.x = std::min(area.max.x, inner);
        }
    }
    // A screen too small for the bands still gets a sliver around its centre.
    if (area.max.x <= area.min.x) area.min.x = area.max.x = area.Centre().x;
    if (area.max.y <= area.min.y) area.min.y = area.max.y = area.Centre().y;
    return area;
}

Vec2 UiLayout::ToPixels(Vec2 c) const {
    return {(c.x + canvasWidth / 2) * pixelsPerUnit, (canvasHeight / 2 - c.y) * pixelsPerUnit};
}

Vec2 UiLayout::ToCanvas(Vec2 px) const {
    return {px.x / pixelsPerUnit - canvasWidth / 2, canvasHeight / 2 - px.y / pixelsPerUnit};
}

}  // namespace nb::sdl
