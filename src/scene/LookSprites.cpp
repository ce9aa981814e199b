// The user interface's pictures: the HUD's icons (seed, tries, clock and needle, crown, the eggs
// waiting and lost with their slot patterns, the disk), the medals' plain disc, the level select's
// bonus mark, and the on-screen buttons' icons with their places in landscape and portrait.
#include <cmath>
#include <string>
#include <vector>

#include "scene/LookShapes.h"
#include "scene/Looks.h"

namespace nb::look {
namespace {

// Parts drawn with tint 1 are White, and parts drawn with tint 0 bring a fixed colour of their
// own, so the dark rims and pale details stay as they are when a sprite is tinted. Shapes are laid
// out around the origin, y up, within about 0.5 each way. Later shapes cover earlier ones, which
// is why rims are drawn first.
constexpr Color Ink{0.16f, 0.20f, 0.28f, 1};
constexpr Color Gold{1.0f, 0.80f, 0.10f, 1};
constexpr Color Pale{1.0f, 0.98f, 0.92f, 1};
constexpr Color Golden{0.98f, 0.80f, 0.30f, 1};
constexpr Color Green{0.35f, 0.70f, 0.30f, 1};
constexpr Color Outline{0.10f, 0.12f, 0.18f, 0.85f};

SpriteData Seed() {
    SpriteBuilder s;
    // The rim is the same ellipse with both radii 0.05 larger, drawn first so that only its edge
    // shows.
    s.Ellipse({0, -0.08f}, {0.27f, 0.33f}, Outline, 0);
    s.Ellipse({0, -0.08f}, {0.22f, 0.28f}, Golden, 0);
    s.Ellipse({-0.06f, 0.0f}, {0.06f, 0.1f}, Pale, 0);
    s.Triangle({0.02f, 0.18f}, {0.3f, 0.45f}, {0.12f, 0.16f}, Green, 0);
    return s.Build({48, 48});
}

// The bonus mark of a level finished perfectly: a gold star with a dark rim.
SpriteData Bonus() {
    SpriteBuilder s;
    // Ten triangles fan out from the centre, 36 degrees apart, with corners alternating between
    // the two radii. For i = 0 the edge runs from a point at the top (0, 0.5) to a notch at 36
    // degrees, about (0.14, 0.19); i = 1 climbs from that notch to the next point at 72 degrees.
    auto star = [&s](float outer, float inner, Color colour) {
        for (int i = 0; i < 10; ++i) {
            const float a0 = static_cast<float>(i) * 36 * DegToRad, a1 = static_cast<float>(i + 1) * 36 * DegToRad;
            const float r0 = i % 2 == 0 ? outer : inner, r1 = i % 2 == 0 ? inner : outer;
            s.Triangle({0, 0}, {r0 * std::sin(a0), r0 * std::cos(a0)}, {r1 * std::sin(a1), r1 * std::cos(a1)}, colour,
                       0);
        }
    };
    // The dark star has to come first. It shows past the gold one by 0.10 at the points and 0.06
    // in the notches.
    star(0.5f, 0.24f, Outline);
    star(0.40f, 0.18f, Gold);
    return s.Build({30, 30});
}

SpriteData Tries() {
    SpriteBuilder s;
    // The ring starts at 40 degrees and sweeps 290, ending at 330, which leaves a gap of 70
    // degrees across the top.
    s.Disc({0, 0}, 0.36f, 0.24f, White, 1, 24, 40, 290);
    // The arrowhead at the end of the turn.
    const float a = 40 * DegToRad;
    // 0.30 is midway between the ring's radii, so this point, about (0.19, 0.23), lies in the
    // middle of the band. The arrowhead's corners are offsets from it.
    const Vec2 tip{0.30f * std::sin(a), 0.30f * std::cos(a)};
    s.Triangle({tip.x - 0.18f, tip.y + 0.10f}, {tip.x + 0.16f, tip.y + 0.14f}, {tip.x - 0.02f, tip.y - 0.16f}, White,
               1);
    return s.Build({48, 48});
}

// The dial stays; the coloured face empties clockwise as the fill amount falls.
SpriteData Clock() {
    SpriteBuilder face;
    // Only this disc goes into the sprite's own vertices, the part built with the radial fill. The
    // dial goes into the backdrop, so it stays whole at any fill amount.
    face.Disc({0, 0}, 0.40f, 0, White, 1, 48);
    SpriteData sprite = face.Build({120, 120}, SpriteFill::Radial);
    SpriteBuilder dial;
    dial.Disc({0, 0}, 0.48f, 0, Outline, 0, 48);
    dial.Disc({0, 0}, 0.44f, 0, {0.95f, 0.95f, 0.92f, 0.9f}, 0, 48);
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 30 * DegToRad;
        // Ticks 0, 3, 6 and 9 start further in, at 0.34 instead of 0.38. All end at 0.43, beyond
        // the face's radius of 0.40, so their outer ends are clear of it even when the face is
        // full.
        const float r0 = i % 3 == 0 ? 0.34f : 0.38f;
        dial.Line({r0 * std::sin(a), r0 * std::cos(a)}, {0.43f * std::sin(a), 0.43f * std::cos(a)}, 0.025f, Ink, 0);
    }
    sprite.backdrop = dial.Vertices();
    return sprite;
}

// In the clock's box, so that its pivot is the dial's centre; it points up at rotation 0.
SpriteData Needle() {
    SpriteBuilder s;
    // The base lies on the origin, the point the needle turns about. The tip at 0.46 passes the
    // ticks' ends at 0.43 but stays inside the dial's rim at 0.48.
    s.Polygon({{-0.025f, 0}, {0.025f, 0}, {0.008f, 0.46f}, {-0.008f, 0.46f}}, Ink, 0);
    s.Disc({0, 0}, 0.05f, 0, Ink, 0, 12);
    return s.Build({120, 120});
}

// Adds to the caller's builder instead of making a sprite, so the HUD's crown and the crown button
// share one shape.
void CrownShape(SpriteBuilder& s, Color color, float tint) {
    s.Polygon({{-0.38f, -0.25f}, {0.38f, -0.25f}, {0.38f, -0.1f}, {-0.38f, -0.1f}}, color, tint);
    s.Polygon(
        {{-0.38f, -0.1f}, {0.38f, -0.1f}, {0.42f, 0.28f}, {0.18f, 0.02f}, {0, 0.34f}, {-0.18f, 0.02f}, {-0.42f, 0.28f}},
        color, tint);
    // The middle ball sits higher, at 0.36 against 0.3. Comparing x with 0 exactly works because
    // the values come straight from the list, not from arithmetic.
    for (const float x : {-0.42f, 0.0f, 0.42f}) s.Disc({x, x == 0 ? 0.36f : 0.3f}, 0.06f, 0, color, tint, 10);
    // The jewel ignores the colour and tint passed in and keeps its own red.
    s.Disc({0, -0.17f}, 0.05f, 0, {0.85f, 0.12f, 0.25f, 1}, 0, 10);
}

SpriteData Crown() {
    SpriteBuilder s;
    CrownShape(s, Gold, 0);
    return s.Build({56, 56});
}

// The egg's pattern in 2D, drawn over a tinted egg shape.
void EggShape(SpriteBuilder& s, EggPattern pattern, bool lost) {
    const Vec2 c{0, -0.03f};
    const Vec2 r{0.30f, 0.40f};
    s.Ellipse(c, {r.x + 0.05f, r.y + 0.05f}, Outline, 0);
    s.Ellipse(c, r, White, 1);
    // There is no default case: a value outside the four patterns leaves a plain egg. The marks
    // are not clipped to the egg, so their sizes must keep them within its outline.
    switch (pattern) {
        case EggPattern::Spots:
            for (const Vec2 p : {Vec2{-0.12f, 0.12f}, Vec2{0.13f, 0.02f}, Vec2{-0.05f, -0.18f}, Vec2{0.1f, -0.25f},
                                 Vec2{-0.17f, -0.05f}})
                s.Disc({p.x, p.y}, 0.065f, 0, Pale, 0, 10);
            break;
        case EggPattern::Bands:
            s.Rect({-0.29f, 0.04f}, {0.29f, 0.14f}, Pale, 0);
            // The lower band is narrower because the egg, centred at y -0.03, is slimmer there:
            // this band's middle is 0.16 from the centre, the upper one's 0.12.
            s.Rect({-0.27f, -0.24f}, {0.27f, -0.14f}, Pale, 0);
            break;
        case EggPattern::Stripes:
            for (const float x : {-0.16f, 0.0f, 0.16f}) s.Rect({x - 0.035f, -0.33f}, {x + 0.035f, 0.3f}, Pale, 0);
            break;
        case EggPattern::Cap:
            s.Ellipse({0, 0.2f}, {0.2f, 0.14f}, Pale, 0);
            break;
    }
    // This comes after the pattern so that the half-transparent grey dulls shell and marks
    // together. The crack follows it and keeps its full dark colour.
    if (lost) {
        // Cracked across, and greyed.
        s.Rect({-0.36f, -0.45f}, {0.36f, 0.42f}, {0.3f, 0.3f, 0.3f, 0.45f}, 0);
        const std::vector<Vec2> crack{{-0.32f, 0.02f}, {-0.16f, 0.12f}, {-0.04f, -0.04f},
                                      {0.08f, 0.1f},   {0.2f, -0.05f},  {0.32f, 0.06f}};
        // Joins neighbouring points, so six points give five lines. Writing i + 1 < size() avoids
        // the unsigned wrap that size() - 1 would give on an empty list.
        for (size_t i = 0; i + 1 < crack.size(); ++i) s.Line(crack[i], crack[i + 1], 0.06f, Ink, 0);
    }
}

SpriteData Egg(EggPattern pattern, bool lost) {
    SpriteBuilder s;
    EggShape(s, pattern, lost);
    return s.Build({64, 64});
}

SpriteData Disk() {
    SpriteBuilder s;
    s.Rect({-0.36f, -0.36f}, {0.36f, 0.36f}, Outline, 0);
    s.Rect({-0.32f, -0.32f}, {0.32f, 0.32f}, {0.25f, 0.45f, 0.75f, 1}, 0);
    s.Rect({-0.18f, 0.08f}, {0.18f, 0.32f}, {0.85f, 0.87f, 0.9f, 1}, 0);
    s.Rect({0.06f, 0.12f}, {0.13f, 0.28f}, Outline, 0);
    s.Rect({-0.22f, -0.28f}, {0.22f, -0.04f}, Pale, 0);
    return s.Build({56, 56});
}

SpriteData Dot() {
    SpriteBuilder s;
    s.Disc({0, 0}, 0.5f, 0, Outline, 0, 28);
    s.Disc({0, 0}, 0.44f, 0, White, 1, 28);
    // The highlight is half-transparent white with tint 0, so it stays white over whatever colour
    // the body takes.
    s.Disc({-0.12f, 0.14f}, 0.12f, 0, {1, 1, 1, 0.5f}, 0, 12);
    return s.Build({56, 56});
}

// The on-screen buttons: a round pad with an icon.
void Pad(SpriteBuilder& s) {
    s.Disc({0, 0}, 0.5f, 0, {0.1f, 0.12f, 0.18f, 0.35f}, 0, 32);
    s.Disc({0, 0}, 0.46f, 0.42f, {1, 1, 1, 0.7f}, 0, 32);
}

SpriteData Arrow(float degrees) {
    SpriteBuilder s;
    Pad(s);
    const float a = degrees * DegToRad;
    // Turns a point clockwise about the origin, matching the angles of Disc. At 90 degrees the
    // arrow's point (0, 0.26) goes to (0.26, 0), to the right; at 180 it goes to (0, -0.26).
    auto turn = [a](Vec2 p) {
        return Vec2{p.x * std::cos(a) + p.y * std::sin(a), -p.x * std::sin(a) + p.y * std::cos(a)};
    };
    s.Triangle(turn({0, 0.26f}), turn({-0.22f, -0.04f}), turn({0.22f, -0.04f}), White, 1);
    s.Rect({-0.08f, -0.22f}, {0.08f, -0.04f}, White, 1);
    // The new builder drops everything drawn so far, so the pad and the head are needed again
    // along with the shaft. At 0 degrees the first drawing is kept.
    if (degrees != 0) {
        // Rects do not turn: redraw the shaft as a polygon.
        s = SpriteBuilder();
        Pad(s);
        s.Triangle(turn({0, 0.26f}), turn({-0.22f, -0.04f}), turn({0.22f, -0.04f}), White, 1);
        s.Polygon({turn({-0.08f, -0.22f}), turn({0.08f, -0.22f}), turn({0.08f, -0.04f}), turn({-0.08f, -0.04f})}, White,
                  1);
    }
    return s.Build({96, 96});
}

SpriteData Turn(bool right) {
    SpriteBuilder s;
    Pad(s);
    // The two arcs mirror each other: right runs from -120 to 80 degrees, left from 120 to -80,
    // the negative sweep going anticlockwise.
    const float start = right ? -120.0f : 120.0f;
    const float sweep = right ? 200.0f : -200.0f;
    s.Disc({0, -0.04f}, 0.26f, 0.16f, White, 1, 20, start < sweep ? start : start, sweep);
    const float end = (start + sweep) * DegToRad;
    // The arc's end on the middle of its band, 0.21 being midway between 0.26 and 0.16. The -0.04
    // repeats the arc's lowered centre and must change with it. For right this is about (0.21, 0).
    const Vec2 tip{0.21f * std::sin(end), -0.04f + 0.21f * std::cos(end)};
    const float dir = right ? 1.0f : -1.0f;
    s.Triangle({tip.x - 0.13f, tip.y + 0.0f}, {tip.x + 0.13f, tip.y + 0.0f}, {tip.x, tip.y - 0.17f * dir + 0.0f}, White,
               1);
    return s.Build({80, 80});
}

SpriteData Restart() {
    SpriteBuilder s;
    Pad(s);
    s.Disc({0, 0}, 0.26f, 0.16f, White, 1, 24, 30, 300);
    const float a = 30 * DegToRad;
    const Vec2 tip{0.21f * std::sin(a), 0.21f * std::cos(a)};
    // The arrowhead sits at the arc's start, 30 degrees, and points left into the 60 degree gap
    // that the 300 degree sweep leaves.
    s.Triangle({tip.x - 0.02f, tip.y + 0.14f}, {tip.x - 0.02f, tip.y - 0.14f}, {tip.x - 0.18f, tip.y}, White, 1);
    return s.Build({96, 96});
}

SpriteData CrownButton() {
    SpriteBuilder s;
    Pad(s);
    SpriteBuilder crown;
    CrownShape(crown, Gold, 0);
    SpriteData sprite = s.Build({80, 80});
    // The crown has its own builder so that it can shrink without the pad. Each vertex is a copy,
    // scaled by 0.7 and appended after the pad's so that it lies on top. The widest point goes
    // from 0.48 to about 0.34, inside the ring at 0.42. Only the vertices are taken, so the size
    // given to this Build is dropped.
    for (SpriteVertex v : crown.Build({1, 1}).vertices) {
        v.position = {v.position.x * 0.7f, v.position.y * 0.7f};
        sprite.vertices.push_back(v);
    }
    return sprite;
}

SpriteData MenuButton() {
    SpriteBuilder s;
    Pad(s);
    for (const float y : {0.14f, 0.0f, -0.14f}) s.Rect({-0.2f, y - 0.04f}, {0.2f, y + 0.04f}, White, 1);
    return s.Build({72, 72});
}

SpriteData LevelsButton() {
    SpriteBuilder s;
    Pad(s);
    // Squares 0.18 wide at 0.13 from the middle leave a gap of 0.08 between them, and their far
    // corners, about 0.31 out, stay inside the pad's ring.
    for (const float x : {-0.13f, 0.13f}) {
        for (const float y : {-0.13f, 0.13f}) s.Rect({x - 0.09f, y - 0.09f}, {x + 0.09f, y + 0.09f}, White, 1);
    }
    return s.Build({72, 72});
}

}  // namespace

