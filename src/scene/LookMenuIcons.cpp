// Pictures on menu buttons whose own captions say little: a bin on the button that erases the
// progress (its caption is blank until the countdown runs), a crown over the crown button's "X".
#include "scene/LookShapes.h"
#include "scene/Looks.h"

namespace nb::look {
namespace {

constexpr Color Ink{0.10f, 0.12f, 0.18f, 1};
constexpr Color Gold{1.0f, 0.80f, 0.10f, 1};

}  // namespace

SpriteData EraseIcon() {
    SpriteBuilder s;
    // The lid with its handle, then the can with its ribs left in the button's face.
    s.Rect({-0.34f, 0.22f}, {0.34f, 0.31f}, Ink, 0);
    s.Rect({-0.10f, 0.31f}, {0.10f, 0.40f}, Ink, 0);
    s.Polygon({{-0.27f, 0.16f}, {0.27f, 0.16f}, {0.22f, -0.40f}, {-0.22f, -0.40f}}, Ink, 0);
    for (const float x : {-0.11f, 0.0f, 0.11f}) s.Rect({x - 0.025f, -0.30f}, {x + 0.025f, 0.08f}, White, 0);
    return s.Build({44, 44});
}

SpriteData CrownIcon() {
    SpriteBuilder s;
    const auto crown = [&s](float grow, Color colour) {
        s.Rect({-0.40f - grow, -0.30f - grow}, {0.40f + grow, -0.10f}, colour, 0);
        s.Polygon({{-0.40f - grow, -0.10f},
                   {0.40f + grow, -0.10f},
                   {0.44f + grow, 0.30f + grow},
                   {0.18f, 0.04f},
                   {0, 0.36f + grow},
                   {-0.18f, 0.04f},
                   {-0.44f - grow, 0.30f + grow}},
                  colour, 0);
    };
    crown(0.07f, Ink);
    crown(0, Gold);
    return s.Build({40, 40});
}

}  // namespace nb::look
