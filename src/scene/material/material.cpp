/*
 * Holds the materials in a fixed array whose first `count` records are in use. Growing and
 * truncating move that count, and removal shifts the later records down by one. Records given up
 * are reset to their defaults, so growing can hand them out as they are.
 */
#include "scene/material/material.h"

#include "foundation/check.h"
#include "scene/material/current.h"
#include "scene/material/prop_tree.h"

#include <algorithm>
#include <array>

namespace {

struct MaterialTable {
    std::array<Material, MATERIALS_MAX> records; ///< those from `count` on hold their defaults
    int count = 0;
};

MaterialTable& table() {
    // Never destroyed: freeing a material calls into modules that may be gone when the program ends.
    static MaterialTable& materials = *new MaterialTable;
    return materials;
}

} // namespace

std::span<Material> material_table() {
    return std::span(table().records).first(table().count);
}

std::span<const Material, MATERIALS_MAX> material_records() {
    return table().records;
}

int material_count() {
    return table().count;
}

// The address stays valid, but after a removal it may hold the material that followed.
Material& material_at(int index) {
    CHECK(index >= 0 && index < table().count);
    return table().records[index];
}

// Strictly less, so the count never reaches MATERIALS_MAX and material_none never names a record:
// with a limit of 10 and 7 in use, 2 fit and 3 do not.
bool material_table_has_room(int count) {
    return count < MATERIALS_MAX - table().count;
}

std::span<Material> material_table_grow(int count) {
    if (count < 1)
        return {};
    CHECK(material_table_has_room(count));
    table().count += count;
    return material_table().last(count);
}

void material_table_remove(int index) {
    CHECK(index >= 0 && index < table().count);
    material_at(index).shader.reset();
    // The snapshot's index could mean another material once the records shift.
    material_snapshot_drop();
    const auto later = material_table().subspan(index);
    // Removing index 1 of A, B, C, D gives A, C, D, B, and the truncation then clears B.
    std::rotate(later.begin(), later.begin() + 1, later.end());
    material_table_truncate(table().count - 1);
}

void material_table_truncate(int count) {
    while (table().count > std::max(count, 0)) {
        Material& last = material_table().back();
        last.shader.reset(); // First: a panel that closes may still look at the material.
        last = Material{};
        --table().count;
    }
}

void materials_reset() {
    material_snapshot_drop();
    material_table_truncate(0);
    material_select(material_none);
}

void material_bbox_add_point(int index, const Vec3& point) {
    material_at(index).box.add(point);
}

// Refraction counts only in a transparent block: an index of 1.5 there adds both flags, an index
// of 1 only MAT_TRANSPARENT.
void material_flags_update(Material& material) {
    material.flags &= ~MAT_REFRACTIVE;
    const auto note = [&](const ShadingBlock& block) {
        if (block.flags & SB_TRANSPARENT)
            material.flags |= block.refr_index != 1.0 ? MAT_TRANSPARENT | MAT_REFRACTIVE : MAT_TRANSPARENT;
        if (block.flags & SB_REFLECTIVE)
            material.flags |= MAT_REFLECTIVE;
    };
    prop_tree_each<LeafNode>(material.tree.get(), [&](const LeafNode& leaf) { note(leaf.block); });
    prop_tree_each<MapNode>(material.tree.get(), [&](const MapNode& map) { note(map.own); });
}
