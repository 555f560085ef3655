// foundation/math/triangulate.h: cutting a planar polygon with holes into triangles.
//
// The polygon is projected on the coordinate plane that it faces most. Ears are cut from its leftmost vertex; a vertex
// in an ear's way gives a diagonal, or a bridge when it belongs to a hole. Holes may touch the outline, as doors do.
// The vertices in an ear's way are found through a tree of boxes, which keeps a long jagged outline from costing the
// square of its length.
#pragma once

#include "foundation/vec3.h"

#include <array>
#include <span>
#include <vector>

/// Indices of points, once round.
using TriContour = std::vector<int>;
/// Indices of points, in the sense of the outline.
using TriIndexTriple = std::array<int, 3>;

/// The most triangles that these contours can give.
int tri_count(std::span<const TriContour> contours);

/// The first contour is the outline and the others are holes, in either sense; one that lies outside becomes a polygon
/// of its own. Every index must be within `points`. Any shape is safe, though one that crosses itself is not covered
/// exactly. `places_tried`, when given, receives how many boxes and places the search for corners in the way of ears
/// looked at: the work, which grows with the number of corners times their logarithm for most shapes.
std::vector<TriIndexTriple> tri_triangulate(std::vector<TriContour> contours, std::span<const Vec3> points,
                                            long* places_tried = nullptr);
