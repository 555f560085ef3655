// materials/editing/tree_view.h: the parts of the current material's tree that can be edited, and the row of buttons
// that chooses among its leaves.
//
// A material remembers its selected leaf and layer as indices into the lists collected here, which are in the order
// of a depth-first walk. The lists are made anew on each request, so none outlives a change of the tree.
#pragma once

#include "scene/material/prop_node.h"
#include "toolkit/window_ids.h"

#include <vector>

/// Which of the magicmaps that have an image count as layers.
enum class LayerKinds {
    user,   ///< those laid on top of the shader
    shader, ///< those with MAP_SHADER_IMAGE
    all,
};

/// Do not keep these across anything that pumps events.
struct TreeParts {
    std::vector<LeafNode*> leaves;
    std::vector<MapNode*> layers;
};

/// Empty without a current material.
TreeParts medit_tree_collect(LayerKinds kinds);
/// The layers that the material editor lists: all of them in advanced mode, else the user's.
std::vector<MapNode*> medit_tree_layers();

/// The selected layer while the material editor is open and there is one, else the selected leaf; or null.
PropNode* medit_tree_selected();

/// Builds the leaf buttons in an open window, unless they are there, and presses that of the selected leaf.
void medit_tree_build(WindowId host);
/// Must come before another material, or another tree, is shown.
void medit_tree_close();
/// Shows a new diffuse colour on the selected leaf's button.
void medit_tree_leaf_colour(RgbColour colour);
