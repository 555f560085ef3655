/*
 * Holds the scene's vertices and faces, and the lists of the faces around each vertex, in one
 * static object. Loading code appends with vertex_add and triangle_add, then calls
 * geometry_commit, which publishes the face count and drops the edge table. The lists are not kept
 * up while faces are added: vertex_faces catches up when asked. Faces refer to vertices by index,
 * so the order of the stores must not change under them.
 */
#include "scene/geometry/geometry.h"

#include "foundation/math/numeric.h"
#include "scene/geometry/edges.h"
#include "scene/material/current.h"
#include "scene/modified.h"

#include <algorithm>
#include <cmath>

namespace {

struct Geometry {
    PagedArray<Vertex> vertices;
    PagedArray<VertexFaces> vertex_faces;
    PagedArray<Triangle> faces;
    PagedArray<VertexLinks> links;
    int linked_faces = 0; ///< The first faces, which the lists around the vertices hold.
    // Stays -1 until the first geometry_commit, and does not follow faces added after the last
    // one.
    int face_total = -1;
    SceneBox box;
};

Geometry& geometry() {
    static Geometry& scene = *new Geometry; // Never destroyed: the memory manager may go first.
    return scene;
}

/// Corner angles come from a table of arc sines, in steps of 0.002 from -1. Smooth shading is weighted by these
/// rounded values, so exact ones would change pictures.
constexpr int angle_steps = 1000;

std::array<float, angle_steps + 1> angle_table_build() {
    std::array<float, angle_steps + 1> table{};
    double sine = -1;
    for (float& angle : table) {
        angle = static_cast<float>(std::asin(sine));
        // The cap matters because the rounding errors of the repeated steps could push the sine
        // past 1, where asin gives NaN.
        sine = std::min(sine + 2.0 / angle_steps, 1.0);
    }
    return table;
}

/// The angle between two edges, or its supplement when that is smaller.
float corner_angle(const Vec3& first, const Vec3& second) {
    static const auto angle_table = angle_table_build();
    // The length of a cross product has no sign, so the sine lies in 0 to 1 and only the upper
    // half of the table is used. Angles of 30 and 150 degrees both have sine 0.5, hence index 750
    // and about 0.524 radians.
    const double sine = length(cross(first, second)) / (length(first) * length(second));
    return angle_table[std::clamp(to_int((sine + 1) * (angle_steps / 2)), angle_steps / 2, angle_steps)];
}

// Ties go to x before y and to y before z.
int dominant_axis(const Vec3& normal) {
    const double x = std::abs(normal.x), y = std::abs(normal.y), z = std::abs(normal.z);
    return x >= y && x >= z ? 0 : y >= z ? 1 : 2;
}

bool take_slot(std::span<std::int32_t> slots, int face) {
    const auto free = std::ranges::find(slots, -1);
    if (free == slots.end())
        return false;
    *free = face;
    return true;
}

// While `last` is negative the face goes into the vertex's own slots, afterwards into the newest
// block. When that place is full, a new block is chained on: to `more` if it is the first, else to
// `next` of the block before it.
void vertex_link_face(int face, int vertex) {
    VertexFaces& corner = geometry().vertex_faces[vertex];
    PagedArray<VertexLinks>& links = link_store();
    if (corner.last < 0 ? take_slot(corner.faces, face) : take_slot(links[corner.last].faces, face))
        return;
    VertexLinks block;
    block.faces[0] = face;
    const int index = links.push_back(block);
    (corner.last < 0 ? corner.more : links[corner.last].next) = index;
    // Set only now, because the line above still needs the index of the former last block.
    corner.last = index;
}

} // namespace

PagedArray<Vertex>& vertex_store() {
    return geometry().vertices;
}

PagedArray<Triangle>& face_store() {
    return geometry().faces;
}

PagedArray<VertexLinks>& link_store() {
    return geometry().links;
}

int face_total() {
    return geometry().face_total;
}

void geometry_commit() {
    geometry().face_total = face_store().size();
    edges_invalidate();
}

void app_stores_create() {
    edges_invalidate();
    geometry() = Geometry{};
}

// Cuts both stores back to their first entries. The faces that stay must use only vertices that
// stay. `face_total` keeps its value until the next geometry_commit.
void geometry_truncate(int vertex_count, int face_count) {
    edges_invalidate();
    Geometry& scene = geometry();
    scene.vertices.set_size(vertex_count);
    scene.faces.set_size(face_count);
    if (scene.linked_faces > face_count) {
        // Listed again when next asked for.
        scene.vertex_faces.clear();
        scene.links.clear();
        scene.linked_faces = 0;
    }
    // Shrinks but never grows the lists; vertex_faces adds what is missing.
    scene.vertex_faces.set_size(std::min(scene.vertex_faces.size(), vertex_count));
}

