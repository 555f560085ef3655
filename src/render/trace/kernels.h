// render/trace/kernels.h: a ray against one triangle, and the normal with which the hit is shaded.
//
// The test takes the distance from the face's stored plane, which decides before any vertex is fetched whether the ray
// reaches the plane within its bounds, and then whether the ray passes through the face from the vertices themselves:
// one division and no square root, and a face a millimetre wide is met as surely as a large one, however far out.
#pragma once

#include "render/trace/ray.h"
#include "scene/geometry/geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

/// Where a ray meets a face.
struct LastHit {
    double t = 0;
    double denom = 0; ///< The face's normal times the ray's direction.
    Vec3 point;
};

/// The hit at a distance from RAY_T_MIN to `t_max`, both included, as are the triangle's edges.
std::optional<LastHit> ray_triangle_hit(const Triangle& face, const Vec3& origin, const Vec3& dir, double t_max);

struct FaceCorners {
    Vec3 p0, p1, p2;
};

inline FaceCorners face_corners(const Triangle& face, const PagedArray<Vertex>& vertices) {
    return {vertices[face.vtx[0]].pos, vertices[face.vtx[1]].pos, vertices[face.vtx[2]].pos};
}

/// Whether the line of a ray passes through a triangle, edges included, by the signs of the volumes that its direction
/// spans with each edge as seen from its origin. Neither the face's plane, which is kept in single precision, nor the
/// distance along the ray enters, so a face that is thin against the rounding of its plane is met wherever the line
/// crosses it. Two faces that share an edge get volumes of opposite sign to the bit there, so no line slips between.
[[gnu::always_inline]] inline bool ray_line_crosses(const FaceCorners& corners, const Vec3& origin, const Vec3& dir) {
    const Vec3 a = corners.p0 - origin, b = corners.p1 - origin, c = corners.p2 - origin;
    const double across_a = dot(dir, cross(b, c)), across_b = dot(dir, cross(c, a)), across_c = dot(dir, cross(a, b));
    const bool positive = across_a >= 0 && across_b >= 0 && across_c >= 0;
    const bool negative = across_a <= 0 && across_b <= 0 && across_c <= 0;
    // All three vanish for a line within the plane, or a face without area.
    return (positive || negative) && across_a + across_b + across_c != 0;
}

/// The same, for a caller that holds the vertex store, which the scene keeps for the whole run. It is defined here so
/// that the walks take it in, and keep their own values in registers across it. The distance comes from the face's
/// plane, which decides before any vertex is fetched whether the ray reaches it within its bounds; whether the ray
/// meets the face there is decided on the vertices themselves.
inline std::optional<LastHit> ray_triangle_hit(const Triangle& face, const PagedArray<Vertex>& vertices,
                                               const Vec3& origin, const Vec3& dir, double t_max) {
    const Vec3 normal = face.unit_normal();
    const double denom = dot(normal, dir);
    if (denom == 0)
        return std::nullopt;
    const double t = (face.plane_d - dot(normal, origin)) / denom;
    if (!(t >= RAY_T_MIN && t <= t_max) || !ray_line_crosses(face_corners(face, vertices), origin, dir))
        return std::nullopt;
    return LastHit{t, denom, origin + dir * t};
}

/// Fills the ray's `face_index`, `tree`, `t_hit`, `hit_point`, `normal` and `normal_flags` from a hit on that face.
/// The normal is not turned toward the ray.
void shading_normal(RayState& ray, int face_index, const LastHit& hit);

/// The same for a ray that is known to see `face_index`, as from scan conversion: no bound and no edge is tested.
void ray_hit_on_face(RayState& ray);

struct VertexNormalEntry {
    std::array<Vec3, 3> normals; ///< Sums of face normals weighted by corner angles; not unit.
    bool smoothed = false;       ///< Some neighbour in the sums is not parallel to the face.
};

/// The smoothed normals at a face's corners. The reference lasts until the next call.
const VertexNormalEntry& triangle_vertex_normals(int face_index);

/// Forgets the kept vertex normals: after any change of the faces, of their materials or of a smoothing angle.
void normal_cache_reset();