// Assigning by name replaces a sprite already stored under it, so calling this again rebuilds the
// set.
void AddSprites(LookLibrary& library) {
    library.sprites["seed"] = Seed();
    library.sprites["tries"] = Tries();
    library.sprites["bonus"] = Bonus();
    library.sprites["clock"] = Clock();
    library.sprites["needle"] = Needle();
    library.sprites["crown"] = Crown();
    library.sprites["egg"] = Egg(EggPattern::Spots, false);
    library.sprites["eggLost"] = Egg(EggPattern::Spots, true);
    for (int slot = 0; slot < 4; ++slot) {
        // Slot 2, for example, gives "egg/egg2" and "eggLost/egg2". The last part is spelt like
        // the egg materials' names, "egg" and the index.
        const std::string name = "egg" + std::to_string(slot);
        library.sprites["egg/" + name] = Egg(PatternOfSlot(slot), false);
        library.sprites["eggLost/" + name] = Egg(PatternOfSlot(slot), true);
    }
    library.sprites["disk"] = Disk();
    library.sprites[""] = Dot();
    library.sprites["arrowUp"] = Arrow(0);
    library.sprites["arrowRight"] = Arrow(90);
    library.sprites["arrowDown"] = Arrow(180);
    library.sprites["arrowLeft"] = Arrow(270);
    library.sprites["turnLeft"] = Turn(false);
    library.sprites["turnRight"] = Turn(true);
    library.sprites["restart"] = Restart();
    library.sprites["crownButton"] = CrownButton();
    library.sprites["menuButton"] = MenuButton();
    library.sprites["levelsButton"] = LevelsButton();
    library.sprites["logo"] = Logo();
    library.sprites["eraseIcon"] = EraseIcon();
    library.sprites["crownIcon"] = CrownIcon();
}

