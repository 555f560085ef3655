/*
 * Turns the entities of a DXF drawing into polygons of the scene. convert settles the matrix and
 * layer of an entity and chooses by its type: an insertion goes through expand, which calls
 * convert again for the contents of the block, and other shapes become outlines that end in
 * dxf_emit_polygon. Blocks have to be defined before an insertion of them is converted. A false
 * result stands for an undefined block or a mesh with unusable dimensions, and it is passed up
 * through the insertions around it.
 */
#include "cadimport/dxf/convert.h"

#include "cadimport/dxf/curves.h"
#include "foundation/errors.h"
#include "foundation/scoped_value.h"
#include "foundation/text/strings.h"
#include "toolkit/window/cursors.h"

#include <algorithm>

namespace {

constexpr int depth_max = 100;
// Counts entities as often as they are inserted: a block of 1,000 entities exceeds it at the
// 10,001st insertion.
constexpr int expanded_max = 10'000'000;
constexpr int runaway_beeps = 3;
/// Layouts insert it without defining it.
constexpr std::string_view viewport_block = "VIEWPORT";

using Quad = std::array<Vec3, 4>;

/// The points of lines and faces are in the coordinates around them, whatever their extrusion direction.
bool has_own_axes(const DxfEntity& entity) {
    using enum DxfKeyword;
    const DxfKeyword type = entity.type;
    return entity.extrusion != Vec3{} && type != line && type != line_3d && type != face_3d && type != trace;
}

// Turns A B C A into A B C. A single point is kept, so a list that has points never becomes empty.
std::span<const Vec3> without_repeated_end(std::span<const Vec3> points) {
    return points.size() > 1 && points.back() == points.front() ? points.first(points.size() - 1) : points;
}

} // namespace

// Names are stored in upper case and looked up the same way, so their case does not matter.
// Defining a name again replaces the earlier block with an empty one.
DxfBlock& DxfConverter::define_block(std::string_view name, Vec3 base) {
    return blocks_[util_str_upper(name)] = {base, {}};
}

bool DxfConverter::convert(const DxfEntity& entity, Place place) {
    // Left out on purpose, so not a failure. For an insertion this skips the whole block.
    if (place.layer == dxf_layer_excluded)
        return true;
    if (flatland_)
        place.matrix = matrix_translation({0, 0, entity.elevation}) * place.matrix;
    // The factor on the right acts on a point first, as with the block matrix in expand. The
    // entity's own axes are therefore resolved before its placement, and the elevation is added
    // after it.
    if (has_own_axes(entity))
        place.matrix = place.matrix * dxf_ocs_matrix(entity.extrusion);

    // Read for every type, so each entity must have at least one point.
    const Vec3 centre = entity.points.front();
    switch (entity.type) {
    case DxfKeyword::insert: return expand(entity, place);
    case DxfKeyword::polyline: return emit_any_polyline(entity, place);
    case DxfKeyword::line: emit_line(entity, place); break;
    case DxfKeyword::solid: emit_prism(entity.points, Outline::closed, entity.thickness, place); break;
    case DxfKeyword::circle:
        emit_prism(dxf_circle_points(centre, entity.radius), Outline::closed, entity.thickness, place);
        break;
    case DxfKeyword::arc:
        // An open outline gets no side between its ends when it has a thickness.
        emit_prism(dxf_arc_points(centre, entity.radius, entity.angle, entity.end_angle), Outline::open,
                   entity.thickness, place);
        break;
    default: dxf_emit_polygon(without_repeated_end(entity.points), place);
    }
    return true;
}

bool DxfConverter::expand(const DxfEntity& insert, const Place& place) {
    // A block that inserts itself twice would never be done, so the whole insertion is given up at the first excess.
    runaway_ &= depth_ > 0;
    // The exchange lets the beeps sound once per outermost insertion. The flag then makes the
    // remaining nested insertions return at once, until an insertion at depth 0 clears it.
    if (depth_ > depth_max && !std::exchange(runaway_, true))
        for (int beep = 0; beep < runaway_beeps; ++beep)
            win_beep();
    if (runaway_)
        return true;

    const auto found = blocks_.find(util_str_upper(insert.block_name));
    if (found == blocks_.end()) {
        if (insert.block_name != viewport_block)
            input_.log.dxf_error(DxfFault::undefined_block);
        return insert.block_name == viewport_block;
    }

    const DxfBlock& block = found->second;
    const Matrix4 matrix =
        place.matrix * dxf_insert_matrix(block.base, insert.scale, insert.angle, insert.points.front());
    const ScopedValue deeper(depth_, depth_ + 1);
    bool converted = true;
    for (auto entity = block.entities.rbegin(); entity != block.entities.rend(); ++entity) {
        if (++expanded_ > expanded_max)
            err_raise(Error::scene_full);
        // Uses &= so that one failed entity does not keep the others from being converted.
        converted &= convert(*entity, {matrix, layer_in_block(*entity, place.layer)});
    }
    return converted;
}

/// An insertion on the drawing's first layer leaves the layers of its block alone.
int DxfConverter::layer_in_block(const DxfEntity& entity, int insert_layer) const {
    // With the option on, a line on layer 5 in a block inserted on layer 3 ends up on layer 3;
    // inserted on layer 0, it stays on 5. Nested insertions keep their own layer.
    const bool inherits = options_.dxf_insert_layer && entity.type != DxfKeyword::insert && insert_layer != 0;
    return inherits ? insert_layer : entity.layer;
}

