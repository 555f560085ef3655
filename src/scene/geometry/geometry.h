// scene/geometry/geometry.h: the scene's vertices and triangles.
//
// They live in paged arrays, so that a model larger than memory still opens, and refer to each other by index. A
// triangle carries what the ray test needs before it touches a vertex. A vertex is its position alone, since the ray
// tests read three for each face that they try; the faces around it, from which smooth normals and edges are made, are
// listed apart, and only when first asked for: a render without smooth faces never needs them. Loading only appends. An
// element's address lasts as long as the paged array says: across anything that may allocate, keep the index or a copy.
#pragma once

#include "foundation/paged_array.h"
#include "foundation/vec3.h"
#include "scene/geometry/box.h"

#include <array>
#include <cstdint>
#include <span>

/// Padded to 32 bytes, so that a vertex lies within one cache line and the page look-up finds it with a shift.
struct Vertex {
    Vec3 pos;
    double unused = 0;
};

/// Face indices in the order of their arrival; the free slots, at the end, hold -1.
using FaceSlots = std::array<std::int32_t, 8>;
constexpr FaceSlots no_faces{-1, -1, -1, -1, -1, -1, -1, -1};

/// The faces around a vertex, from which smooth normals and edges are made: eight in the record, the rest in blocks
/// of eight in `link_store`.
struct VertexFaces {
    FaceSlots faces = no_faces;
    std::int32_t more = -1; ///< the first block of further faces in `link_store`
    std::int32_t last = -1; ///< the last block, so that the hub of a large fan gains a face in constant time
};

struct VertexLinks {
    FaceSlots faces = no_faces;
    std::int32_t next = -1;
};

constexpr std::uint8_t TRI_AXIS_MASK = 0x3;
constexpr std::uint8_t TRI_SMOOTH = 0x4;

/// What the ray test reads before it fetches a vertex. What the test and the smooth normals need besides is worked out
/// from the vertices where it is used, which never move once they are loaded: a large scene keeps 32 bytes a face.
struct Triangle {
    std::uint8_t tri_flags = 0; ///< TRI_*
    std::uint16_t material = 0;
    std::array<std::int32_t, 3> vtx{};
    std::array<float, 3> normal{}; ///< unit, along (p2 - p0) x (p1 - p0)
    float plane_d = 0;             ///< normal . p0

    /// The dominant axis of the normal: 0 x, 1 y, 2 z.
    int axis() const { return tri_flags & TRI_AXIS_MASK; }
    bool smooth() const { return (tri_flags & TRI_SMOOTH) != 0; }
    Vec3 unit_normal() const { return {normal[0], normal[1], normal[2]}; }
};

static_assert(sizeof(Vertex) == 32 && sizeof(VertexFaces) == 40 && sizeof(Triangle) == 32);

/// The stores are the same objects for the whole run: a hot loop may keep the references.
PagedArray<Vertex>& vertex_store();
PagedArray<Triangle>& face_store();
PagedArray<VertexLinks>& link_store();

/// The number of faces; -1 from a reset until the first load.
int face_total();

/// Sets `face_total` from the store and marks the edges stale: call it when faces have been added.
void geometry_commit();

/// Gives the scene empty stores, freeing all that they held.
void app_stores_create();

/// Drops the vertices and faces from these counts on. No face that stays may use a vertex that goes.
void geometry_truncate(int vertex_count, int face_count);

/// Appends a vertex without faces and returns its index.
int vertex_add(const Vec3& position);

/// Appends a face over three vertices and counts it for its material, whose box the caller grows. A face without area
/// is left out, and false returned. `smooth` asks for smooth shading, unless the material has it switched off.
bool triangle_add(int material, const std::array<int, 3>& vertices, const std::array<Vec3, 3>& positions, bool smooth);

/// The same, looking the positions up.
bool triangle_add(int material, const std::array<int, 3>& vertices, bool smooth);

/// The faces around a vertex, after listing those of every face added since the last call.
VertexFaces vertex_faces(int vertex);

/// The dominant component of (p2 - p0) x (p1 - p0), rounded to a float as the ray test rounds it: the face's double
/// area seen along its axis, signed.
float triangle_area2(const Triangle& face);

/// The corner angles at p0 and p1, folded into [0, pi / 2].
std::array<float, 2> triangle_corner_angles(const Triangle& face);

/// Calls `visit(face)` with the index of every face that uses the vertex, in the order of their arrival. A call after
/// faces were added reads those faces.
template <class Visit>
void vertex_for_each_face(int vertex, Visit&& visit) {
    // Copies: the visitor may page the records out.
    const VertexFaces around = vertex_faces(vertex);
    // False at the first free slot, which no face follows.
    const auto visit_slots = [&](std::span<const std::int32_t> slots) {
        for (const int face : slots) {
            if (face < 0)
                return false;
            visit(face);
        }
        return true;
    };
    if (!visit_slots(around.faces))
        return;
    for (int next = around.more; next >= 0;) {
        const VertexLinks block = link_store()[next];
        if (!visit_slots(block.faces))
            return;
        next = block.next;
    }
}

/// Sets the smooth bit of the current material's faces when it has smoothing on, and clears it otherwise.
void smooth_flags_update();

using SceneBox = Box;

/// Around all faces; empty when there are none.
const SceneBox& scene_box();

/// Rebuilds the scene box from the boxes of the materials.
void scene_box_update();
