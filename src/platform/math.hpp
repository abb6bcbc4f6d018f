/*
 * Small value types for vectors, colours and rotations, with the arithmetic and interpolation that
 * go with them. The Lerp overloads for vectors and colours apply the scalar one to each component.
 * Quat::Euler multiplies three AngleAxis rotations, Rotate applies the result to a vector, and
 * ToEuler recovers angles in degrees. The rotation functions rely on unit quaternions and do not
 * normalize.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace tt {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Exact comparison; use NearlyEqual for computed Vec3 values.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
// `t` is not clamped, so values outside 0 to 1 extrapolate: Lerp(10, 20, 1.5) gives 25.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }
// The tolerance is absolute and inclusive, so it does not scale with the size of the values.
inline bool NearlyEqual(float a, float b, float eps = 1e-4f) { return std::fabs(a - b) <= eps; }
inline bool NearlyEqual(Vec3 a, Vec3 b, float eps = 1e-4f) {
    return NearlyEqual(a.x, b.x, eps) && NearlyEqual(a.y, b.y, eps) && NearlyEqual(a.z, b.z, eps);
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Maps 0 to 255 onto 0 to 1 without clamping: 51 becomes 0.2. Alpha defaults to opaque.
    static constexpr Color Rgb(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

constexpr Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Unit quaternion for transform rotations. Euler angles are in degrees and applied z, then x,
// then y, the convention of mobile game engines.
struct Quat {
    float w = 1, x = 0, y = 0, z = 0;

    // `axis` must have length 1, or the result is not a unit quaternion. The half angle is used
    // because Rotate multiplies by the quaternion on both sides.
    static Quat AngleAxis(float degrees, Vec3 axis) {
        float h = degrees * kDeg2Rad * 0.5f, s = std::sin(h);
        return {std::cos(h), axis.x * s, axis.y * s, axis.z * s};
    }
    static Quat Euler(Vec3 deg) {
        return AngleAxis(deg.y, {0, 1, 0}) * AngleAxis(deg.x, {1, 0, 0}) * AngleAxis(deg.z, {0, 0, 1});
    }
    // Order matters: in a * b, the rotation b is applied first.
    Quat operator*(const Quat& o) const {
        return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
    }
    // Flipping the signs gives the true inverse only at unit length.
    Quat Inverse() const { return {w, -x, -y, -z}; }
    // Computes q * p * inverse(q) with the vector as the x, y, z of p. A turn of 90 degrees about
    // z takes (1, 0, 0) to about (0, 1, 0).
    Vec3 Rotate(Vec3 v) const {
        Quat p{0, v.x, v.y, v.z};
        Quat r = (*this) * p * Inverse();
        return {r.x, r.y, r.z};
    }
    Vec3 ToEuler() const;
};

inline Vec3 Quat::ToEuler() const {
    // Inverse of Euler() above (y * x * z order); angles folded into [0, 360).
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey, ez;
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // Near x = 90 or -90 degrees the y and z turns share one axis and cannot be told apart.
        // All of the turn is given to y: Euler(90, 30, 10) reads back as about (90, 20, 0).
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    }
    auto fold = [](float rad) {
        // fmod keeps the sign, so -90 needs 360 added to become 270. Values that close to 360 are
        // set to 0, so a tiny negative angle does not read as a full turn.
        float d = std::fmod(rad * kRad2Deg, 360.0f);
        if (d < 0) d += 360.0f;
        if (d >= 359.9995f) d = 0;
        return d;
    };
    return {fold(ex), fold(ey), fold(ez)};
}

}  // namespace tt
