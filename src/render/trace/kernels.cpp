#include "render/trace/kernels.h"

#include "foundation/memory.h"
#include "scene/geometry/geometry.h"
#include "scene/material/material.h"

#include <algorithm>
#include <numbers>

namespace {

/// Enough for the smooth faces of a few rows of a large picture, so that each is computed about once.
constexpr int NORMAL_CACHE_SIZE = 8192;

/// A face may only sit in the slot that the low bits of its index name.
struct VertexNormalCache {
    struct Slot {
        int face_index = no_face;
        VertexNormalEntry entry;
    };
    MemVector<Slot> slots;
} normal_cache;

/// A point in the plane that drops one axis. The pairs are cyclic, which keeps the sign of a cross product.
struct PlanePoint {
    double u, v;
};

inline PlanePoint drop_axis(const Vec3& point, int axis) {
    return axis == 0   ? PlanePoint{point.y, point.z}
           : axis == 1 ? PlanePoint{point.z, point.x}
                       : PlanePoint{point.x, point.y};
}

/// Where a point of a face's plane lies on it, for the smooth normals.
struct FaceWeights {
    double w0 = 0, w1 = 0; ///< The weights of the first two vertices, times the face's projected double area.
    double area2 = 0;      ///< That area, as `triangle_area2` gives it.
};

FaceWeights face_weights(const Triangle& face, const Vec3& point) {
    const int axis = face.axis();
    const FaceCorners corners = face_corners(face, vertex_store());
    const PlanePoint p0 = drop_axis(corners.p0, axis), p1 = drop_axis(corners.p1, axis);
    const PlanePoint p2 = drop_axis(corners.p2, axis), h = drop_axis(point, axis);
    const double w0 = (p1.u - p2.u) * (h.v - p1.v) - (p1.v - p2.v) * (h.u - p1.u);
    const double w1 = (p2.u - p0.u) * (h.v - p2.v) - (p2.v - p0.v) * (h.u - p2.u);
    // The axis' component of (p2 - p0) x (p1 - p0), as the pairs are cyclic.
    const float area2 = static_cast<float>((p2.u - p0.u) * (p1.v - p0.v) - (p2.v - p0.v) * (p1.u - p0.u));
    return {w0, w1, area2};
}

/// The angle at the first vertex weights the third: smoothed scenes owe their look to it.
double corner_weight(const Triangle& face, int vertex) {
    const auto [angle0, angle1] = triangle_corner_angles(face);
    if (vertex == face.vtx[2])
        return angle0;
    if (vertex == face.vtx[1])
        return angle1;
    return std::numbers::pi - angle0 - angle1;
}

VertexNormalEntry vertex_normals_compute(int face_index) {
    const PagedArray<Triangle>& faces = face_store();
    const Triangle face = faces[face_index];
    const Vec3 normal = face.unit_normal();
    const double smooth_cos = material_at(face.material).smooth_cos;

    VertexNormalEntry entry;
    for (int corner = 0; corner < 3; ++corner) {
        const int vertex = face.vtx[corner];
        Vec3& sum = entry.normals[corner] = normal * corner_weight(face, vertex);
        vertex_for_each_face(vertex, [&](int neighbour_index) {
            const Triangle& neighbour = faces[neighbour_index];
            if (neighbour_index == face_index || neighbour.material != face.material)
                return;
            // A neighbour that is wound the other way round counts with its normal reversed.
            const double cosine = dot(normal, neighbour.unit_normal());
            const double side = cosine >= smooth_cos ? 1 : -1;
            if (side * cosine < smooth_cos)
                return;
            sum += neighbour.unit_normal() * (side * corner_weight(neighbour, vertex));
            entry.smoothed |= side * cosine < 1;
        });
    }
    return entry;
}

void smooth_normal(RayState& ray, const Triangle& face, const LastHit& hit) {
    const VertexNormalEntry& entry = triangle_vertex_normals(ray.face_index);
    if (!entry.smoothed)
        return;
    const auto [w0, w1, area2] = face_weights(face, hit.point);
    const Vec3 sum = entry.normals[0] * w0 + entry.normals[1] * w1 + entry.normals[2] * (area2 - w0 - w1);
    ray.normal = normalised(area2 < 0 ? -sum : sum);
    ray.normal_flags = normal_smooth;

    const double along_ray = dot(ray.normal, ray.dir);
    if ((along_ray > 0) != (hit.denom > 0)) {
        ray.normal = normalised(ray.normal - ray.dir * along_ray);
        ray.normal_flags |= normal_bent;
    }
}

inline void fill_hit(RayState& ray, const Triangle& face, const LastHit& hit) {
    ray.tree = material_at(face.material).tree.get();
    ray.t_hit = hit.t;
    ray.hit_point = hit.point;
    ray.normal = face.unit_normal();
    ray.normal_flags = 0;
    if (face.smooth())
        smooth_normal(ray, face, hit);
}

} // namespace

std::optional<LastHit> ray_triangle_hit(const Triangle& face, const Vec3& origin, const Vec3& dir, double t_max) {
    return ray_triangle_hit(face, vertex_store(), origin, dir, t_max);
}

void shading_normal(RayState& ray, int face_index, const LastHit& hit) {
    ray.face_index = face_index;
    fill_hit(ray, face_store()[face_index], hit);
}

void ray_hit_on_face(RayState& ray) {
    const Triangle& face = face_store()[ray.face_index];
    const Vec3 normal = face.unit_normal();
    const double denom = dot(normal, ray.dir);
    // A ray that runs within the face's plane meets it about where the face is.
    const double t = denom != 0 ? (face.plane_d - dot(normal, ray.origin)) / denom
                                : dot(vertex_store()[face.vtx[0]].pos - ray.origin, ray.dir);
    fill_hit(ray, face, {t, denom, ray.origin + ray.dir * t});
}

const VertexNormalEntry& triangle_vertex_normals(int face_index) {
    if (normal_cache.slots.empty())
        normal_cache.slots.resize(NORMAL_CACHE_SIZE);
    VertexNormalCache::Slot& slot = normal_cache.slots[face_index % NORMAL_CACHE_SIZE];
    if (slot.face_index != face_index)
        slot = {face_index, vertex_normals_compute(face_index)};
    return slot.entry;
}

void normal_cache_reset() {
    normal_cache = {};
}
