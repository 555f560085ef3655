// shell/staging/plan/projection.h: how a plan view maps the scene to its canvas, and back.
//
// Each of the three views shows two axes of a box of its own. Zooming and panning change that box, and the
// projection is then fitted to it again.
#pragma once

#include "scene/geometry/box.h"
#include "shell/staging/plan/segments.h"

/// A view cannot be narrower than this, in centimetres.
constexpr double plan_least_extent = 0.0001;

enum class PlanSide { side_elevation, plan, front_elevation };

struct PlanProjection {
    int across = 0, up = 2; ///< The axes of the scene that grow to the right and upward.
    double scale = 1;       ///< Pixels to a centimetre.
    double x_offset = 0, y_offset = 0;
    int y_origin = 0; ///< The bottom row.

    CanvasPoint to_canvas(const Vec3& point) const {
        return {std::trunc(scale * point[across] - x_offset), y_origin - std::trunc(scale * point[up] - y_offset)};
    }

    /// The coordinate that the view does not show is that of `depth`.
    Vec3 to_scene(Point pixel, Vec3 depth) const {
        depth[across] = (pixel.x + x_offset) / scale;
        depth[up] = (y_origin - pixel.y + y_offset) / scale;
        return depth;
    }
};

/// Widens the box about its middle to the canvas's proportions.
PlanProjection projection_fit(Box& box, PlanSide side, Size canvas);

/// Moves each face outward by this share of the extent. False, with the box unchanged, when that is too little to tell.
bool plan_box_grow(Box& box, double share);
