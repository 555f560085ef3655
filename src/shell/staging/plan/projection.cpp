/*
 * Fits a view's box to its canvas at one scale for both axes, and grows or shrinks a box for
 * zooming and margins.
 */
#include "shell/staging/plan/projection.h"

#include <algorithm>

namespace {

/// What a view shows around a single point, and the most that it shows; in centimetres.
constexpr double default_extent = 200, greatest_extent = 1e15;

} // namespace

PlanProjection projection_fit(Box& box, PlanSide side, Size canvas) {
    const int across = side == PlanSide::side_elevation ? 2 : 0, up = side == PlanSide::plan ? 2 : 1;
    const Vec3 centre = box.centre(), extent = box.size();
    const double width = std::max(1, canvas.width), height = std::max(1, canvas.height);

    // The larger ratio wins, so that both extents fit: 800 by 300 on 400 by 300 pixels gives 2
    // centimetres to a pixel, and the height then covers 600.
    double pixel_size = std::max(extent[across] / width, extent[up] / height);
    // Written as a negation so that NaN is caught along with zero.
    if (!(pixel_size > 0))
        pixel_size = default_extent / width;
    pixel_size = std::min(pixel_size, greatest_extent / width);

    for (const auto& [axis, pixels] : {std::pair{across, width}, std::pair{up, height}}) {
        box.min[axis] = centre[axis] - pixel_size * pixels / 2;
        box.max[axis] = centre[axis] + pixel_size * pixels / 2;
    }
    const double scale = 1 / pixel_size;
    return {across, up, scale, scale * box.min[across], scale * box.min[up], canvas.height - 1};
}

bool plan_box_grow(Box& box, double share) {
    const Vec3 margin = box.size() * share;
    if (margin.x != 0 && std::abs(margin.x) < plan_least_extent)
        return false;
    box.min -= margin;
    box.max += margin;
    return true;
}
