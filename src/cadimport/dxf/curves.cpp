/*
 * Turns curved and wide shapes into plain point lists, and builds the matrices that carry such
 * points outwards. Nothing here keeps state: results depend on the arguments alone. Circles and
 * arcs share one stepping routine, while a bulge is worked out from its chord. A wide path is
 * outlined by walking its right side twice, the second time backwards.
 */
#include "cadimport/dxf/curves.h"

#include <numbers>

namespace {

constexpr int circle_segments = 32, arc_segments = 16;
constexpr double degree = std::numbers::pi / 180;
constexpr Vec3 y_axis{0, 1, 0}, z_axis{0, 0, 1};

struct Segment {
    Vec3 start, end;

    Vec3 along() const { return end - start; }
};

// The angle comes from the index instead of a running sum, so rounding doesn't build up. A closed
// circle asks for 32 points 11.25 degrees apart and ends at 348.75, without repeating the first;
// an arc asks for one point more than its segments to include both ends.
std::vector<Vec3> rim_points(Vec3 centre, double radius, double start, double step, int count) {
    std::vector<Vec3> points;
    for (int index = 0; index < count; ++index) {
        const double angle = start + index * step;
        points.push_back(centre + radius * Vec3{std::cos(angle), std::sin(angle), 0});
    }
    return points;
}

Vec3 flattened(Vec3 vector) {
    return {vector.x, vector.y, 0};
}

// Crossing the direction with the z axis points right: (0,0) to (10,0) moved by 2 becomes (0,-2)
// to (10,-2). Both ends take the start's z.
Segment moved_right(Vec3 start, Vec3 end, double distance) {
    const Vec3 along = flattened(end - start), moved = start + distance * cross(normalised(along), z_axis);
    return {moved, moved + along};
}

/// Where the lines of two segments cross; the end of the first when they are parallel. Rounding alone would send the
/// crossing of two pieces of one straight line anywhere.
Vec3 dxf_line_intersect(const Segment& first, const Segment& second) {
    constexpr double parallel_sine = 1e-9;
    const double turn = cross(first.along(), second.along()).z;
    // The cross product is both lengths times the sine of the angle between them, so this limit
    // doesn't depend on how long the segments are.
    if (std::abs(turn) <= parallel_sine * length(first.along()) * length(second.along()))
        return first.end;
    // For the path (0,0), (10,0), (10,10) at distance 1, the sides start at (0,-1) and (11,0). The
    // factor is 110 / 100 = 1.1, which puts the corner at (11,-1), past the end of the first side.
    return first.start + first.along() * (cross(second.end - first.start, second.along()).z / turn);
}

// Needs at least two points, since the first side is made before the loop tests for the end.
template <class Iterator>
void append_right_side(std::vector<Vec3>& outline, Iterator point, Iterator end, double distance) {
    Segment side = moved_right(point[0], point[1], distance);
    outline.push_back(side.start);
    for (++point; point + 1 != end; ++point) {
        const Segment next = moved_right(point[0], point[1], distance);
        outline.push_back(dxf_line_intersect(side, next));
        side = next;
    }
    outline.push_back(side.end);
}

} // namespace

std::vector<Vec3> dxf_circle_points(Vec3 centre, double radius) {
    return rim_points(centre, radius, 0, 360 * degree / circle_segments, circle_segments);
}

std::vector<Vec3> dxf_arc_points(Vec3 centre, double radius, double start_angle, double end_angle) {
    // An arc from 350 to 10 degrees passes zero: -340 + 360 gives a sweep of 20.
    const double sweep = end_angle - start_angle + (start_angle > end_angle ? 360 : 0);
    return rim_points(centre, radius, start_angle * degree, sweep * degree / arc_segments, arc_segments + 1);
}

void dxf_bulge_arc(std::vector<Vec3>& points, Vec3 end, double bulge) {
    // Each point is reached along its own chord from the start, since the centre of a flat arc is too far away to use.
    const Vec3 start = points.back(), chord = flattened(end - start), right = cross(chord, z_axis);
    // The bulge must not be 0, because the sine of this angle is a divisor below. A bulge of 1
    // gives 90 degrees, half of a semicircle.
    const double half_angle = 2 * std::atan(bulge);
    for (int index = 1; index < arc_segments; ++index) {
        const double covered = half_angle * index / arc_segments, left_over = half_angle - covered;
        const Vec3 turned = chord * std::cos(left_over) + right * std::sin(left_over);
        // With a bulge of 1 from (0,0) to (2,0), the eighth point has 45 degrees covered and 45
        // left over, and lands on (1,-1), the lowest point of the semicircle.
        points.push_back(start + turned * (std::sin(covered) / std::sin(half_angle)));
    }
    // The end is added as given, not calculated, so it stays exact and keeps its own z.
    points.push_back(end);
}

std::vector<Vec3> dxf_width_outline(std::span<const Vec3> path, double width) {
    if (path.size() < 2)
        return {path.begin(), path.end()};
    std::vector<Vec3> outline;
    append_right_side(outline, path.begin(), path.end(), width / 2);
    // The right side of the reversed path is the left side of the original, so the two runs join
    // into one loop.
    append_right_side(outline, path.rbegin(), path.rend(), width / 2);
    return outline;
}

Matrix4 dxf_ocs_matrix(Vec3 extrusion) {
    constexpr double near_pole = 1.0 / 64;
    const Vec3 z = normalised(extrusion);
    // Near the pole the z axis would be almost parallel to the extrusion and give no usable cross
    // product. An extrusion of (0,0,-1) gives x = (-1,0,0) and y = (0,1,0), a mirrored drawing
    // plane.
    const Vec3 x = normalised(cross(std::abs(z.x) < near_pole && std::abs(z.y) < near_pole ? y_axis : z_axis, z));
    const Vec3 y = normalised(cross(z, x));
    return {{x.x, y.x, z.x, 0, x.y, y.y, z.y, 0, x.z, y.z, z.z, 0, 0, 0, 0, 1}};
}

Matrix4 dxf_insert_matrix(Vec3 base, Vec3 scale, double rotation, Vec3 position) {
    // Read from right to left: the base point goes to the origin, so that scaling and rotation
    // turn about it, and only then does the block move to its position.
    return matrix_translation(position) * matrix_rotation(z_axis, -rotation * degree) * matrix_scaling(scale) *
           matrix_translation(-base);
}
