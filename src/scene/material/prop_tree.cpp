/*
 * Walks, copies and relinks property trees. Queries run a visitor over the whole tree, while
 * copying recurses by itself so that it can leave out the user's layers. Rearranging first finds
 * the link that owns a node, then moves ownership through that link, so the root is handled like
 * any child. Nodes stay at their addresses when relinked, and references to them remain valid.
 */
#include "scene/material/prop_tree.h"

#include "foundation/check.h"
#include "scene/material/textures.h"

#include <utility>

namespace {

// Copying the parameters shares the source's texture entry at first; acquiring by name, volume and
// folder then replaces that share. The result of the load is not checked, so the copy is made even
// if its image fails to load.
PropTree copy_map(const MapParameters& source) {
    auto copy = std::make_unique<MapNode>(source);
    if (source.tex) {
        copy->tex = tex_acquire(source.tex->name, source.tex->volume, source.tex->folder);
        tex_load(*copy->tex);
    }
    return copy;
}

/// Everything but the first child.
PropTree copy_node(const PropNode& node, TreePart part) {
    // Each kind is copied through its parameters because nodes themselves cannot be copied. The
    // common part starts afresh: `colour_row` is 0, and a PropRef to the source does not follow
    // the copy.
    if (const auto* checker = node.as<CheckerNode>()) {
        auto copy = std::make_unique<CheckerNode>(static_cast<const CheckerParameters&>(*checker));
        copy->child2 = prop_copy_tree(checker->child2.get(), part);
        return copy;
    }
    if (const auto* map = node.as<MapNode>())
        return copy_map(*map);
    if (const auto* turbulence = node.as<TurbulenceNode>())
        return std::make_unique<TurbulenceNode>(static_cast<const TurbulenceParameters&>(*turbulence));
    // Only a leaf is left after the three tests above, so the cast cannot give null.
    return std::make_unique<LeafNode>(LeafParameters{node.as<LeafNode>()->block});
}

/// The child link of `parent` that holds `node`, or null.
PropTree* link_to(PropNode& parent, const PropNode* node) {
    // Without this test a null `node` would match the empty child of any leaf.
    if (!node)
        return nullptr;
    if (parent.child.get() == node)
        return &parent.child;
    auto* checker = parent.as<CheckerNode>();
    return checker && checker->child2.get() == node ? &checker->child2 : nullptr;
}

} // namespace

bool prop_is_layer(const PropNode& node) {
    const auto* map = node.as<MapNode>();
    return map && !(map->map_flags & MAP_SHADER_IMAGE);
}

PropTree prop_copy_tree(const PropNode* root, TreePart part) {
    if (!root)
        return nullptr;
    // A layer is replaced by the copy of what lies below it, so the copy has no gap.
    if (part == TreePart::shader && prop_is_layer(*root))
        return prop_copy_tree(root->child.get(), part);
    PropTree copy = copy_node(*root, part);
    copy->child = prop_copy_tree(root->child.get(), part);
    return copy;
}

bool prop_tree_contains(const PropNode* root, const PropNode* node) {
    bool found = false;
    prop_tree_walk(root, [&](const PropNode& visited) { found |= &visited == node; });
    return found;
}

bool prop_tree_has_bump(const PropNode* root, TreePart part) {
    bool found = false;
    prop_tree_each<MapNode>(
        root, [&](const MapNode& map) { found |= map.bump != 0 && (part == TreePart::all || !prop_is_layer(map)); });
    return found;
}

int prop_count_maps(const PropNode* root) {
    int count = 0;
    prop_tree_each<MapNode>(root, [&](const MapNode&) { ++count; });
    return count;
}

// Each node has a single owner, so at most one visited node matches.
PropNode* prop_node_parent(PropNode* root, const PropNode* node) {
    PropNode* parent = nullptr;
    prop_tree_walk(root, [&](PropNode& visited) {
        if (link_to(visited, node))
            parent = &visited;
    });
    return parent;
}

PropTree* prop_node_owner(PropTree& root, const PropNode* node) {
    if (node && root.get() == node)
        return &root;
    PropNode* parent = prop_node_parent(root.get(), node);
    return parent ? link_to(*parent, node) : nullptr;
}

PropTree prop_node_unlink(PropTree& root, const PropNode* node) {
    PropTree* owner = prop_node_owner(root, node);
    // A null `node` has no owner, so the first test also guards the access to `kind`.
    if (!owner || node->kind == PropKind::leaf)
        return nullptr;
    // The node must leave its link before its child moves in; otherwise the assignment would free
    // it. Side 2 of a checker goes out with it.
    PropTree taken = std::move(*owner);
    *owner = std::move(taken->child);
    return taken;
}

PropNode& prop_node_insert(PropTree& owner, PropTree node) {
    // The old content of `owner` becomes the child, so a child already there would be freed, and a
    // leaf may not have one.
    CHECK(node && node->kind != PropKind::leaf && !node->child);
    node->child = std::move(owner);
    owner = std::move(node);
    return *owner;
}

// Returns the link and not the node, so a caller can assign a new shader tree and keep the layers
// above it. The link may hold null.
PropTree& prop_shader_part(PropTree& root) {
    PropTree* owner = &root;
    while (*owner && prop_is_layer(**owner))
        owner = &(*owner)->child;
    return *owner;
}

RgbColour prop_leaf_colour_max(const PropNode* root, RgbColour start) {
    RgbColour held = start;
    prop_tree_each<LeafNode>(root, [&](const LeafNode& leaf) {
        const RgbColour& colour = leaf.block.diffuse;
        // The colour is replaced whole, not component by component: holding (200, 10, 10), a leaf
        // of (10, 20, 10) wins by its green. The result therefore depends on the order of the
        // leaves.
        if (colour.r > held.r || colour.g > held.g || colour.b > held.b)
            held = colour;
    });
    return held;
}

ShadingBlock* prop_first_leaf(PropNode* root) {
    for (PropNode* node = root; node; node = node->child.get())
        if (auto* leaf = node->as<LeafNode>())
            return &leaf->block;
    return nullptr;
}

TexRef prop_first_map(const PropNode* root) {
    if (!root)
        return nullptr;
    // The search ends at the first shader map of a branch, even when that has no image. Layers are
    // passed through to their child.
    if (const auto* map = root->as<MapNode>(); map && !prop_is_layer(*map))
        return map->tex;
    const auto* checker = root->as<CheckerNode>();
    // Side 2 is asked first, and side 1 counts only when that yields no image. For other kinds
    // `second` is null and the single child is searched.
    TexRef second = checker ? prop_first_map(checker->child2.get()) : nullptr;
    return second ? second : prop_first_map(root->child.get());
}
