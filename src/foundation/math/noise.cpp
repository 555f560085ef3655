/*
 * Blends pseudo-random values at the eight corners of the unit cell around a point, nested by
 * axis: x outside, then y, then z. Turbulence adds up five such samples at doubling scales. The
 * table is computed at compile time, so there is no order of calls to keep.
 */
#include "foundation/math/noise.h"

#include "foundation/math/numeric.h"

#include <algorithm>

namespace {

/// A linear congruential generator with a fixed seed: every stored turbulence pattern depends on these very values.
constexpr std::array<int, 256> noise_init() {
    std::array<int, 256> table{};
    std::uint32_t state = 27;
    for (int& entry : table) {
        // Unsigned arithmetic wraps by definition; the first state is 8309362, which makes the
        // first entry 126.
        state = state * 214013 + 2531011;
        entry = static_cast<int>(state >> 16 & 0x7FFF);
    }
    return table;
}

constexpr auto NOISE_TABLE = noise_init();

int lattice(int index) {
    // The mask also wraps negative indices into the table: -1 reads entry 255.
    return NOISE_TABLE[index & 255];
}

struct Cell {
    int low;
    double weight; ///< Of the corner at low + 1.
};

Cell cell_of(double coordinate) {
    constexpr double farthest = INT_MAX - 2;
    // In this order, not-a-number also ends within the range.
    coordinate = std::min(std::max(-farthest, coordinate), farthest);
    // Rounds down, so -1.25 gives low -2 and fraction 0.75. A negative whole number gets fraction
    // 1 in the cell below, which yields the same corner.
    const int low = static_cast<int>(coordinate) - (coordinate < 0);
    const double fraction = coordinate - low;
    return {low, fraction * fraction * (3 - 2 * fraction)};
}

template <class Corner>
double across(Cell cell, Corner corner) {
    const double low = corner(cell.low), high = corner(cell.low + 1);
    return low + (high - low) * cell.weight;
}

} // namespace

double noise_3d(double x, double y, double z) {
    const Cell along_y = cell_of(y), along_z = cell_of(z);
    return across(cell_of(x), [&](int a) {
        return across(along_y, [&](int b) {
            const int column = lattice(lattice(a) >> 7 ^ b) >> 3;
            return across(along_z, [&](int c) { return lattice(column ^ c) ^ a ^ b ^ c; });
        });
    });
}

double noise_turbulence(double x, double y, double z) {
    // Without the shift, whole coordinates would fall on lattice corners at all five scales.
    constexpr double off_lattice = 0.7071067811865476;
    const Vec3 point{x + off_lattice, y + off_lattice, z + off_lattice};
    double sum = 0;
    for (const double scale : {1, 2, 4, 8, 16})
        sum += std::abs((noise_3d(point.x * scale, point.y * scale, point.z * scale) - 0.5) * 2) * (1 / scale);
    return sum * (1.0 / 32767);
}
