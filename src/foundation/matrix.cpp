#include "foundation/matrix.h"

#include "foundation/math/numeric.h"

namespace {

struct ViewAxes {
    Vec3 side, up, forward;
};

Matrix4 from_rows(Vec3 x, Vec3 y, Vec3 z) {
    return {{x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, 0, 0, 0, 1}};
}

Matrix4 from_columns(Vec3 x, Vec3 y, Vec3 z) {
    return from_rows({x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z});
}

/// Shorter than this, a cross product of unit vectors is rounding error and points nowhere in particular.
bool vanishes(Vec3 v) {
    return dot(v, v) < 1e-24;
}

ViewAxes view_axes(Vec3 eye, Vec3 target, Vec3 up) {
    const Vec3 forward = vec_normalize(target - eye);
    Vec3 side = cross(up, forward);
    if (vanishes(side)) {
        // Up lies along the line of sight. Looking straight down then keeps y as the side axis.
        const Vec3 guess{-forward.y, -forward.z, -forward.x};
        side = cross(cross(forward, guess), forward);
    }
    if (vanishes(side))
        side = cross({0, 0, 1}, forward);
    side = vec_normalize(side);
    return {side, cross(forward, side), forward};
}

Vec3 view_stretch(double aspect, double depth) {
    return aspect >= 1 ? Vec3{1, aspect, depth} : Vec3{aspect > 0 ? 1 / aspect : 1, 1, depth};
}

Matrix4 roll_by(double angle) {
    const auto [sin, cos] = util_sincos(angle);
    return from_rows({cos, sin, 0}, {-sin, cos, 0}, {0, 0, 1});
}

} // namespace

Matrix4 matrix_translation(Vec3 offset) {
    return {{1, 0, 0, offset.x, 0, 1, 0, offset.y, 0, 0, 1, offset.z, 0, 0, 0, 1}};
}

Matrix4 matrix_scaling(Vec3 factors) {
    return from_rows({factors.x, 0, 0}, {0, factors.y, 0}, {0, 0, factors.z});
}

Matrix4 matrix_rotation(Vec3 axis, double angle) {
    const auto [x, y, z] = axis;
    const auto [sin, cos] = util_sincos(angle);
    const double xy = x * y * (1 - cos), xz = x * z * (1 - cos), yz = y * z * (1 - cos);
    return from_rows({x * x + cos * (1 - x * x), xy + z * sin, xz - y * sin},
                     {xy - z * sin, y * y + cos * (1 - y * y), yz + x * sin},
                     {xz + y * sin, yz - x * sin, z * z + cos * (1 - z * z)});
}

Matrix4 matrix_multiply(const Matrix4& a, const Matrix4& b) {
    Matrix4 product;
    for (int row = 0; row < 16; row += 4)
        for (int column = 0; column < 4; ++column)
            product[row + column] = a[row] * b[column] + a[row + 1] * b[4 + column] + a[row + 2] * b[8 + column] +
                                    a[row + 3] * b[12 + column];
    return product;
}

Matrix4 matrix_look_at(Vec3 eye, Vec3 target, Vec3 up, double roll, double aspect, double depth) {
    const ViewAxes axes = view_axes(eye, target, up);
    const Matrix4 placed = from_rows(axes.side, axes.up, axes.forward) * matrix_translation(-eye);
    return matrix_scaling(view_stretch(aspect, depth)) * (roll_by(roll) * placed);
}

Matrix4 matrix_look_at_inverse(Vec3 eye, Vec3 target, Vec3 up, double roll, double aspect, double depth) {
    const ViewAxes axes = view_axes(eye, target, up);
    return matrix_translation(eye) * from_columns(axes.side, axes.up, axes.forward) * roll_by(-roll) *
           matrix_scaling(vec_reciprocal(view_stretch(aspect, depth)));
}
