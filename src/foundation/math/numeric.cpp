/*
 * Builds the seed table for util_inv_sqrt at compile time and the sine table on first use, and
 * raises to powers by repeated multiplication. Changing the rounding of a table or the order of
 * the products changes results.
 */
#include "foundation/math/numeric.h"

#include <algorithm>
#include <cstdlib>

namespace {

/// Newton's method, for values near 1: std::sqrt is not available to the compiler.
constexpr double constant_sqrt(double value) {
    double root = 1;
    for (int step = 0; step < 8; ++step)
        root = (root + value / root) / 2;
    return root;
}

constexpr std::array<std::uint8_t, 128> util_inv_sqrt_init() {
    std::array<std::uint8_t, 128> seeds{};
    for (std::uint32_t index = 0; index < seeds.size(); ++index) {
        // The index supplies the lowest exponent bit and six mantissa bits, as util_inv_sqrt
        // extracts them: 0 stands for 0.5 and 64 for 1.
        const auto value = std::bit_cast<float>((index | 0x1F80) << 17);
        const auto bits = std::bit_cast<std::uint32_t>(static_cast<float>(1 / constant_sqrt(value)));
        // The cast drops sign and exponent and keeps the eight leading mantissa bits; index 0
        // gives 106.
        seeds[index] = static_cast<std::uint8_t>((bits + 0x2000) >> 15);
    }
    seeds[64] = 255; // Exactly 1 has the next exponent; this is the nearest seed below it.
    return seeds;
}

/// The whole degrees of the first quadrant.
std::array<SinCos, 91> util_trig_init() {
    std::array<SinCos, 91> table;
    for (int degree = 0; degree <= 90; ++degree)
        table[degree] = util_sincos(degree * radians_per_degree);
    return table;
}

double whole_power(double base, int exponent) {
    constexpr int in_fours_from = 12, too_long_from = 4096;
    // Bounds the loops below, since a saturated exponent can be as large as INT_MAX.
    if (exponent >= too_long_from)
        return std::pow(base, exponent);
    double result = 1;
    if (exponent >= in_fours_from)
        for (const double fourth = base * base * base * base; exponent >= 4; exponent -= 4)
            result *= fourth;
    for (; exponent > 0; --exponent)
        result *= base;
    return result;
}

} // namespace

constinit const std::array<std::uint8_t, 128> inv_sqrt_seeds = util_inv_sqrt_init();

SinCos util_sincos_deg(int degrees) {
    static const auto quadrant = util_trig_init();
    // Gives 1 to 360, and 0 only for 0. Widening first keeps the magnitude of INT_MIN
    // representable.
    const auto in_turn = (std::llabs(degrees) - 1) % 360 + 1;
    const bool first_half = in_turn <= 180;
    const auto in_half = first_half ? in_turn : in_turn - 180;
    const bool rising = in_half <= 90;
    const auto [sin, cos] = quadrant[rising ? in_half : 180 - in_half];
    // For 210, in_half is 30 in the second half, so both signs turn negative: about -0.5 and
    // -0.866.
    return {(degrees < 0) == first_half ? -sin : sin, first_half == rising ? cos : -cos};
}

double util_fast_pow(double base, double exponent) {
    const int whole = to_int(exponent);
    const double result = whole_power(base, whole);
    // Beyond the range of int, `whole` saturates and the remainder could be huge, hence the cap.
    const double fraction = std::min(exponent - whole, 1.0);
    return fraction == 0 ? result : result * (base * fraction + 1 - fraction);
}
