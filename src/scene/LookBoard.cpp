// The board's meshes: the lake floor, water, grass (with its seed), rock, start, nest and its glow,
// the lily pad, the log trunk and the decorations. A tile's model stands with its origin on the
// cell's corner and covers 15 units in +x and +z; its top is at height 0, where the bird stands.
// The grass is the exception: it shrinks into the water when it sinks, so its mesh is built about
// the cell's centre and its model node stands there.
#include <cmath>

#include "scene/LookShapes.h"
#include "scene/Looks.h"

namespace nb::look {
namespace {

constexpr float Size = 15;
constexpr float Mid = Size / 2;
constexpr Color Dirt{0.56f, 0.40f, 0.26f, 1};
constexpr Color DarkDirt{0.45f, 0.31f, 0.20f, 1};
constexpr Color Pebble{0.78f, 0.76f, 0.72f, 1};
constexpr Color Straw{0.93f, 0.80f, 0.45f, 1};
constexpr Color WoodEnd{0.90f, 0.74f, 0.48f, 1};
constexpr Color Trunk{0.45f, 0.30f, 0.18f, 1};
constexpr Color Stem{0.30f, 0.60f, 0.25f, 1};
constexpr Color FlowerHeart{1.0f, 0.86f, 0.25f, 1};

Paint Tinted(float shade = 1) {
    return Paint{Shade(White, shade), 1};
}
Paint Own(Color c) {
    return Paint{c, 0};
}

// A slab with a bevelled top: a square frustum whose corners sit on the cell's corners.
void Slab(MeshBuilder& b, float top, float bevel, const Paint& topPaint, const Paint& side) {
    const float half = Mid * std::sqrt(2.0f);
    b.Prism({Mid, 0, Mid}, half, half - bevel, top - 1.2f, top, 4, topPaint, side, 45);
    b.Prism({Mid, 0, Mid}, half, half, -4.5f, top - 1.2f, 4, side, side, 45);
}

// The lake around and under the board: lit plainly, since it fills most of the screen and its water
// tiles above it shine for it.
MeshData Floor() {
    MeshBuilder b;
    b.Sheet(0, 0, 16, 16, 0, 2, Tinted());
    return b.Build(MeshSurface::Solid, false);
}

MeshData Water() {
    MeshBuilder b;
    b.Sheet(-0.5f, -0.5f, Size + 0.5f, Size + 0.5f, -1.0f, 4, Tinted(1.15f));
    return b.Build(MeshSurface::Water, false);
}

// Laid out from the corner like the other tiles, then moved so that its centre is the origin.
MeshData Grass() {
    MeshBuilder b;
    b.Box({0, -1.2f, 0}, {Size, 0, Size}, Tinted(), Tinted(0.82f));
    b.Box({0.3f, -4.5f, 0.3f}, {Size - 0.3f, -1.2f, Size - 0.3f}, Own(Dirt), Own(DarkDirt));
    // Tufts near the edges, clear of the middle where the bird stands.
    const Vec2 tufts[] = {{2.2f, 2.4f}, {12.6f, 3.1f}, {3.0f, 12.5f}, {12.2f, 12.8f},
                          {7.4f, 1.8f}, {1.8f, 7.9f},  {13.3f, 8.2f}};
    int i = 0;
    for (const Vec2& t : tufts) {
        const float h = 1.3f + 0.35f * static_cast<float>(i % 3);
        b.Cone({t.x, 0, t.y}, 0.75f, {t.x + 0.2f, h, t.y - 0.1f}, 4, Tinted(i % 2 == 0 ? 1.12f : 0.9f),
               15.0f * static_cast<float>(i));
        b.Cone({t.x + 0.7f, 0, t.y + 0.4f}, 0.55f, {t.x + 0.9f, h * 0.8f, t.y + 0.6f}, 4, Tinted(1.05f), 40);
        ++i;
    }
    MeshData mesh = b.Build();
    for (MeshVertex& v : mesh.vertices) v.position = v.position - Vec3{Mid, 0, Mid};
    return mesh;
}

MeshData Seed() {
    MeshBuilder b;
    b.Ellipsoid({0, 1.5f, 0}, {1.1f, 1.5f, 1.1f}, 4, 6, Solid(White));
    b.Cone({0, 2.7f, 0}, 0.35f, {0.8f, 4.0f, 0.2f}, 4, Own(Stem));
    return b.Build();
}

MeshData Rock() {
    MeshBuilder b;
    Slab(b, 0.6f, 1.4f, Tinted(1.05f), Tinted(0.78f));
    b.Ellipsoid({2.4f, 0.7f, 12.4f}, {1.3f, 0.8f, 1.1f}, 3, 5, Solid(Shade(White, 0.9f)), 0.15f, 3);
    b.Ellipsoid({12.6f, 0.6f, 2.8f}, {0.9f, 0.6f, 0.8f}, 3, 5, Solid(Shade(White, 0.95f)), 0.15f, 7);
    return b.Build();
}

MeshData Start() {
    MeshBuilder b;
    Slab(b, 0.2f, 1.0f, Tinted(1.05f), Tinted(0.8f));
    // A ring of pale stones marks where every try begins.
    for (int i = 0; i < 8; ++i) {
        const float a = 2.0f * Pi * static_cast<float>(i) / 8.0f;
        b.Ellipsoid({Mid + 5.3f * std::sin(a), 0.35f, Mid + 5.3f * std::cos(a)}, {0.8f, 0.45f, 0.8f}, 3, 5,
                    Solid(Pebble, 0), 0.1f, static_cast<unsigned>(i + 11));
    }
    return b.Build();
}

MeshData Nest() {
    MeshBuilder b;
    Slab(b, 0.0f, 1.0f, Own({0.42f, 0.70f, 0.32f, 1}), Own(DarkDirt));
    b.Ring({Mid, 0.05f, Mid}, 0, 4.6f, 12, Own(Straw));
    b.Torus({Mid, 1.1f, Mid}, 4.8f, 1.5f, 12, 5, Tinted());
    // Twigs across the rim.
    for (int i = 0; i < 6; ++i) {
        const float a = 2.0f * Pi * static_cast<float>(i) / 6.0f + 0.3f;
        const Vec3 c{Mid + 5.0f * std::sin(a), 2.1f, Mid + 5.0f * std::cos(a)};
        b.Box({c.x - 0.9f, c.y - 0.25f, c.z - 0.25f}, {c.x + 0.9f, c.y + 0.25f, c.z + 0.25f}, Tinted(0.75f),
              Tinted(0.7f));
    }
    return b.Build();
}

MeshData Glow() {
    MeshBuilder b;
    b.Ring({0, 0.35f, 0}, 5.9f, 7.4f, 20, Tinted());
    b.Ring({0, 3.6f, 0}, 6.6f, 7.0f, 20, Paint{{1, 1, 1, 0.5f}, 1});
    return b.Build(MeshSurface::Glow, false);
}

MeshData Pad() {
    MeshBuilder b;
    // A lily pad with its notch, floating on the water.
    const int sides = 16;
    const Vec3 c{Mid, -0.55f, Mid};
    const float r = 6.9f;
    for (int i = 1; i < sides; ++i) {
        const float a0 = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2.0f * Pi * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vec3 p0{c.x + r * std::sin(a0), c.y, c.z + r * std::cos(a0)};
        const Vec3 p1{c.x + r * std::sin(a1), c.y, c.z + r * std::cos(a1)};
        const Vec3 q0{p0.x, c.y - 0.7f, p0.z}, q1{p1.x, c.y - 0.7f, p1.z};
        b.Triangle(c, p0, p1, {c.x, c.y - 1, c.z}, Tinted(i % 2 == 0 ? 1.0f : 0.94f));
        b.Quad(p0, p1, q1, q0, {c.x, c.y - 0.35f, c.z}, Tinted(0.7f));
    }
    // Veins, and a small white flower.
    for (int i = 2; i < sides; i += 3) {
        const float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(sides);
        const Vec3 tip{c.x + (r - 1) * std::sin(a), c.y + 0.02f, c.z + (r - 1) * std::cos(a)};
        b.Triangle({c.x - 0.2f, c.y + 0.02f, c.z}, {c.x + 0.2f, c.y + 0.02f, c.z}, tip, {c.x, c.y - 1, c.z},
                   Tinted(0.8f));
    }
    b.Cone({c.x + 3.6f, c.y, c.z - 2.4f}, 1.2f, {c.x + 3.6f, c.y + 1.6f, c.z - 2.4f}, 5, Own({1, 0.95f, 0.97f, 1}));
    b.Ellipsoid({c.x + 3.6f, c.y + 1.2f, c.z - 2.4f}, {0.4f, 0.4f, 0.4f}, 3, 4, Solid(FlowerHeart, 0));
    return b.Build();
}

// One height unit of a standing log: the trunk's node is scaled by the log's height in y, so a log of
// height h stands 16 h tall and, felled, reaches over h cells.
MeshData LogTrunk() {
    MeshBuilder b;
    b.Prism({0, 0, 0}, 2.7f, 2.5f, 0, 16, 8, Own(WoodEnd), Tinted(), 22.5f);
    // Bark ridges.
    for (int i = 0; i < 4; ++i) {
        const float a = (22.5f + 90.0f * static_cast<float>(i)) * DegToRad;
        const Vec3 c{2.6f * std::sin(a), 0, 2.6f * std::cos(a)};
        b.Box({c.x - 0.35f, 1.5f + 2.0f * static_cast<float>(i), c.z - 0.35f},
              {c.x + 0.35f, 12.5f - static_cast<float>(i), c.z + 0.35f}, Tinted(0.75f), Tinted(0.72f));
    }
    return b.Build();
}

MeshData Tree() {
    MeshBuilder b;
    b.Prism({0, 0, 0}, 1.3f, 1.0f, 0.5f, 5.0f, 6, Own(Trunk), Own(Trunk));
    b.Cone({0, 4.0f, 0}, 6.2f, {0, 10.5f, 0}, 7, Tinted(0.92f));
    b.Cone({0, 7.6f, 0}, 4.9f, {0, 13.5f, 0}, 7, Tinted(1.0f), 25);
    b.Cone({0, 10.8f, 0}, 3.5f, {0, 16.5f, 0}, 7, Tinted(1.1f), 50);
    return b.Build();
}

MeshData Flowers() {
    MeshBuilder b;
    const Vec3 spots[] = {{-3.5f, 0, -2.0f}, {2.8f, 0, -3.4f}, {0.4f, 0, 2.9f}, {-2.2f, 0, 3.6f}, {4.0f, 0, 1.8f}};
    int i = 0;
    for (const Vec3& s : spots) {
        const float h = 2.0f + 0.6f * static_cast<float>(i % 3);
        b.Prism({s.x, 0, s.z}, 0.2f, 0.2f, 0.5f, h, 4, Own(Stem), Own(Stem));
        b.Cone({s.x + 0.6f, 0.6f, s.z}, 0.5f, {s.x + 1.3f, 1.6f, s.z + 0.2f}, 3, Own(Stem));
        for (int p = 0; p < 5; ++p) {
            const float a = 2.0f * Pi * static_cast<float>(p) / 5.0f + static_cast<float>(i);
            const Vec3 pc{s.x + 0.8f * std::sin(a), h + 0.1f, s.z + 0.8f * std::cos(a)};
            b.Ellipsoid(pc, {0.65f, 0.25f, 0.65f}, 2, 5, Solid(White));
        }
        b.Ellipsoid({s.x, h + 0.3f, s.z}, {0.45f, 0.35f, 0.45f}, 3, 5, Solid(FlowerHeart, 0));
        ++i;
    }
    return b.Build();
}

}  // namespace

void AddBoardMeshes(LookLibrary& library) {
    library.meshes["floor"] = Floor();
    library.meshes["water"] = Water();
    library.meshes["grass"] = Grass();
    library.meshes["seed"] = Seed();
    library.meshes["rock"] = Rock();
    library.meshes["start"] = Start();
    library.meshes["nest"] = Nest();
    library.meshes["glow"] = Glow();
    library.meshes["pad"] = Pad();
    library.meshes["log"] = LogTrunk();
    library.meshes["tree"] = Tree();
    library.meshes["flowers"] = Flowers();
}

}  // namespace nb::look
