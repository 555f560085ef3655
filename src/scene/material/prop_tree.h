// scene/material/prop_tree.h: walking, copying and rearranging property trees.
//
// The tree of a dressed material has two parts: at the root, a chain of the image layers that the user laid on it
// (magicmaps without MAP_SHADER_IMAGE); below the last of them, the tree of its shader. Rearranging works on owners,
// the PropTree that holds a node, so that the root needs no case of its own.
#pragma once

#include "scene/material/prop_node.h"

#include <type_traits>

/// Trees are walked by recursion; readers refuse one that nests deeper than this.
constexpr int prop_depth_max = 500;

/// Whether an operation takes in the user's image layers too.
enum class TreePart { shader, all };

/// Calls `visit(node)` in pre-order, side 1 of a checker before side 2. A null root is an empty tree.
template <class Node, class Visit>
void prop_tree_walk(Node* root, Visit&& visit) {
    using Base = std::conditional_t<std::is_const_v<Node>, const PropNode, PropNode>;
    if (!root)
        return;
    Base& node = *root;
    visit(node);
    prop_tree_walk<Base>(node.child.get(), visit);
    if (const auto* checker = node.template as<CheckerNode>())
        prop_tree_walk<Base>(checker->child2.get(), visit);
}

/// The same, for the nodes of one type only.
template <class Wanted, class Node, class Visit>
void prop_tree_each(Node* root, Visit&& visit) {
    prop_tree_walk(root, [&](auto& node) {
        if (auto* wanted = node.template as<Wanted>())
            visit(*wanted);
    });
}

/// Whether the node is an image that the user laid over the shader's tree.
bool prop_is_layer(const PropNode& node);

/// A deep copy, with its own references to the images, which are loaded again if the cache has dropped them.
PropTree prop_copy_tree(const PropNode* root, TreePart part);

bool prop_tree_contains(const PropNode* root, const PropNode* node);
bool prop_tree_has_bump(const PropNode* root, TreePart part);
int prop_count_maps(const PropNode* root);

/// The node that has `node` as a child; null for the root and for a stranger.
PropNode* prop_node_parent(PropNode* root, const PropNode* node);

/// What holds the node: `root` itself or a child link below it. Null when the node is not in the tree.
PropTree* prop_node_owner(PropTree& root, const PropNode* node);

/// Takes a node out of the tree and hangs its child in its place; a checker keeps side 2. Null, with nothing changed,
/// for a leaf or a stranger. Dropping the result deletes the node.
PropTree prop_node_unlink(PropTree& root, const PropNode* node);

/// Puts a childless node where `owner` is, above what was there, and returns it.
PropNode& prop_node_insert(PropTree& owner, PropTree node);

/// What holds the shader's tree: `root`, or the child link of the last layer.
PropTree& prop_shader_part(PropTree& root);

/// Goes through the leaves; one whose diffuse colour has a component above that of the colour held replaces it.
RgbColour prop_leaf_colour_max(const PropNode* root, RgbColour start);

/// The block of the leaf reached through first children.
ShadingBlock* prop_first_leaf(PropNode* root);

/// The image of the topmost shader magicmap of a branch: of the last branch that has one. Null when there is none.
std::shared_ptr<TexEntry> prop_first_map(const PropNode* root);
