// foundation/matrix.h: the transforms of the camera, of texture placement and of imported blocks.
//
// Points are column vectors on the right of the matrix, so `a * b` applies b first. The last row is always 0 0 0 1.
#pragma once

#include "foundation/vec3.h"

/// Row-major, with the translation in elements 3, 7 and 11. Starts as the identity.
struct Matrix4 {
    double elements[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr double operator[](int index) const { return elements[index]; }
    constexpr double& operator[](int index) { return elements[index]; }

    friend constexpr bool operator==(const Matrix4&, const Matrix4&) = default;
};

Matrix4 matrix_translation(Vec3 offset);
Matrix4 matrix_scaling(Vec3 factors);
/// About a unit axis, in radians, CLOCKWISE when the axis points at the viewer: a quarter turn about z takes x to -y.
Matrix4 matrix_rotation(Vec3 axis, double angle);

Matrix4 matrix_multiply(const Matrix4& a, const Matrix4& b);
inline Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    return matrix_multiply(a, b);
}
/// Adds a step after those that the matrix already has.
inline void matrix_rotate(Vec3 axis, double angle, Matrix4& matrix) {
    matrix = matrix_rotation(axis, angle) * matrix;
}

/// World to view: x along up × forward, y up, z away from the eye and multiplied by `depth`. An aspect above 1
/// stretches y by it, one below 1 stretches x by its inverse. The roll is in radians.
Matrix4 matrix_look_at(Vec3 eye, Vec3 target, Vec3 up, double roll, double aspect, double depth);
/// View to world, for the same arguments.
Matrix4 matrix_look_at_inverse(Vec3 eye, Vec3 target, Vec3 up, double roll, double aspect, double depth);

/// Without the translation.
constexpr Vec3 matrix_apply_vector(const Matrix4& m, Vec3 v) {
    return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[4] * v.x + m[5] * v.y + m[6] * v.z,
            m[8] * v.x + m[9] * v.y + m[10] * v.z};
}

constexpr Vec3 matrix_apply_point(const Matrix4& m, Vec3 point) {
    return matrix_apply_vector(m, point) + Vec3{m[3], m[7], m[11]};
}
