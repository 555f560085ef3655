/*
 * Gives faces to other materials and moves records within the material table, keeping what refers
 * to a material by index in step. move_material is the step shared by joining, undoing and
 * deleting; it leaves the databases' ranges alone, so its callers must close the gap at the old
 * index, then open one at the new, or put saved ranges back. material_reassign joins the target to
 * the database if needed, hands over the faces and notes which flags that changed. The undo goes
 * the other way round: faces and flags first, then the record's place, settings and ranges.
 */
#include "materials/editing/reassign.h"

#include "foundation/errors.h"
#include "render/preview/hit_records.h"
#include "render/preview/reshade.h"
#include "render/trace/kernels.h"
#include "scene/geometry/databases.h"
#include "scene/geometry/edges.h"
#include "scene/geometry/geometry.h"
#include "scene/material/current.h"
#include "scene/modified.h"
#include "scene/stage/reorder.h"

#include <utility>

namespace {

/// Moves a record to another place of the table; the ranges of the databases are left to the caller.
void move_material(int from, int to) {
    // The selection goes before the records shift, as an index held across the move could name a
    // different material afterwards.
    material_snapshot_drop();
    material_select(material_none);
    list_move(material_table(), from, to);
    dependency_bitmap_move(from, to);

    PagedArray<Triangle>& faces = face_store();
    // Moving 5 to 2 turns 5 into 2 and 2, 3, 4 into 3, 4, 5; other indices stay. Faces are read
    // through a const view and written only when their index changes.
    for (int face = 0; face < faces.size(); ++face) {
        const int material = std::as_const(faces)[face].material;
        if (const int moved = index_after_move(material, from, to); moved != material)
            faces[face].material = static_cast<std::uint16_t>(moved);
    }
    edges_invalidate();
    hit_records_follow_faces();
}

// Each comparison counts as 0 or 1. Removing index 5 turns the range 3 to 8 into 3 to 7, and 8 to
// 10 into 7 to 9; the end is exclusive. A range starting at 5 keeps its start and loses one at its
// end.
void ranges_close_gap(int removed) {
    for (DatabaseRecord& database : databases()) {
        database.first_material -= database.first_material > removed;
        database.end_material -= database.end_material > removed;
    }
}

// Expects ranges in which the gap is already closed. Inserting at 4 for an owner of 1 to 4 makes
// it 1 to 5, and a following 4 to 6 becomes 5 to 7. The owner is named because the index alone
// cannot tell whether 4 extends the first range or starts the second.
void ranges_take_in(int inserted, DatabaseRecord& owner) {
    for (DatabaseRecord& database : databases())
        if (&database != &owner && database.first_material >= inserted) {
            ++database.first_material;
            ++database.end_material;
        }
    ++owner.end_material;
}

void box_add_face(Box& box, const Triangle& face) {
    for (const int vertex : face.vtx)
        box.add(std::as_const(vertex_store())[vertex].pos);
}

// Walks the faces of the whole scene, so it costs the same for a small material as for a large
// one.
Box box_of_faces(int material) {
    const PagedArray<Triangle>& faces = face_store();
    Box box;
    for (int index = 0; index < faces.size(); ++index)
        if (const Triangle face = faces[index]; face.material == material)
            box_add_face(box, face);
    return box;
}

/// Smoothed normals depend on the materials of the neighbours, so the faces that stay are mapped again too. Faces that
/// take another material's flags may also come to let light through, or stop it.
void refresh_pixels(int material) {
    const PixelBitmap* pixels = dependency_bitmap(material);
    reshade_add_bitmap(pixels);
    reshade_retrack_add_bitmap(pixels);
    reshade_remap_add_bitmap(pixels);
    reshade_shadows_of(material);
}

} // namespace

int material_database(int material) {
    for (int index = 0; const DatabaseRecord& database : databases()) {
        if (material >= database.first_material && material < database.end_material)
            return index;
        ++index;
    }
    return -1;
}

