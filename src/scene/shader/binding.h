// scene/shader/binding.h: ties the primitive nodes of a shader's graph to the nodes of a property tree.
//
// Both are numbered in binding order: a node before its children, and side 2 of a checker before side 1 (the text of a
// tree has side 1 first). A primitive node keeps its number in `in_format`. Association checks the numbers of a file
// against a tree; compiling, for older files that carry no tree, builds the tree and hands the numbers out.
#pragma once

#include "scene/material/prop_node.h"

struct ShaderDoc;

/// The most primitives of a shader.
constexpr int MAX_TAB = 40;

/// Turns the value of a magicmap's bump slot into its bump amount.
constexpr double shader_bump_factor = 0.2;

/// Binds the document to a tree, passing over image layers; a magicmap that the tree lacks stays unbound. When the two
/// do not fit, that is reported, nothing is bound and the result is false.
[[nodiscard]] bool shader_associate(ShaderDoc& doc, PropNode& tree);

/// Builds and binds the tree that the graph describes, from the root control down, and removes the constants that it
/// has used up. Null when there is no root control or, after an error message, when the graph describes no whole tree.
PropTree shader_compile(ShaderDoc& doc);

/// The projection that a value of a magicmap's projection slot stands for.
MapProjection shader_map_mode_bit(int value);
