/*
 * Builds one entity from the stream of groups, starting at the record on which the stream stands
 * and stopping at the next one. The type fixes how many points the record can have, and each group
 * then goes to the layer, a coordinate or a named field. A polyline goes on to consume the vertex
 * records behind it, while a four-cornered shape has its corners put in order. The group reference
 * held in the loops is to the stream's current group, whose contents change with each step.
 */
#include "cadimport/dxf/entity.h"

#include "cadimport/dxf/curves.h"

#include <algorithm>

namespace {

/// A vertex that curve or spline fitting has made, or that carries a tangent for it.
constexpr int VERTEX_FITTED = 1 | 2 | 8;
constexpr int VERTEX_OF_MESH = 64;

struct Vertex {
    Vec3 position;
    double bulge = 0;
    int flags = 0;
    DxfFace face{};
};

/// How many points the entity's own record can have.
int point_count_of(DxfKeyword type) {
    using enum DxfKeyword;
    // A count of 0 marks a record without geometry, which dxf_read_entity rejects. A polyline's
    // single point is only a holder for its height, until the vertices replace it.
    switch (type) {
    case circle:
    case arc:
    case insert:
    case polyline:
    case block: return 1;
    case line:
    case line_3d: return 2;
    case solid:
    case trace:
    case face_3d: return 4;
    default: return 0;
    }
}

/// Returns the index of the point of which the group is a coordinate, or -1.
int apply_coordinate(const DxfGroup& group, std::span<Vec3> points) {
    constexpr int codes_per_axis = DXF_Y - DXF_X;
    // Tens select the axis and units the point: 21 in a line is axis 1 of point 1, the y of its
    // end. Thickness, 39, gives axis 2 and index 9, beyond the four points an entity can have
    // here, so it is left for dxf_apply_group.
    const int axis = (group.code - DXF_X) / codes_per_axis, index = group.code % codes_per_axis;
    // The first test is needed because codes just below the first coordinate would also divide to
    // axis 0.
    if (group.code < DXF_X || axis > 2 || index >= std::ssize(points))
        return -1;
    points[index][axis] = group.real;
    return index;
}

/// Codes with several meanings fill each of them; the entity's type decides which is used.
void dxf_apply_group(const DxfGroup& group, DxfEntity& entity) {
    switch (group.code) {
    case DXF_NAME: entity.block_name = group.text; break;
    case DXF_ELEVATION: entity.elevation = group.real; break;
    case DXF_THICKNESS: entity.thickness = group.real; break;
    case DXF_RADIUS: entity.radius = entity.start_width = group.real; break;
    case DXF_X_SCALE: entity.scale.x = entity.end_width = group.real; break;
    case DXF_Y_SCALE: entity.scale.y = group.real; break;
    case DXF_Z_SCALE: entity.scale.z = group.real; break;
    case DXF_ANGLE: entity.angle = group.real; break;
    case DXF_END_ANGLE: entity.end_angle = group.real; break;
    case DXF_FLAGS: entity.flags = group.integer(); break;
    case DXF_MESH_ROWS: entity.rows = group.integer(); break;
    case DXF_MESH_COLUMNS: entity.columns = group.integer(); break;
    case DXF_EXTRUSION_X: entity.extrusion.x = group.real; break;
    case DXF_EXTRUSION_Y: entity.extrusion.y = group.real; break;
    case DXF_EXTRUSION_Z: entity.extrusion.z = group.real; break;
    }
}

/// A face with three corners repeats the third. Solids and traces list theirs in the order 1, 2, 4, 3.
void settle_corners(DxfEntity& entity, bool has_fourth) {
    if (!has_fourth)
        entity.points[3] = entity.points[2];
    // Comes after the repetition above, so in a solid with three corners it exchanges two equal
    // points and changes nothing.
    if (entity.type != DxfKeyword::face_3d)
        std::swap(entity.points[2], entity.points[3]);
}

// The layer is shared with the polyline and the other vertices: the last one to name a layer other
// than the default decides for the whole. Corner numbers are limited before the sign is dropped,
// because the lowest int has no positive counterpart.
Vertex read_vertex(DxfInput& input, std::optional<int>& layer) {
    Vertex vertex;
    const DxfGroup& group = input.groups.current();
    while (input.groups.dxf_next_group()) {
        if (group.code == DXF_LAYER) {
            // Some programs leave the vertices on the default layer, wherever their polyline is.
            if (!layer || group.text != dxf_default_layer)
                layer = input.layers.number_of(group.text);
        } else if (group.code == DXF_BULGE) {
            vertex.bulge = group.real;
        } else if (group.code == DXF_FLAGS) {
            vertex.flags = group.integer();
        } else if (group.code >= DXF_FIRST_CORNER && group.code <= DXF_LAST_CORNER) {
            // A negative number only hides the edge that starts there.
            vertex.face[group.code - DXF_FIRST_CORNER] = std::abs(std::max(group.integer(), -INT32_MAX));
        } else {
            // With room for one point, only its x, y and z are taken; other codes are ignored.
            apply_coordinate(group, {&vertex.position, 1});
        }
    }
    return vertex;
}

void add_polyface_record(DxfEntity& mesh, const Vertex& vertex, DxfLog& log) {
    // A bulge is reported but has no further effect, and the record is still used.
    if (vertex.bulge != 0)
        log.dxf_error(DxfFault::bulge_in_polyface);
    // A record counts as a face only if it names a first corner and lacks the mesh flag; otherwise
    // its position becomes the next numbered vertex.
    if (vertex.face.front() != 0 && !(vertex.flags & VERTEX_OF_MESH))
        mesh.faces.push_back(vertex.face);
    else
        mesh.points.push_back(vertex.position);
}

void drop_broken_faces(DxfEntity& mesh) {
    std::erase_if(mesh.faces, [&](const DxfFace& face) {
        // Only the corners before the first 0 are compared. With 8 points, {1, 2, 9, 0} is dropped
        // and {1, 2, 8, 0} stays.
        return *std::max_element(face.begin(), std::ranges::find(face, 0)) > std::ssize(mesh.points);
    });
}

/// The list ends at any other record, so a missing "SEQEND" does no harm.
void read_vertices(DxfInput& input, DxfEntity& polyline, std::optional<int>& layer) {
    const bool flat = !(polyline.flags & (POLYLINE_3D | POLYLINE_MESH | POLYLINE_POLYFACE));
    // Must be read before the points are cleared, as it lies in the polyline's own point.
    const double height = polyline.points.front().z;
    std::vector<Vec3>& points = polyline.points;
    points.clear();

    double pending_bulge = 0;
    while (input.groups.record() == DxfKeyword::vertex) {
        Vertex vertex = read_vertex(input, layer);
        // Skipping leaves the pending bulge alone, so it applies to the next vertex that is kept.
        if (vertex.flags & VERTEX_FITTED)
            continue;
        if (polyline.flags & POLYLINE_POLYFACE) {
            add_polyface_record(polyline, vertex, input.log);
            continue;
        }
        // A vertex with a z of its own keeps it, even in a flat polyline.
        if (flat && vertex.position.z == 0)
            vertex.position.z = height;
        // A bulge belongs to the segment that starts at its vertex, so it waits here until the
        // next vertex gives the end. A pending one implies that a point has been stored, which
        // dxf_bulge_arc needs.
        if (pending_bulge != 0)
            dxf_bulge_arc(points, vertex.position, pending_bulge);
        else
            points.push_back(vertex.position);
        pending_bulge = vertex.bulge;
    }
    // The last bulge bends the segment back to the first vertex, whose position is then repeated
    // at the end. A single point would give a chord of no length.
    if (pending_bulge != 0 && points.size() > 1)
        dxf_bulge_arc(points, points.front(), pending_bulge);
    // Waits for the end of the list, when the number of vertices is final. Without faces it does
    // nothing.
    drop_broken_faces(polyline);
}

} // namespace

