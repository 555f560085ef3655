// render/trace/ray.h: a ray, its hit and the colour that it brings back.
//
// Everything about one ray travels in this record, so tracing and shading keep no state from ray to ray apart from
// caches. The face is named by its index: a pointer into the triangle store would not survive a page-out.
#pragma once

#include "foundation/colour.h"
#include "foundation/vec3.h"

struct PropNode;

/// Nearer hits are taken for the surface that the ray leaves. In centimetres.
constexpr double RAY_T_MIN = 0.00001;
constexpr double ray_unbounded = 1e30;

/// Where a face index is expected: none.
constexpr int no_face = -1;

constexpr int normal_bent = 0x1;   ///< The normal was bent perpendicular to the ray, to stay on the face's side of it.
constexpr int normal_smooth = 0x2; ///< The normal was interpolated between the vertices.

struct RayState {
    Vec3 origin;
    Vec3 dir;                     ///< Shading expects unit length; the queries take any.
    double t_max = ray_unbounded; ///< No hit is accepted beyond it.

    /// The reflections and the transmissions on the path so far. They also choose the hit caches.
    int reflect_level = 0, refract_level = 0;
    int rays_cast = 0; ///< For the whole sample so far: a child starts from its parent's count, and hands it back.
    RgbColour weight{255, 255, 255}; ///< How much of this ray's colour reaches the eye.

    int face_index = no_face;
    const PropNode* tree = nullptr; ///< The property tree of the face's material.
    double t_hit = 0;
    Vec3 hit_point;
    Vec3 normal;          ///< The shading normal; unit length.
    int normal_flags = 0; ///< normal_bent, normal_smooth

    RgbColour colour;
    RgbColour filter; ///< What a transparent layer lets through of the picture behind it; see shade_layer.

    int level_total() const { return reflect_level + refract_level; }
};
