// render/shade/fog.h: the atmosphere and the boxes of fog between a ray's origin and its hit.
//
// Both are measured before a hit is shaded, since either may hide it, and blended in afterwards. What was measured is
// a value that the caller keeps meanwhile, so the rays that the hit sends on cannot disturb it.
#pragma once

#include "render/trace/ray.h"
#include "scene/stage/environment.h"

#include <optional>
#include <span>
#include <vector>

struct AtmosphereFog {
    bool complete = false; ///< The hit lies beyond the far distance: it has the atmosphere's colour.
    double factor = 0;     ///< Otherwise the share of that colour, 0..1.
};

/// The fog at a squared distance; none when the atmosphere is off.
inline AtmosphereFog atmosphere_fog(const AtmosphereSettings& atmosphere, double distance2) {
    if (!atmosphere.atm_on)
        return {};
    if (distance2 > atmosphere.atm_far2)
        return {.complete = true, .factor = 1};
    if (distance2 > atmosphere.atm_near2)
        return {.factor = (distance2 - atmosphere.atm_near2) / (atmosphere.atm_far2 - atmosphere.atm_near2)};
    return {};
}

/// `colour` seen through fog of the opacity `factor`.
RgbColour fog_blend(RgbColour colour, RgbColour fog, double factor);

struct FogInterval {
    double entry = 0, exit = 0;
};

/// The part of the ray's first `length` centimetres that lies in the box.
std::optional<FogInterval> fog_box_intersect(const RayState& ray, const FogBox& box, double length);

/// The fog boxes on one ray.
struct FogSegment {
    struct Crossing {
        double entry = 0;
        double factor = 0; ///< Opacity, 0..1.
        RgbColour colour;
    };
    std::vector<Crossing> crossings; ///< Farthest first.
    bool hides_surface = false;      ///< Some box is crossed for its whole margin.

    bool touched() const { return !crossings.empty(); }
    /// The distance at which the ray enters the nearest box; only when one is touched.
    double nearest() const { return crossings.back().entry; }
};

/// Intersects the segment from the ray's `origin` to its `hit_point` with every box.
FogSegment fog_boxes_segment(const RayState& ray, std::span<const FogBox> boxes = fog_boxes());

/// `colour` seen through the boxes, limited to 255.
RgbColour fog_boxes_blend(const FogSegment& segment, RgbColour colour);
