// The low-poly shapes the looks are made of: triangles, boxes, prisms, cones, rough spheres and
// rings, each with flat faces whose normals point away from the shape's centre.
#pragma once

#include <functional>

#include "platform/core/MeshData.h"
#include "platform/core/SpriteData.h"

namespace nb::look {

// Paints one face of a shape: the face's centre and outward normal give its colour and tint.
struct Paint {
    Color color{1, 1, 1, 1};
    float tint = 1;
};
using Painter = std::function<Paint(Vec3 faceCentre, Vec3 normal)>;

// One paint for every face.
Painter Solid(Color color, float tint = 1);

class MeshBuilder {
public:
    // A triangle whose normal is turned to point away from `inside`.
    void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside, const Paint& paint);
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside, const Paint& paint);
    // An axis-aligned box; `top` paints the upper face, `side` the others.
    void Box(Vec3 min, Vec3 max, const Paint& top, const Paint& side);
    // An upright prism of `sides` faces about (centre.x, centre.z) from y0 to y1; the top may be
    // narrower than the bottom (a frustum). `turn` turns the corners, in degrees.
    void Prism(Vec3 centre, float bottomRadius, float topRadius, float y0, float y1, int sides, const Paint& top,
               const Paint& side, float turn = 0);
    // A cone from a base circle at `base` up to `tip`.
    void Cone(Vec3 base, float radius, Vec3 tip, int sides, const Paint& paint, float turn = 0);
    // A rough ellipsoid; `jitter` (0 to about 0.2) makes it a stone.
    void Ellipsoid(Vec3 centre, Vec3 radii, int rings, int segments, const Painter& paint, float jitter = 0,
                   unsigned seed = 1);
    // A flat ring (or disc when inner is 0) facing up, at height y.
    void Ring(Vec3 centre, float inner, float outer, int segments, const Paint& paint);
    // A flat grid of quads from (x0, z0) to (x1, z1) at height y, facing up.
    void Sheet(float x0, float z0, float x1, float z1, float y, int divisions, const Paint& paint);
    // A torus lying flat.
    void Torus(Vec3 centre, float radius, float tube, int segments, int tubeSides, const Paint& paint);

    MeshData Build(MeshSurface surface = MeshSurface::Solid, bool castsShadow = true) const;
    const std::vector<MeshVertex>& Vertices() const { return vertices; }

private:
    std::vector<MeshVertex> vertices;
};

class SpriteBuilder {
public:
    void Triangle(Vec2 a, Vec2 b, Vec2 c, Color color, float tint = 1);
    void Rect(Vec2 min, Vec2 max, Color color, float tint = 1);
    // A filled circle, or a ring when inner > 0; from `startDeg` over `sweepDeg`, clockwise from the top.
    void Disc(Vec2 centre, float outer, float inner, Color color, float tint = 1, int segments = 32, float startDeg = 0,
              float sweepDeg = 360);
    void Ellipse(Vec2 centre, Vec2 radii, Color color, float tint = 1, int segments = 28);
    // A thick line from a to b.
    void Line(Vec2 a, Vec2 b, float width, Color color, float tint = 1);
    void Polygon(const std::vector<Vec2>& points, Color color, float tint = 1);  // convex, in order

    SpriteData Build(Vec2 size, SpriteFill fill = SpriteFill::None) const;
    const std::vector<SpriteVertex>& Vertices() const;

private:
    std::vector<SpriteVertex> vertices;
};

Color Shade(Color c, float factor);
constexpr Color White{1, 1, 1, 1};

}  // namespace nb::look
