/*
 * Carries a triangle from world space to the edges that the scan converters step along. `project`
 * transforms the corners, tests them against five planes, clips only where a plane may cut the
 * triangle, and divides by depth last. `polygon_edges` then turns the outline into a list sorted
 * by starting row. Nothing is kept between calls except the view's matrix inside
 * `RasterProjection`.
 */
#include "render/scan/polygon.h"

#include "scene/geometry/geometry.h"

namespace {

/// In view-space depth. It keeps a vertex at the eye from being projected to infinity.
constexpr double near_depth = 1e-6;

constexpr int frustum_planes = 5;

/// How far inside a plane of the view pyramid a point lies.
inline double inside_by(const Vec3& point, int plane) {
    // The sides of the pyramid lie at |x| = z and |y| = z. The point (3, 0, 2) gives 5 for plane 0
    // but -1 for plane 1, so it is outside that one.
    switch (plane) {
    case 0: return point.z + point.x;
    case 1: return point.z - point.x;
    case 2: return point.z + point.y;
    case 3: return point.z - point.y;
    default: return point.z - near_depth;
    }
}

/// A bit for each plane that the point is not inside.
inline unsigned planes_outside(const Vec3& point) {
    unsigned planes = 0;
#pragma GCC unroll 5
    // The negated comparison counts a coordinate that is not a number as outside; a plain `< 0`
    // would let it through.
    for (int plane = 0; plane < frustum_planes; ++plane)
        planes |= unsigned{!(inside_by(point, plane) >= 0)} << plane;
    return planes;
}

/// Always measured from the inner end, so that two polygons with a common edge get the very same point.
Vec3 plane_crossing(const Vec3& inner, const Vec3& outer, int plane) {
    const double depth = inside_by(inner, plane);
    // The inner distance is at least 0 and the outer one below 0, so the divisor is positive.
    // Distances of 1 and -3 put the crossing a quarter of the way out.
    return inner + (outer - inner) * (depth / (depth - inside_by(outer, plane)));
}

// Follows the outline edge by edge, keeping first a crossing and then the end point if it is
// inside, which preserves the order of vertices. A convex polygon gains at most one vertex per
// plane, so a triangle ends with at most 8.
void clip_to_plane(ViewPolygon& polygon, int plane) {
    const ViewPolygon whole = polygon;
    polygon.count = 0;
    const auto keep = [&](const Vec3& point) {
        if (polygon.count < polygon_vertices_max)
            polygon.vertices[polygon.count++] = point;
    };
    for (int i = 0, previous = whole.count - 1; i < whole.count; previous = i++) {
        const Vec3 &from = whole.vertices[previous], &to = whole.vertices[i];
        const bool from_inside = inside_by(from, plane) >= 0, to_inside = inside_by(to, plane) >= 0;
        if (from_inside != to_inside)
            keep(from_inside ? plane_crossing(from, to, plane) : plane_crossing(to, from, plane));
        if (to_inside)
            keep(to);
    }
}

/// Limits a normalised coordinate to the picture, against rounding and against what is not a number.
inline double within_picture(double coordinate) {
    return coordinate > -1 ? (coordinate < 1 ? coordinate : 1) : -1;
}

} // namespace

bool polygon_clip_frustum(ViewPolygon& polygon) {
    for (int plane = 0; plane < frustum_planes; ++plane)
        clip_to_plane(polygon, plane);
    return polygon.count > 0;
}

RasterProjection::RasterProjection(const ViewTransform& view)
    : half_width_(view.raster_width * 0.5), half_height_(view.raster_height * 0.5) {
    const Matrix4& matrix = view.world_to_view;
    const Vec3 across{matrix[0], matrix[1], matrix[2]}, up{matrix[4], matrix[5], matrix[6]};
    const Vec3 depth{matrix[8], matrix[9], matrix[10]};
    // The offset is multiplied by depth here so that the later division by z leaves it as a
    // constant shift: with `sx` 2 and `ox` 1, x / z = -0.5 lands at 0.
    rows_ = {across * view.sx + depth * view.ox, up * view.sy + depth * view.oy, depth};
    translation_ = {matrix[3] * view.sx + matrix[11] * view.ox, matrix[7] * view.sy + matrix[11] * view.oy, matrix[11]};
}

inline Vec3 RasterProjection::to_view(const Vec3& point) const {
    return Vec3{dot(rows_[0], point), dot(rows_[1], point), dot(rows_[2], point)} + translation_;
}

// Needs z above 0, which the near plane ensures. At a width of 640, x / z from -1 to 1 maps to
// -0.5 to 639.5, half a sample beyond the outer centres.
inline RasterVertex RasterProjection::to_raster(const Vec3& point) const {
    const double w = 1 / point.z;
    return {(within_picture(point.x * w) + 1) * half_width_ - 0.5,
            (within_picture(point.y * w) + 1) * half_height_ - 0.5, w};
}

RasterPolygon RasterProjection::project(const Triangle& face) const {
    const PagedArray<Vertex>& vertices = vertex_store();
    const Vec3 a = to_view(vertices[face.vtx[0]].pos);
    const Vec3 b = to_view(vertices[face.vtx[1]].pos);
    const Vec3 c = to_view(vertices[face.vtx[2]].pos);
    const unsigned outside_a = planes_outside(a), outside_b = planes_outside(b), outside_c = planes_outside(c);

    RasterPolygon projected;
    // No bit set means wholly inside. A bit common to all three corners means wholly beyond one
    // plane, and the result stays empty. Other triangles are clipped, and may still come out
    // empty.
    if ((outside_a | outside_b | outside_c) == 0) {
        for (const Vec3& point : {a, b, c})
            projected.vertices[projected.count++] = to_raster(point);
    } else if ((outside_a & outside_b & outside_c) == 0) {
        ViewPolygon polygon{3, {a, b, c}};
        polygon_clip_frustum(polygon);
        for (; projected.count < polygon.count; ++projected.count)
            projected.vertices[projected.count] = to_raster(polygon.vertices[projected.count]);
    }
    return projected;
}

ScanEdges polygon_edges(const RasterPolygon& polygon) {
    ScanEdges list;
    for (int i = 0, previous = polygon.count - 1; i < polygon.count; previous = i++) {
        const RasterVertex &from = polygon.vertices[previous], &to = polygon.vertices[i];
        // Neighbours run along a common edge in opposite directions. Starting from the upper
        // vertex gives both the same numbers.
        const RasterVertex& upper = from.y > to.y ? from : to;
        const RasterVertex& lower = from.y > to.y ? to : from;
        const int start_row = raster_floor(upper.y), end_row = raster_floor(lower.y) + 1;
        // Heights 5.7 and 2.3 give rows 5 to 3. An edge from 5.7 to 5.3 gives 5 and 6, crosses no
        // row and is dropped, as is a level one, which would divide by zero below.
        if (start_row < end_row)
            continue;

        const double per_row = 1 / (upper.y - lower.y), lead = upper.y - start_row;
        const double dx = (lower.x - upper.x) * per_row, dw = (lower.w - upper.w) * per_row;
        int place = list.count++;
        // Among equal starting rows the later edge goes first; `scan_span` sorts out left and
        // right itself.
        for (; place > 0 && list.edges[place - 1].start_row <= start_row; --place)
            list.edges[place] = list.edges[place - 1];
        list.edges[place] = {upper.x + lead * dx, upper.w + lead * dw, dx, dw, start_row, end_row};
    }
    return list;
}
