// Low-poly shape building: every face is flat, its normal is computed from its corners and turned
// away from the shape's centre, so that no shape depends on its corners' order.
#include "scene/LookShapes.h"

#include <cmath>
#include <cstdint>

namespace nb::look {
namespace {

// Swapping the two arguments flips the result's sign. Triangle relies on this when it swaps two
// corners and negates the normal to match.
Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// A vector too short to divide by falls back to straight up, so a face centre lying on a shape's
// centre still gives the painter a usable direction.
Vec3 Normalised(Vec3 v) {
    const float len = Length(v);
    return len > 1e-6f ? v * (1.0f / len) : Vec3{0, 1, 0};
}

// A small repeatable hash for the stones' jitter.
float Hash01(unsigned seed, int a, int b) {
    // Unsigned arithmetic wraps round, so the same seed and indices give the same value on every
    // call. Faces that share a corner compute it separately and need that to meet without gaps.
    uint32_t h = seed * 747796405u + static_cast<uint32_t>(a) * 2891336453u + static_cast<uint32_t>(b) * 1181783497u;
    h ^= h >> 16;
    h *= 2246822519u;
    h ^= h >> 13;
    // The low 16 bits divided by 65535 give 0 to 1, both ends included.
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Angles run clockwise from +y: 0 degrees is the top and 90 degrees is {centre.x + radius,
// centre.y}.
Vec2 OnCircle(Vec2 centre, float radius, float degreesFromTop) {
    const float a = degreesFromTop * DegToRad;
    return {centre.x + radius * std::sin(a), centre.y + radius * std::cos(a)};
}

}  // namespace

// The colour and tint are captured by value, so the painter stays usable after the arguments are
// gone.
Painter Solid(Color color, float tint) {
    return [color, tint](Vec3, Vec3) { return Paint{color, tint}; };
}

// Alpha is kept and nothing is clamped, so a factor above 1 can push a channel past 1: 0.9 shaded
// by 1.2 gives 1.08.
Color Shade(Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside, const Paint& paint) {
    Vec3 n = Cross(b - a, c - a);
    if (Length(n) < 1e-9f) return;  // a degenerate face draws nothing
    const Vec3 centre = (a + b + c) * (1.0f / 3.0f);
    // `inside` can be any point behind the face. For corners {0,0,0}, {1,0,0}, {0,0,1} the normal
    // starts as {0,-1,0}; with `inside` at {0,-1,0} the dot product is -1, so two corners swap and
    // the normal becomes {0,1,0}. Swapping keeps the winding in step with the normal.
    if (Dot(n, centre - inside) < 0) {
        std::swap(b, c);
        n = n * -1.0f;
    }
    n = Normalised(n);
    // Corners are not shared between faces. Each face stores its own three with one normal, which
    // keeps the shading flat.
    for (const Vec3& p : {a, b, c}) vertices.push_back(MeshVertex{p, n, paint.color, paint.tint});
}

// The corners must follow the outline, since the split runs along a to c; a crossed order would
// give two overlapping triangles. Each half orients itself against `inside`.
void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside, const Paint& paint) {
    Triangle(a, b, c, inside, paint);
    Triangle(a, c, d, inside, paint);
}

void MeshBuilder::Box(Vec3 mn, Vec3 mx, const Paint& top, const Paint& side) {
    const Vec3 in = (mn + mx) * 0.5f;
    const Vec3 p000{mn.x, mn.y, mn.z}, p100{mx.x, mn.y, mn.z}, p010{mn.x, mx.y, mn.z}, p110{mx.x, mx.y, mn.z};
    const Vec3 p001{mn.x, mn.y, mx.z}, p101{mx.x, mn.y, mx.z}, p011{mn.x, mx.y, mx.z}, p111{mx.x, mx.y, mx.z};
    // Only the face at mx.y takes the top paint; the underside is painted like the sides.
    Quad(p010, p110, p111, p011, in, top);
    Quad(p000, p100, p101, p001, in, side);
    Quad(p000, p100, p110, p010, in, side);
    Quad(p001, p101, p111, p011, in, side);
    Quad(p000, p001, p011, p010, in, side);
    Quad(p100, p101, p111, p110, in, side);
}

// The heights y0 and y1 are absolute and c.y is not used. r0 is the radius at y0 and r1 at y1,
// measured to the corners. Four sides with a turn of 45 give a box along the axes: a radius of
// 10.607 puts the corners 7.5 from the centre in x and z.
void MeshBuilder::Prism(Vec3 c, float r0, float r1, float y0, float y1, int sides, const Paint& top, const Paint& side,
                        float turn) {
    const Vec3 inside{c.x, (y0 + y1) * 0.5f, c.z};
    const Vec3 topCentre{c.x, y1, c.z};
    const Vec3 bottomCentre{c.x, y0, c.z};
    for (int i = 0; i < sides; ++i) {
        const float a0 = (turn + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * DegToRad;
        const float a1 = (turn + 360.0f * static_cast<float>(i + 1) / static_cast<float>(sides)) * DegToRad;
        const Vec3 b0{c.x + r0 * std::sin(a0), y0, c.z + r0 * std::cos(a0)};
        const Vec3 b1{c.x + r0 * std::sin(a1), y0, c.z + r0 * std::cos(a1)};
        const Vec3 t0{c.x + r1 * std::sin(a0), y1, c.z + r1 * std::cos(a0)};
        const Vec3 t1{c.x + r1 * std::sin(a1), y1, c.z + r1 * std::cos(a1)};
        Quad(b0, b1, t1, t0, inside, side);
        // With r1 at 0 the prism ends in a point: there is no cap to draw, and the half of each
        // side quad that has no area is dropped by Triangle.
        if (r1 > 0) Triangle(topCentre, t0, t1, inside, top);
        Triangle(bottomCentre, b1, b0, inside, side);
    }
}

void MeshBuilder::Cone(Vec3 base, float radius, Vec3 tip, int sides, const Paint& paint, float turn) {
    // The base stays level even when the tip leans. A point a quarter of the way to the tip lies
    // off the base plane and within the sides, so both the base and the sides turn outwards from
    // it.
    const Vec3 inside = base + (tip - base) * 0.25f;
    for (int i = 0; i < sides; ++i) {
        const float a0 = (turn + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * DegToRad;
        const float a1 = (turn + 360.0f * static_cast<float>(i + 1) / static_cast<float>(sides)) * DegToRad;
        const Vec3 b0{base.x + radius * std::sin(a0), base.y, base.z + radius * std::cos(a0)};
        const Vec3 b1{base.x + radius * std::sin(a1), base.y, base.z + radius * std::cos(a1)};
        Triangle(b0, b1, tip, inside, paint);
        Triangle(base, b1, b0, inside, Paint{Shade(paint.color, 0.8f), paint.tint});
    }
}

// Ring 0 is the top pole and the last ring the bottom one. Jitter moves a point along its line
// from the centre: 0.14 scales it by 0.86 to 1.14.
void MeshBuilder::Ellipsoid(Vec3 c, Vec3 radii, int rings, int segments, const Painter& paint, float jitter,
                            unsigned seed) {
    auto point = [&](int ring, int seg) {
        const float v = Pi * static_cast<float>(ring) / static_cast<float>(rings);
        // Every other ring is turned half a segment, which gives the faceted look.
        const float offset = (ring % 2 == 0) ? 0.0f : 0.5f;
        const float u = 2.0f * Pi * (static_cast<float>(seg) + offset) / static_cast<float>(segments);
        float k = 1;
        // The poles are left alone because each segment would hash its pole to another place and
        // tear the cap open. The wrapped segment index makes the last column meet the first.
        if (jitter > 0 && ring > 0 && ring < rings)
            k = 1.0f + jitter * (Hash01(seed, ring, seg % segments) * 2.0f - 1.0f);
        return Vec3{c.x + radii.x * k * std::sin(v) * std::sin(u), c.y + radii.y * k * std::cos(v),
                    c.z + radii.z * k * std::sin(v) * std::cos(u)};
    };
    for (int ring = 0; ring < rings; ++ring) {
        for (int seg = 0; seg < segments; ++seg) {
            const Vec3 a = point(ring, seg), b = point(ring, seg + 1);
            const Vec3 d = point(ring + 1, seg), e = point(ring + 1, seg + 1);
            auto face = [&](Vec3 p, Vec3 q, Vec3 r) {
                const Vec3 centre = (p + q + r) * (1.0f / 3.0f);
                // The painter gets the direction from the ellipsoid's centre to the face, not the
                // face's own normal. It is called ring by ring, then by segment, and Boulder's
                // painter counts those calls, so another loop order would change its shades.
                Triangle(p, q, r, c, paint(centre, Normalised(centre - c)));
            };
            // At the top pole a and b are the same point, so this triangle would have no area.
            if (ring > 0) face(a, b, e);
            if (ring < rings - 1)
                face(a, e, d);
            else if (ring == rings - 1)
                face(a, b, d);
        }
    }
}

void MeshBuilder::Ring(Vec3 c, float inner, float outer, int segments, const Paint& paint) {
    // A point under the level ring makes its faces look up.
    const Vec3 below{c.x, c.y - 1, c.z};
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2.0f * Pi * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vec3 o0{c.x + outer * std::sin(a0), c.y, c.z + outer * std::cos(a0)};
        const Vec3 o1{c.x + outer * std::sin(a1), c.y, c.z + outer * std::cos(a1)};
        // Without a hole the ring becomes a filled disc, one triangle per segment instead of two.
        // Nest uses this for its straw floor.
        if (inner <= 0) {
            Triangle(c, o0, o1, below, paint);
        } else {
            const Vec3 i0{c.x + inner * std::sin(a0), c.y, c.z + inner * std::cos(a0)};
            const Vec3 i1{c.x + inner * std::sin(a1), c.y, c.z + inner * std::cos(a1)};
            Quad(i0, o0, o1, i1, below, paint);
        }
    }
}

void MeshBuilder::Sheet(float x0, float z0, float x1, float z1, float y, int divisions, const Paint& paint) {
    // Fewer than one division would divide by zero or draw nothing, so it counts as one.
    const int n = divisions < 1 ? 1 : divisions;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // Neighbouring cells work out their common edge from the same index, so they meet
            // exactly. Water's sheet runs from -0.5 to 15.5 in 4 divisions, which makes cells 4
            // units wide.
            const float xa = x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(n);
            const float xb = x0 + (x1 - x0) * static_cast<float>(i + 1) / static_cast<float>(n);
            const float za = z0 + (z1 - z0) * static_cast<float>(j) / static_cast<float>(n);
            const float zb = z0 + (z1 - z0) * static_cast<float>(j + 1) / static_cast<float>(n);
            const Vec3 below{(xa + xb) * 0.5f, y - 1, (za + zb) * 0.5f};
            Quad({xa, y, za}, {xb, y, za}, {xb, y, zb}, {xa, y, zb}, below, paint);
        }
    }
}

// The torus lies flat, with `radius` measured to the middle of the tube. Nest's 4.8 and 1.5 reach
// from 3.3 to 6.3.
void MeshBuilder::Torus(Vec3 c, float radius, float tube, int segments, int tubeSides, const Paint& paint) {
    auto point = [&](int s, int t) {
        const float u = 2.0f * Pi * static_cast<float>(s) / static_cast<float>(segments);
        const float v = 2.0f * Pi * static_cast<float>(t) / static_cast<float>(tubeSides);
        const float r = radius + tube * std::cos(v);
        return Vec3{c.x + r * std::sin(u), c.y + tube * std::sin(v), c.z + r * std::cos(u)};
    };
    for (int s = 0; s < segments; ++s) {
        const float u = 2.0f * Pi * (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
        // Faces turn away from the middle of their own piece of tube. Measured from the torus's
        // centre, those round the hole would point into the tube.
        const Vec3 tubeCentre{c.x + radius * std::sin(u), c.y, c.z + radius * std::cos(u)};
        for (int t = 0; t < tubeSides; ++t) {
            Quad(point(s, t), point(s + 1, t), point(s + 1, t + 1), point(s, t + 1), tubeCentre, paint);
        }
    }
}

// The vertices are copied, so the builder can take more shapes and be built again.
MeshData MeshBuilder::Build(MeshSurface surface, bool castsShadow) const {
    return MeshData{vertices, surface, castsShadow};
}

// Unlike the mesh version, this keeps the corners as given and drops nothing. With y up, Rect
// comes out counterclockwise and Ellipse clockwise.
void SpriteBuilder::Triangle(Vec2 a, Vec2 b, Vec2 c, Color color, float tint) {
    for (const Vec2& p : {a, b, c}) vertices.push_back(SpriteVertex{p, color, tint});
}

void SpriteBuilder::Rect(Vec2 mn, Vec2 mx, Color color, float tint) {
    Triangle(mn, {mx.x, mn.y}, mx, color, tint);
    Triangle(mn, mx, {mn.x, mx.y}, color, tint);
}

// The sweep starts at startDeg and runs clockwise from the top; a negative sweep runs the other
// way. A start of 90 and a sweep of 180 in two segments cover 90 to 180, then 180 to 270.
void SpriteBuilder::Disc(Vec2 c, float outer, float inner, Color color, float tint, int segments, float startDeg,
                         float sweepDeg) {
    for (int i = 0; i < segments; ++i) {
        const float a0 = startDeg + sweepDeg * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = startDeg + sweepDeg * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vec2 o0 = OnCircle(c, outer, a0), o1 = OnCircle(c, outer, a1);
        if (inner <= 0) {
            Triangle(c, o0, o1, color, tint);
        } else {
            const Vec2 i0 = OnCircle(c, inner, a0), i1 = OnCircle(c, inner, a1);
            Triangle(i0, o0, o1, color, tint);
            Triangle(i0, o1, i1, color, tint);
        }
    }
}

// Separate radii let a shape stay round once the unit box is stretched: in the 540 by 96 logo, a
// 48 pixel disc has radii 0.089 and 0.5.
void SpriteBuilder::Ellipse(Vec2 c, Vec2 radii, Color color, float tint, int segments) {
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2.0f * Pi * static_cast<float>(i + 1) / static_cast<float>(segments);
        Triangle(c, {c.x + radii.x * std::sin(a0), c.y + radii.y * std::cos(a0)},
                 {c.x + radii.x * std::sin(a1), c.y + radii.y * std::cos(a1)}, color, tint);
    }
}

void SpriteBuilder::Line(Vec2 a, Vec2 b, float width, Color color, float tint) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len < 1e-6f) return;
    // This is the line's perpendicular at half the width. From {0,0} to {4,0} with width 2 it is
    // {0,1}, so the edges lie at y = 1 and y = -1. The ends are cut square at a and b.
    const Vec2 n{-dy / len * width * 0.5f, dx / len * width * 0.5f};
    const Vec2 a0{a.x + n.x, a.y + n.y}, a1{a.x - n.x, a.y - n.y}, b0{b.x + n.x, b.y + n.y}, b1{b.x - n.x, b.y - n.y};
    Triangle(a0, a1, b1, color, tint);
    Triangle(a0, b1, b0, color, tint);
}

void SpriteBuilder::Polygon(const std::vector<Vec2>& points, Color color, float tint) {
    // The triangles fan out from the first point, so the outline must be wholly visible from
    // there, as a convex one is. Writing i + 1 < size avoids subtracting from an unsigned zero;
    // fewer than three points draw nothing.
    for (size_t i = 1; i + 1 < points.size(); ++i) Triangle(points[0], points[i], points[i + 1], color, tint);
}

SpriteData SpriteBuilder::Build(Vec2 size, SpriteFill fill) const {
    SpriteData sprite;
    sprite.vertices = vertices;
    sprite.size = size;
    sprite.fill = fill;
    return sprite;
}

// The reference is to the builder's own list, so it must not outlive the builder, and adding
// shapes may move the elements.
const std::vector<SpriteVertex>& SpriteBuilder::Vertices() const {
    return vertices;
}

}  // namespace nb::look
