// materials/editing/tree_view.h: the row of buttons that chooses among the leaves of the current material's tree.
//
// A button stands for a leaf of `medit_tree_collect`, in the same order, and the pressed one for the material's
// remembered leaf.
#pragma once

#include "scene/material/prop_node.h"
#include "toolkit/window_ids.h"
#include "workbench/palette/tree_nodes.h"

#include <vector>

/// Builds the leaf buttons in an open window, unless they are there, and presses that of the selected leaf.
void medit_tree_build(WindowId host);
/// Must come before another material, or another tree, is shown.
void medit_tree_close();
/// Shows a new diffuse colour on the selected leaf's button.
void medit_tree_leaf_colour(RgbColour colour);
