// The bird: a round body that takes the feathers' colour, an orange beak and feet, dark eyes, wings
// and a tail; it faces +z. Its halo floats over the head. The carried egg rides on its back.
#include <cmath>

#include "scene/LookShapes.h"
#include "scene/Looks.h"

namespace nb::look {
namespace {

constexpr Color Beak{1.0f, 0.55f, 0.12f, 1};
constexpr Color Eye{0.10f, 0.10f, 0.14f, 1};
constexpr Color Cheek{1.0f, 0.62f, 0.62f, 1};

Paint Tinted(float shade = 1) {
    return Paint{Shade(White, shade), 1};
}
Paint Own(Color c) {
    return Paint{c, 0};
}

MeshData Bird() {
    MeshBuilder b;
    // Body and head.
    b.Ellipsoid({0, 3.4f, -0.3f}, {3.3f, 3.0f, 3.7f}, 5, 8, [](Vec3, Vec3 n) {
        // A paler breast.
        return Paint{Shade(White, n.z > 0.4f && n.y < 0.4f ? 1.08f : (n.y < -0.3f ? 0.85f : 1.0f)), 1};
    });
    b.Ellipsoid({0, 6.6f, 2.1f}, {2.3f, 2.2f, 2.3f}, 4, 8, Solid(White));
    // Crest feathers.
    b.Cone({0, 8.4f, 1.6f}, 0.6f, {0, 10.0f, 0.6f}, 4, Tinted(0.9f));
    b.Cone({0.5f, 8.3f, 2.1f}, 0.5f, {0.9f, 9.5f, 1.5f}, 4, Tinted(0.9f));
    // Beak, eyes and cheeks.
    b.Cone({0, 6.3f, 4.0f}, 0.9f, {0, 6.0f, 6.3f}, 5, Own(Beak), 36);
    for (const float side : {-1.0f, 1.0f}) {
        b.Ellipsoid({side * 1.55f, 7.0f, 3.55f}, {0.45f, 0.55f, 0.35f}, 3, 5, Solid(Eye, 0));
        b.Ellipsoid({side * 1.72f, 7.22f, 3.72f}, {0.14f, 0.14f, 0.1f}, 2, 4, Solid(White, 0));
        b.Ellipsoid({side * 1.9f, 6.0f, 3.1f}, {0.45f, 0.3f, 0.3f}, 2, 5, Solid(Cheek, 0));
        // Wings folded at the sides.
        b.Ellipsoid({side * 3.2f, 3.6f, -0.6f}, {0.8f, 1.9f, 2.7f}, 3, 6, Solid(Shade(White, 0.82f)));
        // Feet.
        b.Box({side * 1.3f - 0.5f, 0, 0.2f}, {side * 1.3f + 0.5f, 0.35f, 1.9f}, Own(Beak), Own(Shade(Beak, 0.85f)));
        b.Prism({side * 1.3f, 0, 0.6f}, 0.25f, 0.25f, 0.3f, 1.0f, 4, Own(Beak), Own(Beak));
    }
    // Tail.
    b.Cone({0, 3.9f, -3.4f}, 1.4f, {0, 5.2f, -6.4f}, 4, Tinted(0.88f), 45);
    return b.Build();
}

MeshData Halo() {
    MeshBuilder b;
    b.Torus({0, -1.8f, 0.8f}, 2.3f, 0.38f, 16, 5, Tinted());
    return b.Build(MeshSurface::Glow, false);
}

}  // namespace

void AddBirdMeshes(LookLibrary& library) {
    library.meshes["bird"] = Bird();
    library.meshes["halo"] = Halo();
}

}  // namespace nb::look