int vertex_add(const Vec3& position) {
    return vertex_store().push_back({.pos = position});
}

// Refuses a triangle whose squared area is zero or not finite, before the material is touched, so
// a refusal leaves no trace in its counts.
bool triangle_add(int material, const std::array<int, 3>& vertices, const std::array<Vec3, 3>& positions, bool smooth) {
    const auto& [p0, p1, p2] = positions;
    const Vec3 area = cross(p2 - p0, p1 - p0);
    const double area_squared = dot(area, area);
    if (area_squared == 0 || !std::isfinite(area_squared))
        return false;
    // The quick inverse square root works in single precision.
    const Vec3 normal = area_squared > 1e-30 && area_squared < 1e30 ? vec_normalize(area) : normalised(area);

    Triangle face;
    face.material = static_cast<std::uint16_t>(material);
    face.vtx = vertices;
    face.normal = {static_cast<float>(normal.x), static_cast<float>(normal.y), static_cast<float>(normal.z)};
    // Uses the normal as stored in single precision, so that the plane fits the normal that later
    // code will read.
    face.plane_d = static_cast<float>(dot(face.unit_normal(), p0));
    face.tri_flags = static_cast<std::uint8_t>(dominant_axis(face.unit_normal()));

    Material& owner = material_at(material);
    ++owner.face_count;
    owner.flags |= MAT_HAS_FACES;
    if (smooth && owner.smooth_cos < smooth_cos_none) {
        // The first smooth face of a material whose limit is unset gives it the default one.
        if (owner.smooth_cos == smooth_cos_unset)
            owner.smooth_cos = smooth_cos_default;
        face.tri_flags |= TRI_SMOOTH;
    }

    face_store().push_back(face);
    return true;
}

bool triangle_add(int material, const std::array<int, 3>& vertices, bool smooth) {
    std::array<Vec3, 3> positions;
    std::ranges::transform(vertices, positions.begin(), [](int vertex) { return vertex_store()[vertex].pos; });
    return triangle_add(material, vertices, positions, smooth);
}

// One component of the cross product is twice the signed area of the triangle seen along that
// axis. Corners (0,0,0), (1,0,0), (0,1,0) give -1 along z. triangle_add crosses the edges in the
// same order, so the signs agree.
float triangle_area2(const Triangle& face) {
    const PagedArray<Vertex>& vertices = vertex_store();
    const Vec3 p0 = vertices[face.vtx[0]].pos, p1 = vertices[face.vtx[1]].pos, p2 = vertices[face.vtx[2]].pos;
    return static_cast<float>(cross(p2 - p0, p1 - p0)[face.axis()]);
}

// The angles at the first two corners. The second pair of edges encloses the supplement of the
// angle at p1, which has the same sine and so gives the same table entry.
std::array<float, 2> triangle_corner_angles(const Triangle& face) {
    const PagedArray<Vertex>& vertices = vertex_store();
    const Vec3 p0 = vertices[face.vtx[0]].pos, p1 = vertices[face.vtx[1]].pos, p2 = vertices[face.vtx[2]].pos;
    return {corner_angle(p1 - p0, p2 - p0), corner_angle(p1 - p0, p2 - p1)};
}

VertexFaces vertex_faces(int vertex) {
    Geometry& scene = geometry();
    while (scene.vertex_faces.size() < scene.vertices.size())
        scene.vertex_faces.push_back({});
    // Links only the faces added since the last call: with 100 linked and 104 in the store, faces
    // 100 to 103. The entries for new vertices must exist by now, as vertex_link_face indexes
    // them.
    for (; scene.linked_faces < scene.faces.size(); ++scene.linked_faces) {
        const std::array<std::int32_t, 3> corners = scene.faces[scene.linked_faces].vtx;
        for (const int corner : corners)
            vertex_link_face(scene.linked_faces, corner);
    }
    return scene.vertex_faces[vertex];
}

// Brings the faces of the current material in line with its smoothing limit. Without a current
// material nothing changes, and the scene is not marked as modified.
void smooth_flags_update() {
    const Material* material = material_cur_record();
    if (!material)
        return;
    const int index = material_current();
    const std::uint8_t smooth = material->smooth_cos < smooth_cos_none ? TRI_SMOOTH : 0;
    for (int page = 0; page < face_store().page_count(); ++page)
        for (Triangle& face : face_store().page(page))
            if (face.material == index)
                face.tri_flags = (face.tri_flags & ~TRI_SMOOTH) | smooth;
    scene_modified() = true;
}

const SceneBox& scene_box() {
    return geometry().box;
}

void scene_box_update() {
    // Starts from a new box, so that the scene's box can shrink as well as grow. The boxes of the
    // materials must be up to date before this.
    geometry().box = {};
    for (const Material& material : material_table())
        geometry().box.add(material.box);
}