// The direction pad sits bottom left, the camera turns and the restart bottom right, clear of the
// menu button and the crown button in the corners; the options and the levels under the clock.
// Needs the sprites (AddSprites) first.
void AddTouchButtons(LookLibrary& library) {
    // Replaces the whole list. Each row holds the name, the place in landscape, the place in
    // portrait, the size and the sprite. The four arrows form a cross around one centre, (-250,
    // -490) in portrait, so move them together.
    library.touchButtons = {
        {"UP", {-470, -130}, {-250, -400}, 96, "arrowUp"},       {"LEFT", {-560, -215}, {-340, -490}, 96, "arrowLeft"},
        {"RIGHT", {-380, -215}, {-160, -490}, 96, "arrowRight"}, {"DOWN", {-470, -300}, {-250, -580}, 96, "arrowDown"},
        {"LB", {380, -140}, {170, -410}, 80, "turnLeft"},        {"RB", {560, -140}, {330, -410}, 80, "turnRight"},
        {"A", {470, -235}, {250, -520}, 96, "restart"},          {"B", {-320, -300}, {90, -600}, 80, "crownButton"},
        {"Start", {590, 100}, {340, -290}, 64, "menuButton"},    {"Back", {590, 20}, {250, -290}, 64, "levelsButton"},
    };
    // The touch controls' images are named after their actions.
    for (const TouchButtonLook& b : library.touchButtons) {
        // "UP" gets its own copy of "arrowUp", and both names remain. A sprite that is not found
        // is skipped without an error, which is how a call before AddSprites would show. Changing
        // "arrowUp" afterwards does not change "UP".
        if (const SpriteData* sprite = library.FindSprite(b.sprite)) library.sprites[b.name] = *sprite;
    }
}

}  // namespace nb::look
