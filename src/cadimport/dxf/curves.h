// cadimport/dxf/curves.h: the plane geometry of a drawing: arcs as segments, wide lines as outlines, and axes.
//
// Curves lie in the x and y of their entity and keep the z at which they start. A bulge ends exactly on its vertices,
// so that it welds with what it joins.
#pragma once

#include "foundation/matrix.h"

#include <span>
#include <vector>

/// 32 points, anticlockwise from the x axis.
std::vector<Vec3> dxf_circle_points(Vec3 centre, double radius);
/// 17 points, anticlockwise from one angle to the other, in degrees.
std::vector<Vec3> dxf_arc_points(Vec3 centre, double radius, double start_angle, double end_angle);

/// Appends 16 segments from the last point to `end`. The bulge is the tangent of a quarter of the arc's angle, and
/// positive for an anticlockwise one.
void dxf_bulge_arc(std::vector<Vec3>& points, Vec3 end, double bulge);

/// Out along the right side of a path of at least one point and back along its left, with mitred corners.
std::vector<Vec3> dxf_width_outline(std::span<const Vec3> path, double width);

/// From the coordinates of an entity with this extrusion direction to those around it, by the arbitrary axis rule.
Matrix4 dxf_ocs_matrix(Vec3 extrusion);
/// From the coordinates of a block to those of its insertion. The rotation is anticlockwise, in degrees.
Matrix4 dxf_insert_matrix(Vec3 base, Vec3 scale, double rotation, Vec3 position);