bool dxf_read_entity(DxfInput& input, DxfEntity& entity) {
    const DxfKeyword type = input.groups.record();
    // Every field returns to its default except the points, whose storage is moved through so that
    // its capacity can be used again.
    entity = {.type = type, .points = std::move(entity.points)};
    entity.points.assign(point_count_of(type), {});

    // Empty means that no layer was named, which differs from naming layer 0.
    std::optional<int> layer;
    bool has_fourth = false;
    const DxfGroup& group = input.groups.current();
    while (input.groups.dxf_next_group()) {
        if (group.code == DXF_LAYER)
            layer = input.layers.number_of(group.text);
        else if (const int point = apply_coordinate(group, entity.points); point >= 0)
            has_fourth |= point == 3;
        else
            dxf_apply_group(group, entity);
    }

    // By now the record's groups have been consumed, so even after a rejection the stream stands
    // on the next record.
    if (entity.points.empty())
        return false;
    if (type == DxfKeyword::polyline)
        read_vertices(input, entity, layer);
    else if (entity.points.size() == 4)
        settle_corners(entity, has_fourth);
    if (type != DxfKeyword::block)
        entity.layer = layer ? *layer : input.layers.current();
    // A polyline can end up without points when it had no vertices or none were kept.
    return !entity.points.empty();
}
