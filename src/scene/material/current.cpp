/*
 * Keeps what is being edited: a material index, a node chosen in its tree, and the node opened to
 * the accessors. Selecting a material clears both nodes; material_node_select then sets the first,
 * and material_node_update copies it to the second, from which block, map and texture are found. A
 * snapshot beside them holds a copy of one material's settings and tree, which a restore puts back
 * through prop_tree_replace.
 */
#include "scene/material/current.h"

#include "scene/hooks.h"
#include "scene/shader/attach.h"

#include <utility>

namespace {

/// The flags that describe the scene and the preview as they are now, and that Cancel therefore leaves alone.
constexpr int live_flags = MAT_HAS_BITMAP | MAT_HAS_FACES | MAT_FILE_TRANSPARENT;

// Names its material by index, so it must be dropped when the indices shift.
struct Snapshot {
    int material = material_none;
    MaterialSettings settings;
    PropTree tree;
};

struct Selection {
    int material = material_none;
    PropRef node;
    PropRef opened; ///< `node`, as of the last material_node_update
    Vec3 half_extent{100, 100, 100};
    Snapshot material_snapshot;
};

Selection& selection() {
    static Selection& current = *new Selection; // Never destroyed, like the material table.
    return current;
}

// Null when nothing is opened or the opened node is of another kind, which lets material_cur_block
// try a leaf first and then a map.
template <class Node>
Node* opened_as() {
    return selection().opened.as<Node>();
}

} // namespace

int material_current() {
    return selection().material;
}

// An index without a material leaves the half extent as it was. A box of size 4, 2, 6 gives 2, 1,
// 3.
void material_select(int index) {
    Selection& current = selection();
    current.material = index < 0 ? material_none : index;
    current.node = current.opened = {};
    if (const Material* material = material_cur_record())
        current.half_extent = material->box.size() * 0.5;
}

void material_node_select(PropNode* node) {
    selection().node = node;
}

void material_node_update() {
    selection().opened = selection().node;
}

// Only the upper bound needs a test, since material_select turns negative indices into
// material_none.
Material* material_cur_record() {
    return material_current() < material_count() ? &material_at(material_current()) : nullptr;
}

PropNode* material_cur_tree() {
    const Material* material = material_cur_record();
    return material ? material->tree.get() : nullptr;
}

PropNode* material_cur_node() {
    return selection().node.get();
}

ShadingBlock* material_cur_block() {
    if (auto* leaf = opened_as<LeafNode>())
        return &leaf->block;
    MapNode* map = material_cur_map();
    return map ? &map->own : nullptr;
}

MapNode* material_cur_map() {
    return opened_as<MapNode>();
}

TexEntry* material_cur_tex() {
    const MapNode* map = material_cur_map();
    return map ? map->tex.get() : nullptr;
}

Vec3 material_half_extent() {
    return selection().half_extent;
}

bool material_root_is(PropKind kind) {
    const PropNode* root = material_cur_tree();
    return root && root->kind == kind;
}

bool material_node_is(PropKind kind) {
    const PropNode* node = material_cur_node();
    return node && node->kind == kind;
}

void prop_tree_replace(PropTree tree, TreePart part) {
    Material* material = material_cur_record();
    if (!material || !tree)
        return;
    // Asked before the move below, which frees the old part and empties `tree`. A bump on either
    // side counts, because losing one changes the normals too.
    const bool bump = prop_tree_has_bump(material->tree.get(), part) || prop_tree_has_bump(tree.get(), part);
    (part == TreePart::all ? material->tree : prop_shader_part(material->tree)) = std::move(tree);
    material_flags_update(*material);
    // These positions belonged to the old tree.
    material->tree_slot = material->leaf_sel = material->layer_sel = 0;
    material_node_select(material->tree.get());
    material_node_update();

    scene_hooks().on_scene_changed(CHANGED_RAYS);
    if (bump)
        scene_hooks().on_scene_changed(CHANGED_MAPPING);
    scene_hooks().on_scene_changed(CHANGED_LOOK);
}

bool material_snapshot_take() {
    const Material* material = material_cur_record();
    if (!material || !material->tree)
        return false;
    // Only the settings part of the material is copied here; the tree is duplicated, so later
    // edits cannot reach the snapshot.
    selection().material_snapshot = {material_current(), *material,
                                     prop_copy_tree(material->tree.get(), TreePart::all)};
    return true;
}

void material_snapshot_drop() {
    selection().material_snapshot = {};
}

void material_snapshot_restore() {
    const Snapshot& snapshot = selection().material_snapshot;
    Material* material = material_cur_record();
    if (!material || snapshot.material != material_current())
        return;
    MaterialSettings restored = snapshot.settings;
    // Installs a copy, so the same snapshot can be restored again.
    prop_tree_replace(prop_copy_tree(snapshot.tree.get(), TreePart::all), TreePart::all);

    // Live bits come from the material, the rest from the snapshot: with a live mask of 0x7, 0x9
    // in the snapshot and 0x6 now give 0xE.
    restored.flags = (restored.flags & ~live_flags) | (material->flags & live_flags);
    restored.db_index = material->db_index;
    restored.pick = material->pick;
    // Assigns the settings part alone, so the tree just installed stays.
    static_cast<MaterialSettings&>(*material) = std::move(restored);
    traite_block_map(*material);
}
