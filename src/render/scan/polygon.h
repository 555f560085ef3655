// render/scan/polygon.h: from a triangle of the scene to spans of samples, for both scan converters.
//
// A triangle is taken to view space, clipped to the view pyramid and projected; its edges are then stepped downward row
// by row. Sample centres lie on whole coordinates, and row 0 is the bottom. A polygon covers a sample on its top or
// left edge but not one on its bottom or right edge, so neighbours neither overlap nor leave a gap. Depth is kept as
// w = 1 / z, which is linear across the picture: larger is nearer.
#pragma once

#include "scene/stage/view.h"

#include <algorithm>
#include <array>

struct Triangle;

constexpr int polygon_vertices_max = 20;

/// In view space.
struct ViewPolygon {
    int count = 0;
    std::array<Vec3, polygon_vertices_max> vertices;
};

/// Clips to the four sides of the view pyramid and to a plane just before the eye; false when nothing is left.
bool polygon_clip_frustum(ViewPolygon& polygon);

struct RasterVertex {
    double x, y, w;
};

/// Every vertex lies within half a sample of the raster.
struct RasterPolygon {
    int count = 0;
    std::array<RasterVertex, polygon_vertices_max> vertices;
};

/// Projects triangles onto the raster of a view. It keeps what it needs of the view, so make one after view_build.
class RasterProjection {
public:
    explicit RasterProjection(const ViewTransform& view = view_transform());

    /// Has no vertices when the triangle is out of sight.
    RasterPolygon project(const Triangle& face) const;

private:
    Vec3 to_view(const Vec3& point) const;
    RasterVertex to_raster(const Vec3& point) const;

    std::array<Vec3, 3> rows_; ///< World to view, with the sub-window applied.
    Vec3 translation_;
    double half_width_, half_height_;
};

/// Floor and ceiling of a raster coordinate, without a call into the maths library.
inline int raster_floor(double coordinate) {
    const int truncated = static_cast<int>(coordinate);
    return truncated - (truncated > coordinate);
}
inline int raster_ceil(double coordinate) {
    const int truncated = static_cast<int>(coordinate);
    return truncated + (truncated < coordinate);
}

struct ScanEdge {
    double x, w;            ///< At the current row.
    double dx, dw;          ///< Their change for each row downward.
    int start_row, end_row; ///< The highest and the lowest row that it crosses.

    void step() {
        x += dx;
        w += dw;
    }
};

/// The edges that cross a row of samples, highest start first. The first two bound the top row, and each of the others
/// takes over from one that has ended. Fewer than two cover nothing.
struct ScanEdges {
    int count = 0;
    std::array<ScanEdge, polygon_vertices_max> edges;
};

ScanEdges polygon_edges(const RasterPolygon& polygon);

/// The samples of one row from `first` up to, but without, `end`.
struct ScanSpan {
    int first = 0, end = 0;
    double w = 0, dw = 0; ///< At `first`, and the change for each sample to the right.
};

/// The samples between two edges at their current row, within a raster `columns` wide.
inline ScanSpan scan_span(const ScanEdge& one, const ScanEdge& other, int columns) {
    const bool in_order = one.x < other.x;
    const ScanEdge& left = in_order ? one : other;
    const ScanEdge& right = in_order ? other : one;
    const int first = std::max(raster_ceil(left.x), 0), end = std::min(raster_ceil(right.x), columns);
    if (first >= end)
        return {};
    const double dw = (right.w - left.w) / (right.x - left.x);
    return {first, end, left.w + (first - left.x) * dw, dw};
}

/// Calls `draw(row, span)` for each row of a polygon, from the top down.
template <class Draw>
void polygon_for_each_span(const RasterPolygon& polygon, int columns, Draw draw) {
    const ScanEdges list = polygon_edges(polygon);
    if (list.count < 2)
        return;
    std::array active{list.edges[0], list.edges[1]};
    int next = 2;
    for (int row = active[0].start_row; row >= 0; --row) {
        draw(row, scan_span(active[0], active[1], columns));
        for (ScanEdge& edge : active) {
            if (edge.end_row < row)
                edge.step();
            else if (next < list.count)
                edge = list.edges[next++];
            else
                return;
        }
    }
}
