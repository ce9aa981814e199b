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
    const AxisMap x{SceneWidth / 2, canvasWidth / 2, 180, 80};
    const AxisMap y{SceneHeight / 2, canvasHeight / 2, 180, 80};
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

Vec2 UiLayout::ToPixels(Vec2 c) const {
    return {(c.x + canvasWidth / 2) * pixelsPerUnit, (canvasHeight / 2 - c.y) * pixelsPerUnit};
}

Vec2 UiLayout::ToCanvas(Vec2 px) const {
    return {px.x / pixelsPerUnit - canvasWidth / 2, canvasHeight / 2 - px.y / pixelsPerUnit};
}

}  // namespace nb::sdl
