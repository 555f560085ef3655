/*
 * Walks the current material's tree anew for each request, sorts its nodes into leaves and layers,
 * and resolves the indices remembered in the material against those fresh lists.
 */
#include "workbench/palette/tree_nodes.h"

#include "scene/material/current.h"
#include "workbench/palette/palettes.h"

namespace {

// A map without an image never counts, whatever kinds are asked for.
bool counts_as(const MapNode& map, LayerKinds kinds) {
    const LayerKinds own = map.map_flags & MAP_SHADER_IMAGE ? LayerKinds::shader : LayerKinds::user;
    return map.tex && (kinds == LayerKinds::all || kinds == own);
}

/// A remembered index may be left over from a larger tree.
template <class Node>
Node* remembered(const std::vector<Node*>& nodes, int& index) {
    // Written back through the reference: index 7 in a list of 3 becomes 0 in the material itself,
    // and stays 0 if the list grows again.
    if (index < 0 || index >= std::ssize(nodes))
        index = 0;
    return nodes.empty() ? nullptr : nodes[index];
}

} // namespace

TreeNodes medit_tree_collect(LayerKinds kinds) {
    TreeNodes nodes;
    prop_tree_walk(material_cur_tree(), [&](PropNode& node) {
        if (auto* leaf = node.as<LeafNode>())
            nodes.leaves.push_back(leaf);
        else if (auto* map = node.as<MapNode>(); map && counts_as(*map, kinds))
            nodes.layers.push_back(map);
    });
    return nodes;
}

std::vector<MapNode*> medit_tree_layers() {
    return medit_tree_collect(advanced_mode() ? LayerKinds::all : LayerKinds::user).layers;
}

PropNode* medit_tree_selected() {
    Material* material = material_cur_record();
    if (!material)
        return nullptr;
    // With no layer to select, this falls through to the leaf.
    if (palette_state() == PaletteId::material_editor)
        if (MapNode* layer = remembered(medit_tree_layers(), material->layer_sel))
            return layer;
    return remembered(medit_tree_collect(LayerKinds::user).leaves, material->leaf_sel);
}
