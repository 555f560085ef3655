/*
 * Computes how far a point belongs to the second of two materials, and mixes their shading terms
 * by that weight. `checker_weight` picks a box, sphere or cylinder pattern; each gives 0 or 1 with
 * hard borders, or a value read from the ramps when smoothed. Spheres and cylinders measure from
 * the centre of a repeated cell, whereas boxes count periods along each axis. `checker_blend` then
 * takes the weight, where 0 gives the first block and 1 the second.
 */
#include "render/shade/checker.h"

#include "render/shade/colour_math.h"

namespace {

/// The point along the checker's three axes, from its origin.
Vec3 along_axes(const CheckerParameters& checker, const Vec3& point) {
    const Vec3 offset = point - checker.origin;
    return {dot(checker.axis1, offset), dot(checker.axis2, offset), dot(checker.axis3, offset)};
}

/// From the centre of the cell that the point is in.
Vec3 from_cell_centre(const CheckerParameters& checker, const Vec3& point) {
    Vec3 in_cell = along_axes(checker, point);
    for (int axis = 0; axis < 3; ++axis) {
        // A size of 0 would make `std::fmod` return no number, so that axis does not repeat.
        if (checker.size[axis] != 0)
            in_cell[axis] = std::fmod(in_cell[axis], checker.size[axis]);
        // `std::fmod` keeps the sign of its input, so negative points are shifted up a cell: at
        // size 4, -1 becomes 3. A point at -4 gives minus zero and becomes 4, the opposite border.
        if (std::signbit(in_cell[axis]))
            in_cell[axis] += checker.size[axis];
    }
    return in_cell - checker.half;
}

/// The ramp of an axis at `fraction` of the part that its threshold uses.
double ramp_value(const CheckerParameters& checker, int axis, double fraction) {
    const std::vector<float>& ramp = checker.curves[axis].values;
    const double unlimited = fraction * checker.threshold[axis] * (CHECKER_CURVE_SIZE - 1);
    // Keeps the index inside the ramp, which must not be empty; a position that is not a number
    // becomes 0. With a `CHECKER_CURVE_SIZE` of 101, fraction 0.5 and threshold 0.25 give 12.5,
    // halfway between entries 12 and 13.
    const double position = unlimited > 0 ? std::min(unlimited, static_cast<double>(ramp.size() - 1)) : 0;
    const auto index = static_cast<std::size_t>(position);
    const double beyond = position - static_cast<double>(index);
    // At the last entry `beyond` is 0, and the test avoids reading one past the end.
    return beyond == 0 ? ramp[index] : ramp[index] + (double{ramp[index + 1]} - ramp[index]) * beyond;
}

double checker_box_eval(const CheckerParameters& checker, const Vec3& point) {
    // The nudge keeps a face that lies on a boundary of the pattern from flickering between the two sides.
    const Vec3 local = along_axes(checker, point + Vec3{0.00001, 0.00001, 0.00001});
    int below = 0, above = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const double periods = local[axis] * checker.freq[axis];
        // Adding the sign bit lets the pattern run on through the origin instead of mirroring
        // there: -0.25 periods become 0.75.
        const double fraction = periods - std::trunc(periods) + std::signbit(periods);
        below += fraction < checker.threshold[axis];
        above += fraction > checker.threshold[axis];
    }
    // The variant gives 1 only where all three axes are above their thresholds. Otherwise parity
    // decides: with thresholds of 0.5, fractions 0.2, 0.7, 0.7 give one below and so 0, and
    // crossing a threshold on one axis flips the result.
    return checker.variant ? above == 3 : below % 2 == 0;
}

double checker_box_smooth_eval(const CheckerParameters& checker, const Vec3& point) {
    const Vec3 local = along_axes(checker, point);
    double sum = 0;
    int axes_used = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (checker.freq[axis] == 0)
            continue;
        // The absolute value mirrors the ramps at the origin. Axes of frequency 0 are left out of
        // the mean.
        const double periods = std::abs(local[axis] * checker.freq[axis]);
        sum += ramp_value(checker, axis, periods - std::trunc(periods));
        ++axes_used;
    }
    return axes_used > 0 ? sum / axes_used : 0;
}

