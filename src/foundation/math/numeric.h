// foundation/math/numeric.h: small numeric helpers of the shading code and the palettes.
//
// The approximations are part of how pictures look, so they are not to be swapped for exact library functions.
// Their tables need no initialisation.
#pragma once

#include "foundation/vec3.h"

#include <array>
#include <bit>
#include <climits>
#include <cstdint>

/// Truncates toward zero like a cast, but is defined for every value: saturates, and gives 0 for not-a-number.
constexpr int to_int(double value) {
    if (value > INT_MIN && value < INT_MAX) [[likely]]
        return static_cast<int>(value);
    return value > 0 ? INT_MAX : value < 0 ? INT_MIN : 0;
}

/// Slightly above the true value; stored angles were made with this one.
constexpr double radians_per_degree = 0.017453293;
/// A hair above 180 / pi, so that whole degrees survive being truncated.
constexpr double degrees_per_radian = 57.295779515;

struct SinCos {
    double sin, cos;
};

inline SinCos util_sincos(double radians) {
    return {std::sin(radians), std::cos(radians)};
}
/// From a table of whole degrees.
SinCos util_sincos_deg(int degrees);
inline double util_pow10(double exponent) {
    return std::pow(10.0, exponent);
}

/// Exact for whole exponents, which must not be negative, and a straight line between them: (2, 2.5) gives 6.
double util_fast_pow(double base, double exponent);

/// The leading mantissa bits of 1 / sqrt(x), for 128 steps of x over [0.5, 2).
extern const std::array<std::uint8_t, 128> inv_sqrt_seeds;

/// 1 / sqrt(x) to about eight digits, with x taken in single precision; 1 for zero.
inline double util_inv_sqrt(double value) {
    const auto x = static_cast<float>(value);
    if (x == 0)
        return 1;
    const auto bits = std::bit_cast<std::uint32_t>(x);
    const std::uint32_t exponent = (0x5F000000 - ((bits >> 23 & 0xFF) << 22)) & 0xFF800000;
    double y = std::bit_cast<float>(exponent | std::uint32_t{inv_sqrt_seeds[bits >> 17 & 0x7F]} << 15);
    y = y * (3 - x * y * y) * 0.5;
    return y * (3 - x * y * y) * 0.5;
}

/// As normalised(), to the precision of util_inv_sqrt.
inline Vec3 vec_normalize(Vec3 v) {
    return v * util_inv_sqrt(dot(v, v));
}

/// Component by component; zeros stay zero.
constexpr Vec3 vec_reciprocal(Vec3 v) {
    return {v.x != 0 ? 1 / v.x : 0, v.y != 0 ? 1 / v.y : 0, v.z != 0 ? 1 / v.z : 0};
}
