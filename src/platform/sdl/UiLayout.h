// The canvas's shape on the screen: landscape screens get a canvas 720 units tall, portrait screens
// one 800 units wide, so text keeps a readable size on phones and tablets either way up. Positions
// that the scene gives on a 1280 x 720 canvas are carried over to the real canvas so that whatever
// sits near an edge keeps its distance to that edge and the middle keeps its spacing.
#pragma once

#include <span>

#include "platform/core/LookLibrary.h"
#include "platform/core/Math.h"

namespace nb::sdl {

// One axis of the position map: from the scene's half extent to the canvas's. Positions within
// `inner` of the centre stay where they are, those within `edge` of the border keep their distance
// to it, and the band between is stretched or squeezed to join the two without a jump.
struct AxisMap {
    float fromHalf = 640;
    float toHalf = 640;
    float inner = 180;
    float edge = 80;

    float Map(float p) const;
};

// A rectangle on the canvas, in units from its centre, y up.
struct CanvasRect {
    Vec2 min, max;

    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    Vec2 Centre() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

struct UiLayout {
    static constexpr float SceneWidth = 1280;
    static constexpr float SceneHeight = 720;
    static constexpr float LandscapeHeight = 720;
    static constexpr float PortraitWidth = 800;
    static constexpr float PortraitReferenceHeight = 1422;  // 800 x 1422 is 9:16
    static constexpr float PortraitEdgeBand = 136;

    // The head-up display's rows: the labels and the clock along the top (taller on a portrait
    // screen, where the clock and the tries stand under the top row), the egg icons along the bottom.
    static constexpr float HudTopLandscape = 84;
    static constexpr float HudTopPortrait = 184;
    static constexpr float HudBottom = 76;
    static constexpr float BoardMargin = 12;  // between the board and whatever bounds its part

    // From the drawable size in pixels.
    static UiLayout ForScreen(int pixelWidth, int pixelHeight);

    bool portrait = false;
    float canvasWidth = SceneWidth;  // in canvas units
    float canvasHeight = SceneHeight;
    float pixelsPerUnit = 1;
    int pixelWidth = 1280;
    int pixelHeight = 720;

    // A position the scene gave on the 1280 x 720 canvas, on this canvas (units from the centre).
    Vec2 MapScenePosition(Vec2 p) const;
    // A position on a layout's reference canvas (1280 x 720 or 800 x 1422), kept at its distance to
    // the nearest side and to the bottom on this canvas.
    Vec2 MapAnchoredToBottom(Vec2 p) const;
    // The part of the canvas the board may fill: under the head-up display's top rows, over its egg
    // row, and clear of the touch buttons given (at the sides of a landscape screen, below the board
    // on a portrait one).
    CanvasRect BoardArea(std::span<const TouchButtonLook* const> touch) const;
    // Where a touch button stands when the scene gives it no place, and half its pressable side.
    Vec2 TouchButtonCentre(const TouchButtonLook& look) const;
    static float TouchButtonHalf(const TouchButtonLook& look) { return look.size * 1.15f / 2; }
    // Canvas units from the centre (y up) to pixels from the top left (y down), and back.
    Vec2 ToPixels(Vec2 canvas) const;
    Vec2 ToCanvas(Vec2 pixels) const;
};

}  // namespace nb::sdl
