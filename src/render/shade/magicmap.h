// render/shade/magicmap.h: how an image map lies on a surface.
//
// A projection turns the hit into centimetres along the image's two axes; tiling turns those into a texel. The curved
// projections know no centre or radius: they tell from the normal how far the surface has turned away from the map.
#pragma once

#include "render/trace/ray.h"
#include "scene/material/prop_node.h"

#include <optional>

struct MapPoint {
    double u = 0, v = 0;
};

/// From the map's origin, in centimetres; none where the projection does not reach.
std::optional<MapPoint> map_project(const MapParameters& map, const Vec3& point, const Vec3& normal);

/// The place in the image, 0..1, along one axis; none outside the image or in the gap between its repetitions.
std::optional<double> map_tile(double position, double size, double anchor, double gap, bool repeat);

/// The colour that the map paints at the ray's hit; none where its child shows. A bump turns the ray's normal, also
/// where nothing is painted because the map is a bump only.
std::optional<RgbColour> magicmap_eval(RayState& ray, const MapParameters& map);

/// The surface of an opaque map.
ShadingBlock magicmap_paint(const MapParameters& map, RgbColour texel);

/// The surface of a map whose own block is transparent, over that of its child.
ShadingBlock magicmap_glaze(const MapParameters& map, RgbColour texel, const ShadingBlock& child, bool shadow_eval);