double checker_sphere_eval(const CheckerParameters& checker, const Vec3& point, bool smoothed) {
    const auto least = [](const Vec3& v) { return std::min({v.x, v.y, v.z}); };
    // The smallest size keeps the sphere within its cell. Sizes 4, 6, 8 give radius 2, and a least
    // threshold of 0.5 puts the hard border at 1. The smoothed path leaves the radius unscaled
    // because `ramp_value` applies the thresholds.
    const double radius = least(checker.size) * 0.5;
    const double distance = length(from_cell_centre(checker, point));
    if (!smoothed)
        return distance < radius * least(checker.threshold) ? 0 : 1;

    const double fraction = distance < radius ? distance / radius : 1;
    return (ramp_value(checker, 0, fraction) + ramp_value(checker, 1, fraction) + ramp_value(checker, 2, fraction)) *
           0.3333333;
}

double checker_cyl_eval(const CheckerParameters& checker, const Vec3& point, bool smoothed) {
    const Vec3& threshold = checker.threshold;
    const Vec3 radii =
        Vec3{checker.size.x * threshold.x, checker.size.y * threshold.y, checker.size.z * threshold.z} / 2;
    // The cylinder runs along the axis whose threshold is zero.
    const int along = threshold.x == 0 ? 0 : threshold.z == 0 ? 2 : 1;
    const int one = along == 0 ? 1 : 0, other = along == 2 ? 1 : 2;

    const Vec3 offset = from_cell_centre(checker, point);
    const double distance = std::sqrt(offset[one] * offset[one] + offset[other] * offset[other]);
    const bool inside = distance < radii[one] && distance < radii[other];
    if (!smoothed)
        return inside ? 0 : 1;

    const double widest = std::max({radii.x, radii.y, radii.z});
    // Radii 0, 1 and 2 run along x: a distance of 0.5 gives 0.25, and outside points give 1. If
    // all radii are 0, the fraction is 1 and nothing is divided.
    const double fraction = widest > 0 ? (inside ? distance : std::max(radii[one], radii[other])) / widest : 1;
    return (ramp_value(checker, one, fraction) + ramp_value(checker, other, fraction)) * 0.5;
}

} // namespace

double checker_weight(const CheckerParameters& checker, const Vec3& point) {
    // Without ramps to read, a smoothed checker falls back to hard borders.
    const bool smoothed = checker.smoothed && checker.has_curves();
    switch (checker.mode) {
    case CheckerMode::spherical: return checker_sphere_eval(checker, point, smoothed);
    case CheckerMode::cylindrical: return checker_cyl_eval(checker, point, smoothed);
    case CheckerMode::box: break;
    }
    return smoothed ? checker_box_smooth_eval(checker, point) : checker_box_eval(checker, point);
}

ShadingBlock checker_blend(double weight, const ShadingBlock& first, const ShadingBlock& second) {
    const auto real = [&](double ShadingBlock::*term) { return first.*term + (second.*term - first.*term) * weight; };
    // A ramp may leave 0..1.
    const auto colour = [&](RgbColour ShadingBlock::*term) {
        const RgbColour &from = first.*term, &to = second.*term;
        return colour_clamped(from + colour_scaled({to.r - from.r, to.g - from.g, to.b - from.b}, weight));
    };

    // A term is blended if either block has its flag, so the other block's stored value counts
    // too.
    ShadingBlock blend{.shininess = 0, .flags = first.flags | second.flags};
    if (blend.flags & SB_DIFFUSE)
        blend.diffuse = colour(&ShadingBlock::diffuse);
    if (blend.flags & SB_SPECULAR) {
        blend.specular = colour(&ShadingBlock::specular);
        blend.shininess = real(&ShadingBlock::shininess);
    }
    if (blend.flags & SB_TRANSPARENT)
        blend.transparency = colour(&ShadingBlock::transparency);
    if (blend.flags & SB_GLOW) {
        blend.glow = colour(&ShadingBlock::glow);
        blend.glow_exp = real(&ShadingBlock::glow_exp);
    }
    if (blend.flags & SB_REFLECTIVE)
        blend.reflection = colour(&ShadingBlock::reflection);
    if (blend.flags & (SB_TRANSPARENT | SB_REFLECTIVE)) {
        // The inverse is taken from the validated index, so the two fields agree.
        blend.refr_index = refraction_index_valid(real(&ShadingBlock::refr_index));
        blend.refr_inverse = 1 / blend.refr_index;
    }
    return blend;
}
