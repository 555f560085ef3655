// scene/material/current.h: the material and the node that the palettes edit.
//
// The selection is an index and a PropRef, and everything else is looked up from them: when a material or a node is
// freed, the functions below return null instead of a stale pointer.
#pragma once

#include "scene/material/material.h"
#include "scene/material/prop_tree.h"

/// No material is current while this is not below `material_count`.
int material_current();
constexpr int material_none = MATERIALS_MAX;

/// Makes a material current, with the node that the node-tree view has selected for it. Any index is allowed.
void material_select(int index);

/// Changes the node being edited.
void material_node_select(PropNode* node);

/// Opens the node being edited to the accessors. After `material_select`, block, map and texture are null until this is
/// called.
void material_node_update();

Material* material_cur_record();
PropNode* material_cur_tree();
PropNode* material_cur_node();
/// A leaf's block, or a magicmap's own.
ShadingBlock* material_cur_block();
MapNode* material_cur_map();
TexEntry* material_cur_tex();

/// Half the size of the box of the material last selected.
Vec3 material_half_extent();

bool material_root_is(PropKind kind);
bool material_node_is(PropKind kind);

/// Gives the current material a new tree, in place of its whole tree or under its layers, makes the root the node being
/// edited and asks for re-shading. Nothing without a current material or a tree.
void prop_tree_replace(PropTree tree, TreePart part);

/// Keeps the current material as it is, for Cancel; false, with the older snapshot kept, when there is none.
bool material_snapshot_take();
void material_snapshot_drop();

/// Puts the snapshot back into the material that it was taken of, if that is current, and attaches its shader again.
/// The snapshot stays.
void material_snapshot_restore();
