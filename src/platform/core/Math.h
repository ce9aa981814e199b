// Small vector, colour and rotation types for scene objects. Angles are degrees at the interface.
// Rotation follows the game's convention: yaw about +y, 0 faces +z, 90 faces +x.
#pragma once

#include <cmath>

namespace nb {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float DegToRad = Pi / 180.0f;
inline constexpr float RadToDeg = 180.0f / Pi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator*(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    constexpr bool operator==(const Vec3&) const = default;
};

inline float Length(Vec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The point a fraction t of the way from a to b; t is clamped to 0..1.
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
constexpr float Lerp(float a, float b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
}
constexpr float Clamp01(float t) {
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}

// An angle in degrees brought into [0, 360).
inline float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

// The angle between a and b at fraction t, going the shorter way around the circle (t clamped to 0..1).
inline float LerpAngle(float a, float b, float t) {
    float delta = Repeat360(b - a);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

constexpr Color Lerp(Color a, Color b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    // Euler angles in degrees, applied roll (z) first, then pitch (x), then yaw (y).
    static Quat FromEuler(Vec3 degrees) {
        const float hx = degrees.x * DegToRad * 0.5f, hy = degrees.y * DegToRad * 0.5f,
                    hz = degrees.z * DegToRad * 0.5f;
        const Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
        const Quat qy{0, std::sin(hy), 0, std::cos(hy)};
        const Quat qz{0, 0, std::sin(hz), std::cos(hz)};
        return qy * qx * qz;
    }

    // The Euler angles of this rotation in the same order, each in [0, 360).
    Vec3 ToEuler() const {
        const float sinPitch = 2.0f * (w * x - y * z);
        Vec3 e;
        if (std::fabs(sinPitch) >= 0.9999f) {
            e.x = std::copysign(90.0f, sinPitch);
            e.y = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * RadToDeg;
            e.z = 0;
        } else {
            e.x = std::asin(sinPitch) * RadToDeg;
            e.y = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * RadToDeg;
            e.z = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * RadToDeg;
        }
        return {Repeat360(e.x), Repeat360(e.y), Repeat360(e.z)};
    }

    constexpr Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }

    constexpr Vec3 Rotate(Vec3 v) const {
        // v' = q v q*, expanded.
        const Vec3 u{x, y, z};
        const float s = w;
        const float dotUV = u.x * v.x + u.y * v.y + u.z * v.z;
        const float dotUU = u.x * u.x + u.y * u.y + u.z * u.z;
        const Vec3 cross{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
        return u * (2.0f * dotUV) + v * (s * s - dotUU) + cross * (2.0f * s);
    }
};

}  // namespace nb
