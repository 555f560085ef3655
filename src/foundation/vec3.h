// foundation/vec3.h: points and directions in space.
//
// Everything is inline and passed by value: these operations are the inner loop of the ray tracer.
#pragma once

#include <cmath>

struct Vec3 {
    double x = 0, y = 0, z = 0;

    /// The component along axis 0 (x), 1 (y) or 2 (z).
    constexpr double operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr double& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }

    friend constexpr bool operator==(const Vec3&, const Vec3&) = default;
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vec3 operator-(Vec3 v) {
    return {-v.x, -v.y, -v.z};
}
constexpr Vec3 operator*(Vec3 v, double factor) {
    return {v.x * factor, v.y * factor, v.z * factor};
}
constexpr Vec3 operator*(double factor, Vec3 v) {
    return v * factor;
}
constexpr Vec3 operator/(Vec3 v, double divisor) {
    return {v.x / divisor, v.y / divisor, v.z / divisor};
}
constexpr Vec3& operator+=(Vec3& a, Vec3 b) {
    return a = a + b;
}
constexpr Vec3& operator-=(Vec3& a, Vec3 b) {
    return a = a - b;
}
constexpr Vec3& operator*=(Vec3& v, double factor) {
    return v = v * factor;
}
constexpr Vec3& operator/=(Vec3& v, double divisor) {
    return v = v / divisor;
}

constexpr double dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(Vec3 v) {
    return std::sqrt(dot(v, v));
}

/// The unit vector along `v`; the zero vector stays zero.
inline Vec3 normalised(Vec3 v) {
    const double size = length(v);
    return size > 0 ? v / size : v;
}

/// Component by component: the corners of a bounding box.
constexpr Vec3 vec_min(Vec3 a, Vec3 b) {
    return {b.x < a.x ? b.x : a.x, b.y < a.y ? b.y : a.y, b.z < a.z ? b.z : a.z};
}
constexpr Vec3 vec_max(Vec3 a, Vec3 b) {
    return {b.x > a.x ? b.x : a.x, b.y > a.y ? b.y : a.y, b.z > a.z ? b.z : a.z};
}
