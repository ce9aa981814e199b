// The pieces' meshes: the eggs with a pattern per slot, the seed bag, the apple, the crown, the
// boulder, and the ripple and splash on the water. Pieces stand on the cell's centre at height 0.
#include <cmath>
#include <string>

#include "scene/LookShapes.h"
#include "scene/Looks.h"

namespace nb::look {
namespace {

// The eggs' marks: a dark speckle brown, which stands out of every egg colour (a contrast ratio of
// 4 to 9 against orange, sky blue, green and pink, where white gave 1.6 to 3) even on an egg 20
// pixels tall.
constexpr Color EggMark{0.20f, 0.12f, 0.08f, 1};
constexpr Color Gem{0.85f, 0.12f, 0.25f, 1};
constexpr Color AppleStem{0.40f, 0.26f, 0.14f, 1};
constexpr Color Leaf{0.30f, 0.65f, 0.25f, 1};
constexpr Color Twine{0.50f, 0.34f, 0.18f, 1};
constexpr Color Grain{0.98f, 0.78f, 0.30f, 1};

Paint Tinted(float shade = 1) {
    return Paint{Shade(White, shade), 1};
}
Paint Own(Color c) {
    return Paint{c, 0};
}

float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

MeshData Egg(EggPattern pattern) {
    MeshBuilder b;
    const Vec3 centre{0, 3.4f, 0};
    // Fine enough facets that a spot or a stripe keeps its shape.
    b.Ellipsoid(centre, {2.5f, 3.3f, 2.5f}, 14, 24, [pattern](Vec3, Vec3 n) {
        return InEggPattern(pattern, n) ? Paint{EggMark, 0} : Paint{White, 1};
    });
    return b.Build();
}

MeshData SeedBag() {
    MeshBuilder b;
    b.Prism({0, 0, 0}, 2.4f, 2.9f, 0, 2.6f, 7, Tinted(), Tinted(0.9f));
    b.Prism({0, 0, 0}, 2.9f, 1.2f, 2.6f, 4.2f, 7, Tinted(1.05f), Tinted(0.95f));
    b.Torus({0, 4.2f, 0}, 1.2f, 0.35f, 8, 4, Own(Twine));
    b.Cone({0, 4.3f, 0}, 1.3f, {0, 5.4f, 0}, 6, Tinted(1.1f));
    const Vec3 grains[] = {{2.9f, 0.4f, 1.2f}, {3.4f, 0.35f, -0.4f}, {2.3f, 0.35f, 2.4f}};
    for (const Vec3& g : grains) b.Ellipsoid(g, {0.45f, 0.35f, 0.6f}, 3, 4, Solid(Grain, 0));
    return b.Build();
}

MeshData Apple() {
    MeshBuilder b;
    b.Ellipsoid({0, 2.8f, 0}, {2.8f, 2.6f, 2.8f}, 5, 8, [](Vec3, Vec3 n) {
        // A lighter cheek where the light falls.
        return Paint{Shade(White, n.y > 0.3f && n.x < 0 ? 1.15f : 1.0f), 1};
    });
    b.Prism({0, 0, 0}, 0.22f, 0.18f, 5.0f, 6.6f, 4, Own(AppleStem), Own(AppleStem));
    b.Cone({0.2f, 6.0f, 0}, 0.6f, {2.0f, 6.8f, 0.3f}, 3, Own(Leaf));
    return b.Build();
}

// The crown with its base at `base` and a height of 4.5 times `s`.
void CrownShape(MeshBuilder& b, float base, float s) {
    b.Prism({0, 0, 0}, 3.0f * s, 3.2f * s, base, base + 2.0f * s, 10, Tinted(), Tinted(0.9f));
    for (int i = 0; i < 5; ++i) {
        const float a = 2.0f * Pi * static_cast<float>(i) / 5.0f;
        const Vec3 p{3.0f * s * std::sin(a), base + 2.0f * s, 3.0f * s * std::cos(a)};
        b.Cone(p, 1.1f * s, {p.x * 1.05f, base + 4.5f * s, p.z * 1.05f}, 4, Tinted(1.1f));
        b.Ellipsoid({p.x * 1.08f, base + 1.0f * s, p.z * 1.08f}, {0.45f * s, 0.45f * s, 0.45f * s}, 3, 4,
                    Solid(Gem, 0));
    }
}

MeshData CrownItem() {
    MeshBuilder b;
    CrownShape(b, 0.5f, 1.0f);
    return b.Build();
}

// The bird's crown: its accessory node floats above the head, so the crown hangs down onto it.
MeshData BirdCrown() {
    MeshBuilder b;
    CrownShape(b, -3.6f, 0.62f);
    return b.Build();
}

MeshData Boulder() {
    MeshBuilder b;
    int face = 0;
    b.Ellipsoid(
        {0, 5.6f, 0}, {6.2f, 5.6f, 6.0f}, 5, 8,
        [&face](Vec3, Vec3 n) {
            const float light = 0.86f + 0.06f * static_cast<float>((face++ * 7) % 4) + (n.y > 0.5f ? 0.06f : 0);
            return Paint{Shade(White, light), 1};
        },
        0.14f, 5);
    // Moss on the top.
    b.Ellipsoid({-1.2f, 10.3f, 0.8f}, {2.4f, 0.9f, 2.0f}, 3, 6, Solid({0.45f, 0.66f, 0.32f, 1}, 0), 0.12f, 9);
    return b.Build();
}

// The ring spans 15 units from its origin in +x and +z at scale 1.
MeshData Ripple() {
    MeshBuilder b;
    b.Ring({7.5f, 0.25f, 7.5f}, 6.4f, 7.5f, 28, Tinted());
    b.Ring({7.5f, 0.2f, 7.5f}, 4.6f, 5.0f, 28, Paint{{1, 1, 1, 0.45f}, 1});
    return b.Build(MeshSurface::Foam, false);
}

MeshData Splash() {
    MeshBuilder b;
    for (int i = 0; i < 8; ++i) {
        const float a = 2.0f * Pi * static_cast<float>(i) / 8.0f;
        const float r = 2.6f, h = 4.5f + 1.5f * static_cast<float>(i % 2);
        b.Cone({r * std::sin(a), 0, r * std::cos(a)}, 0.8f, {1.6f * r * std::sin(a), h, 1.6f * r * std::cos(a)}, 4,
               Tinted());
    }
    b.Cone({0, 0, 0}, 1.4f, {0, 7.5f, 0}, 5, Tinted(0.95f));
    b.Ring({0, 0.2f, 0}, 3.2f, 4.4f, 18, Paint{{1, 1, 1, 0.6f}, 1});
    return b.Build(MeshSurface::Foam, false);
}

}  // namespace

EggPattern PatternOfSlot(int slot) {
    return static_cast<EggPattern>(((slot % 4) + 4) % 4);
}

bool InEggPattern(EggPattern pattern, Vec3 d) {
    switch (pattern) {
        case EggPattern::Spots: {
            // Six large spots about the egg, none on the very top or bottom.
            const Vec3 spots[] = {{1, 0.3f, 0},          {-0.5f, 0.3f, 0.87f},   {-0.5f, 0.3f, -0.87f},
                                  {0.5f, -0.35f, 0.87f}, {0.5f, -0.35f, -0.87f}, {-1, -0.35f, 0}};
            for (const Vec3& s : spots) {
                if (Dot(d, s) / Length(s) > 0.9f) return true;
            }
            return false;
        }
        case EggPattern::Bands:
            // Two broad rings round the egg, with as broad a ring of the egg's colour between them.
            return (d.y > 0.18f && d.y < 0.48f) || (d.y < -0.16f && d.y > -0.48f);
        case EggPattern::Stripes: {
            // Eight stripes from pole to pole, four dark and four of the egg's colour.
            const float a = std::atan2(d.x, d.z) * RadToDeg + 180.0f;  // 0 to 360
            return std::fabs(d.y) < 0.85f && static_cast<int>(a / 45.0f) % 2 == 0;
        }
        case EggPattern::Cap:
            return d.y > 0.55f;
    }
    return false;
}

void AddPieceMeshes(LookLibrary& library) {
    library.meshes["egg"] = Egg(EggPattern::Spots);
    for (int slot = 0; slot < 4; ++slot) library.meshes["egg/egg" + std::to_string(slot)] = Egg(PatternOfSlot(slot));
    library.meshes["seedBag"] = SeedBag();
    library.meshes["apple"] = Apple();
    library.meshes["crown"] = CrownItem();
    library.meshes["crown/gold"] = BirdCrown();
    library.meshes["boulder"] = Boulder();
    library.meshes["ripple"] = Ripple();
    library.meshes["splash"] = Splash();
}

}  // namespace nb::look
