// The title's logo: a dark plate with a gold rim that the game's name is written on, a nest with an
// egg in it at the left and a waiting egg at the right. The plate keeps the white name readable
// whatever part of the turning board lies behind it.
#include "scene/LookShapes.h"
#include "scene/Looks.h"

namespace nb::look {
namespace {

constexpr Vec2 LogoSize{540, 96};
constexpr Color Rim{1.0f, 0.80f, 0.10f, 1};
constexpr Color Plate{0.07f, 0.11f, 0.22f, 1};
constexpr Color Twig{0.55f, 0.36f, 0.18f, 1};
constexpr Color TwigDark{0.38f, 0.24f, 0.12f, 1};
constexpr Color Shell{1.0f, 0.96f, 0.86f, 1};
constexpr Color Speckle{0.55f, 0.42f, 0.30f, 1};

// Sizes in the logo's pixels, turned into the sprite's unit box (which is stretched to LogoSize).
Vec2 At(float x, float y) {
    return {x / LogoSize.x, y / LogoSize.y};
}
Vec2 Radii(float rx, float ry) {
    return {rx / LogoSize.x, ry / LogoSize.y};
}

// A rounded bar: a rectangle with a half disc at each end.
void Stadium(SpriteBuilder& s, float halfWidth, float halfHeight, Color colour) {
    const float straight = halfWidth - halfHeight;
    s.Rect(At(-straight, -halfHeight), At(straight, halfHeight), colour, 0);
    s.Ellipse(At(-straight, 0), Radii(halfHeight, halfHeight), colour, 0, 24);
    s.Ellipse(At(straight, 0), Radii(halfHeight, halfHeight), colour, 0, 24);
}

void Egg(SpriteBuilder& s, float x, float y, float scale) {
    s.Ellipse(At(x, y), Radii(15 * scale, 20 * scale), {0.10f, 0.12f, 0.18f, 1}, 0);
    s.Ellipse(At(x, y), Radii(12 * scale, 17 * scale), Shell, 0);
    s.Ellipse(At(x - 4 * scale, y + 6 * scale), Radii(2.5f * scale, 2.5f * scale), Speckle, 0, 10);
    s.Ellipse(At(x + 5 * scale, y - 3 * scale), Radii(2 * scale, 2 * scale), Speckle, 0, 10);
    s.Ellipse(At(x - 2 * scale, y - 9 * scale), Radii(2 * scale, 2 * scale), Speckle, 0, 10);
}

}  // namespace

SpriteData Logo() {
    SpriteBuilder s;
    const float half = LogoSize.x / 2, halfH = LogoSize.y / 2;
    Stadium(s, half, halfH, Rim);
    Stadium(s, half - 5, halfH - 5, Plate);
    // The nest: a bowl of twigs with an egg sitting in it.
    const float nx = -half + 54;
    Egg(s, nx, 5, 1.0f);
    s.Ellipse(At(nx, -14), Radii(32, 13), TwigDark, 0);
    s.Ellipse(At(nx, -11), Radii(29, 9), Twig, 0);
    for (const float dx : {-20.0f, -6.0f, 8.0f, 22.0f})
        s.Line(At(nx + dx - 6, -18), At(nx + dx + 6, -6), 3 / LogoSize.y, TwigDark, 0);
    // The egg still to be carried home, on the right.
    Egg(s, half - 52, 0, 0.9f);
    return s.Build(LogoSize);
}

}  // namespace nb::look
