// render/trace/kernels.h: a ray against one triangle, and the normal with which the hit is shaded.
//
// The test works in the projection that drops the face's dominant axis and compares against the stored projected area,
// so it takes one division and no square root, and it fetches no vertex when the plane is out of range.
#pragma once

#include "render/trace/ray.h"

#include <array>
#include <optional>

struct Triangle;
struct Vertex;
template <class T>
class PagedArray;

/// Where a ray meets a face.
struct LastHit {
    double t = 0;
    double denom = 0;      ///< The face's normal times the ray's direction.
    double w0 = 0, w1 = 0; ///< The weights of the first two vertices, times the face's projected double area.
    Vec3 point;
};

/// The hit at a distance from RAY_T_MIN to `t_max`, both included, as are the triangle's edges.
std::optional<LastHit> ray_triangle_hit(const Triangle& face, const Vec3& origin, const Vec3& dir, double t_max);
/// The same, for a caller that holds the vertex store, which the scene keeps for the whole run.
std::optional<LastHit> ray_triangle_hit(const Triangle& face, const PagedArray<Vertex>& vertices, const Vec3& origin,
                                        const Vec3& dir, double t_max);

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