int material_join_database(int material, int neighbour) {
    const int database = material_database(neighbour);
    if (database < 0)
        err_fatal("Internal Error : affect_sl\n");
    // The record must be edited before the move: afterwards this reference would stand for
    // whatever record has come to that slot.
    Material& joining = material_at(material);
    joining.db_index = database;
    joining.smooth_cos = material_at(neighbour).smooth_cos;
    joining.flags =
        material_at(neighbour).flags | (joining.flags & (MAT_TRANSPARENT | MAT_REFRACTIVE | MAT_REFLECTIVE));
    joining.tree_slot = joining.leaf_sel = joining.layer_sel = 0;

    // The place counts as if the material had already been taken out. Material 9 joining 4 goes to
    // 5; material 2 joining 4 goes to 4, since the neighbour slides down to 3.
    const int place = material > neighbour ? neighbour + 1 : neighbour;
    move_material(material, place);
    // The gap is closed in the old numbering and the new place is counted in the closed one, so
    // these two cannot change places.
    ranges_close_gap(material);
    ranges_take_in(place, databases()[database]);
    return place;
}

// The list must not be empty, as its first face tells which material they leave.
void medit_assign_faces(std::span<const int> faces, int material) {
    const int previous = face_store()[faces.front()].material;
    Material& source = material_at(previous);
    Material& target = material_at(material);
    for (const int index : faces) {
        face_store()[index].material = static_cast<std::uint16_t>(material);
        box_add_face(target.box, Triangle(face_store()[index]));
    }
    // A box can grow face by face but not shrink, so the source's is rebuilt, after the loop so
    // that the faces just given away no longer count.
    source.box = box_of_faces(previous);
    source.face_count -= static_cast<int>(faces.size());
    target.face_count += static_cast<int>(faces.size());
    target.flags |= source.flags | MAT_HAS_FACES;
    if (source.face_count == 0)
        source.flags &= ~(MAT_HAS_BITMAP | MAT_HAS_FACES);

    // What is derived from the faces' materials is renewed before the pixels of both materials are
    // marked.
    edges_invalidate();
    normal_cache_reset();
    hit_records_follow_faces();
    refresh_pixels(previous);
    refresh_pixels(material);
    scene_modified() = true;
}

Reassignment material_reassign(std::span<const int> faces, int material) {
    Reassignment change{.faces = {faces.begin(), faces.end()}};
    if (material_database(material) < 0) {
        std::vector<std::pair<int, int>> ranges;
        for (const DatabaseRecord& database : databases())
            ranges.emplace_back(database.first_material, database.end_material);
        // The settings and ranges are copied before the join overwrites them.
        change.join = {material, material_at(material), std::move(ranges)};
        material = material_join_database(material, face_store()[faces.front()].material);
    }
    // The join may have moved the source too.
    change.source = face_store()[faces.front()].material;
    change.target = material;
    const int source_flags = material_at(change.source).flags, target_flags = material_at(material).flags;
    medit_assign_faces(faces, material);
    // Flags lost are those set before and not after; flags gained are the reverse. With source 6
    // and target 1, the target becomes 7 and has gained 6. What a join changed is not counted
    // here, as it is kept in the settings.
    change.taken_from_source = source_flags & ~material_at(change.source).flags;
    change.added_to_target = material_at(material).flags & ~target_flags;
    return change;
}

void material_reassign_undo(const Reassignment& change) {
    Material &source = material_at(change.source), &target = material_at(change.target);
    // Kept because the call below merges the target's flags into the source's.
    const int source_flags = source.flags;
    medit_assign_faces(change.faces, change.source);
    // Giving faces passes flags on, which taking them back must not.
    source.flags = source_flags | change.taken_from_source;
    target.flags &= ~change.added_to_target;
    if (!change.join)
        return;

    // From here on the two references above may stand for other records, so the flags had to be
    // settled first.
    move_material(change.target, change.join->from);
    // What the join took from the faces' material; a new name stays.
    Material& left = material_at(change.join->from);
    const MaterialSettings& kept = change.join->settings;
    left.db_index = kept.db_index;
    left.smooth_cos = kept.smooth_cos;
    left.flags = kept.flags;
    left.tree_slot = kept.tree_slot;
    left.leaf_sel = kept.leaf_sel;
    left.layer_sel = kept.layer_sel;
    // The ranges are put back from the copy rather than worked out, in the order in which they
    // were saved.
    for (std::size_t index = 0; index < change.join->ranges.size() && index < databases().size(); ++index)
        std::tie(databases()[index].first_material, databases()[index].end_material) = change.join->ranges[index];
}

void material_delete(int material) {
    const int last = material_count() - 1;
    // With the material moved to the end, the records behind it slide down by one and a single
    // slot is cut off. A face still naming it would be left with an index beyond the table.
    move_material(material, last);
    ranges_close_gap(material);
    dependency_bitmap_forget(last);
    material_table_remove(last);
    scene_modified() = true;
}
