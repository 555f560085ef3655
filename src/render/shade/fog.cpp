/*
 * Measures how much fog lies on a ray, then mixes it into a colour. fog_boxes_segment cuts the ray
 * with each box through fog_box_intersect and keeps the crossings farthest first; fog_boxes_blend
 * lays them over the colour in that order, so that nearer fog covers what is behind it.
 */
#include "render/shade/fog.h"

#include "render/shade/colour_math.h"

RgbColour fog_blend(RgbColour colour, RgbColour fog, double factor) {
    // Each part is truncated on its own: 255 in fog of 255 at 0.5 gives 127 + 127 = 254.
    return colour_scaled(colour, 1 - factor) + colour_scaled(fog, factor);
}

std::optional<FogInterval> fog_box_intersect(const RayState& ray, const FogBox& box, double length) {
    constexpr double parallel = 0.00001;
    // A box that ends this close to the origin is behind the ray.
    constexpr double exit_min = 0.001;

    FogInterval inside{0, length};
    for (int axis = 0; axis < 3; ++axis) {
        const double start = ray.origin[axis], speed = ray.dir[axis];
        // A ray along these two faces stays between them or misses the box, and dividing by its
        // speed would overflow.
        if (std::abs(speed) < parallel) {
            if (start < box.lo[axis] || start > box.hi[axis])
                return std::nullopt;
            continue;
        }
        const double near = ((speed > 0 ? box.lo : box.hi)[axis] - start) / speed;
        const double far = ((speed > 0 ? box.hi : box.lo)[axis] - start) / speed;
        if (far < inside.exit && far < exit_min)
            return std::nullopt;
        inside = {std::max(inside.entry, near), std::min(inside.exit, far)};
    }
    if (inside.entry <= inside.exit)
        return inside;
    return std::nullopt;
}

FogSegment fog_boxes_segment(const RayState& ray, std::span<const FogBox> boxes) {
    FogSegment segment;
    for (const FogBox& box : boxes) {
        const std::optional<FogInterval> inside = fog_box_intersect(ray, box, length(ray.hit_point - ray.origin));
        if (!inside)
            continue;
        const double path = inside->exit - inside->entry;
        // Negated so that a margin of 0 counts as opaque and is never divided by. A path of 30 in
        // a margin of 60 has the share 0.5 and the opacity 0.25.
        const bool opaque = !(path < box.margin);
        const double share = opaque ? 1 : path / box.margin;
        segment.hides_surface |= opaque;

        const auto nearer =
            std::find_if(segment.crossings.begin(), segment.crossings.end(),
                         [&](const FogSegment::Crossing& other) { return other.entry < inside->entry; });
        segment.crossings.insert(nearer, {inside->entry, share * share, box.colour});
    }
    return segment;
}

RgbColour fog_boxes_blend(const FogSegment& segment, RgbColour colour) {
    for (const FogSegment::Crossing& crossing : segment.crossings)
        colour = fog_blend(colour, crossing.colour, crossing.factor);
    return colour_clamped(colour);
}