void DxfConverter::emit_line(const DxfEntity& line, const Place& place) {
    const Vec3 start = line.points[0], end = line.points[1];
    // A line is not turned by its extrusion in convert, so its thickness has to follow that
    // direction here. Prisms can rise along z because their matrix is already turned.
    const Vec3 rise = line.thickness * (line.extrusion != Vec3{} ? line.extrusion : Vec3{0, 0, 1});
    if (line.thickness == 0)
        dxf_emit_polygon(line.points, place);
    else
        dxf_emit_polygon(Quad{start, end, end + rise, start + rise}, place);
}

// An open polyline yields nothing unless the option closes it, and that still counts as converted.
bool DxfConverter::emit_any_polyline(const DxfEntity& polyline, const Place& place) {
    if (polyline.flags & POLYLINE_MESH)
        return dxf_emit_mesh(polyline, place);
    if (polyline.flags & POLYLINE_POLYFACE) {
        dxf_emit_polyface(polyline, place);
    } else if ((polyline.flags & POLYLINE_CLOSED) || options_.dxf_close_polylines) {
        // Closed on a copy, since the entity may belong to a block that is inserted again.
        std::vector<Vec3> path = polyline.points;
        if (path.back() != path.front())
            path.push_back(path.front());
        dxf_emit_polyline(polyline, path, place);
    }
    return true;
}

void DxfConverter::dxf_emit_polyline(const DxfEntity& polyline, std::span<const Vec3> path, const Place& place) {
    const double width = polyline.start_width;
    if (width != 0 && width == polyline.end_width)
        return emit_prism(dxf_width_outline(path, width), Outline::closed, polyline.thickness, place);
    // A width that changes along the path is reported, and the path is then drawn as if it had
    // none.
    if (width != 0)
        input_.log.dxf_error(DxfFault::tapering_width);
    emit_prism(path, Outline::closed, polyline.thickness, place);
}

bool DxfConverter::dxf_emit_mesh(const DxfEntity& mesh, const Place& place) {
    const int rows = mesh.rows, columns = mesh.columns;
    // Multiplied in 64 bits, because large counts such as 70,000 by 70,000 overflow an int.
    if (rows < 2 || columns < 2 || std::int64_t{rows} * columns > std::ssize(mesh.points))
        return false;
    // A closed mesh of 4 rows has 4 strips, the last from row 3 back to row 0 by way of the
    // remainder below. Columns are not joined up.
    const int strips = mesh.flags & POLYLINE_CLOSED ? rows : rows - 1;
    for (int strip = 0; strip < strips; ++strip) {
        const Vec3 *row = &mesh.points[strip * columns], *next = &mesh.points[(strip + 1) % rows * columns];
        for (int column = columns - 1; column > 0; --column)
            dxf_emit_polygon(without_repeated_end(Quad{row[column], row[column - 1], next[column - 1], next[column]}),
                             place);
    }
    return true;
}

void DxfConverter::dxf_emit_polyface(const DxfEntity& mesh, const Place& place) {
    std::vector<Vec3> path;
    for (const DxfFace& face : mesh.faces) {
        path.clear();
        // Corner numbers start at 1 and a 0 ends the face early: 3, 1, 2, 0 takes points 2, 0 and
        // 1 of the array.
        for (auto number = face.begin(); number != face.end() && *number != 0; ++number)
            path.push_back(mesh.points[*number - 1]);
        if (mesh.flags & POLYLINE_CLOSED)
            path.push_back(path.front());
        dxf_emit_polyline(mesh, path, place);
    }
}

void DxfConverter::emit_prism(std::span<const Vec3> base, Outline outline, double thickness, const Place& place) {
    if (outline == Outline::closed)
        base = without_repeated_end(base);
    dxf_emit_polygon(base, place);
    if (thickness != 0)
        dxf_emit_thickness(base, outline, thickness, place);
}

void DxfConverter::dxf_emit_thickness(std::span<const Vec3> base, Outline outline, double thickness,
                                      const Place& place) {
    const Vec3 rise{0, 0, thickness};
    // Reversed, so that the top faces away from the base.
    std::vector<Vec3> top(base.rbegin(), base.rend());
    for (Vec3& point : top)
        point += rise;
    dxf_emit_polygon(top, place);

    const auto side = [&](Vec3 from, Vec3 to) { dxf_emit_polygon(Quad{from, to, to + rise, from + rise}, place); };
    // The base must not be empty, as size() - 1 is unsigned. Four points give the sides 3-2, 2-1
    // and 1-0, and the closing one is 0-3.
    for (std::size_t index = base.size() - 1; index > 0; --index)
        side(base[index], base[index - 1]);
    // With two points the closing side would repeat the only one there is.
    if (outline == Outline::closed && base.size() > 2)
        side(base.front(), base.back());
}

void DxfConverter::dxf_emit_polygon(std::span<const Vec3> points, const Place& place) {
    input_.layers.set_current(place.layer);
    positions_.clear();
    for (const Vec3& point : points) {
        const Vec3 placed = matrix_apply_point(place.matrix, point) * options_.dxf_unit_scale;
        // Height is z in the drawing and y in the scene: (1, 2, 3) becomes (1, 3, 2).
        positions_.push_back({placed.x, placed.z, placed.y});
    }
    // Still written, without points, so that it counts against the limit that ends a runaway drawing.
    if (!std::ranges::all_of(positions_, cad_position_is_sound)) {
        input_.log.dxf_error(DxfFault::not_converted);
        positions_.clear();
    }

    numbers_.clear();
    // Comes after the check of all positions, so a rejected polygon leaves no vertices behind.
    for (const Vec3& position : positions_)
        numbers_.push_back(run_.points.cad_weld_vertex(position));
    run_.polygons.add(place.layer, numbers_);
}
