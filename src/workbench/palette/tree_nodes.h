// workbench/palette/tree_nodes.h: the nodes of the current material's tree that can be edited.
//
// A material remembers its selected leaf and layer as indices into the lists collected here, which are in the order
// of a depth-first walk. The lists are made anew on each request, so none outlives a change of the tree. They live
// beside the palette manager, which chooses the node to edit whenever another material is made current.
#pragma once

#include "scene/material/prop_node.h"

#include <vector>

/// Which of the magicmaps that have an image count as layers.
enum class LayerKinds {
    user,   ///< those laid on top of the shader
    shader, ///< those with MAP_SHADER_IMAGE
    all,
};

/// Do not keep these across anything that pumps events.
struct TreeNodes {
    std::vector<LeafNode*> leaves;
    std::vector<MapNode*> layers;
};

/// Empty without a current material.
TreeNodes medit_tree_collect(LayerKinds kinds);
/// The layers that the material editor lists: all of them in advanced mode, else the user's.
std::vector<MapNode*> medit_tree_layers();

/// The selected layer while the material editor is open and there is one, else the selected leaf; or null.
PropNode* medit_tree_selected();
