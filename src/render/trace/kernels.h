// render/trace/kernels.h: a ray against one triangle, and the normal with which the hit is shaded.
//
// The test works in the projection that drops the face's dominant axis and compares against the stored projected area,
// so it takes one division and no square root, and it fetches no vertex when the plane is out of range.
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
    double denom = 0;      ///< The face's normal times the ray's direction.
    double w0 = 0, w1 = 0; ///< The weights of the first two vertices, times the face's projected double area.
    double area2 = 0;      ///< That area, as `triangle_area2` gives it.
    Vec3 point;
};

/// The hit at a distance from RAY_T_MIN to `t_max`, both included, as are the triangle's edges.
std::optional<LastHit> ray_triangle_hit(const Triangle& face, const Vec3& origin, const Vec3& dir, double t_max);

/// A point in the plane that drops one axis. The pairs are cyclic, which keeps the sign of a cross product.
struct PlanePoint {
    double u, v;
};

inline PlanePoint drop_axis(const Vec3& point, int axis) {
    return axis == 0   ? PlanePoint{point.y, point.z}
           : axis == 1 ? PlanePoint{point.z, point.x}
                       : PlanePoint{point.x, point.y};
}

[[gnu::always_inline]] inline LastHit hit_at(const Triangle& face, const PagedArray<Vertex>& vertices,
                                             const Vec3& point, double t, double denom) {
    const int axis = face.axis();
    const PlanePoint p0 = drop_axis(vertices[face.vtx[0]].pos, axis);
    const PlanePoint p1 = drop_axis(vertices[face.vtx[1]].pos, axis);
    const PlanePoint p2 = drop_axis(vertices[face.vtx[2]].pos, axis);
    const PlanePoint h = drop_axis(point, axis);
    const double w0 = (p1.u - p2.u) * (h.v - p1.v) - (p1.v - p2.v) * (h.u - p1.u);
    const double w1 = (p2.u - p0.u) * (h.v - p2.v) - (p2.v - p0.v) * (h.u - p2.u);
    // The axis' component of (p2 - p0) x (p1 - p0), as the pairs are cyclic.
    const float area2 = static_cast<float>((p2.u - p0.u) * (p1.v - p0.v) - (p2.v - p0.v) * (p1.u - p0.u));
    return {t, denom, w0, w1, area2, point};
}

/// The same, for a caller that holds the vertex store, which the scene keeps for the whole run. It is defined here so
/// that the walks take it in, and keep their own values in registers across it.
inline std::optional<LastHit> ray_triangle_hit(const Triangle& face, const PagedArray<Vertex>& vertices,
                                               const Vec3& origin, const Vec3& dir, double t_max) {
    const Vec3 normal = face.unit_normal();
    const double denom = dot(normal, dir);
    if (denom == 0)
        return std::nullopt;
    const double t = (face.plane_d - dot(normal, origin)) / denom;
    if (!(t >= RAY_T_MIN && t <= t_max))
        return std::nullopt;

    const LastHit hit = hit_at(face, vertices, origin + dir * t, t, denom);
    const double sign = std::copysign(1.0, hit.area2);
    const double w0 = sign * hit.w0, w1 = sign * hit.w1;
    if (std::min(w0, w1) >= 0 && w0 + w1 <= sign * hit.area2)
        return hit;
    return std::nullopt;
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
