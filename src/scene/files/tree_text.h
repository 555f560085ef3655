// scene/files/tree_text.h: property trees as text, as they stand in scene databases and shader files.
//
// One line a node, in pre-order, indented by depth. The reader also takes the shorter lines of older files. It loads no
// image: it lists the magicmaps that it has made, because a shader may still rename their images before they are
// looked for.
#pragma once

#include "scene/material/prop_node.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

class File;

struct ProjectionLetter {
    MapProjection projection;
    char letter;
};

constexpr std::array<ProjectionLetter, 5> projection_letters{{{MapProjection::cylinder_u, 'C'},
                                                              {MapProjection::cylinder_v, 'D'},
                                                              {MapProjection::sphere, 'S'},
                                                              {MapProjection::plane, 'P'},
                                                              {MapProjection::flat, 'M'}}};

/// In place of the first value of a checker's curves: there are none.
constexpr double checker_no_curves = -1.0;

/// A magicmap that waits for its image.
struct MapRef {
    PropRef node;
    std::string image, folder;
    int volume = -1; ///< -1 when the text gave no folder
};

using MapRefs = std::vector<MapRef>;

/// Reads a tree from the tokenizer and appends its magicmaps to `map_refs`, in pre-order. Null when the input ends
/// before the tree does and the tokenizer allows that. Damage is a fatal error with the line.
PropTree prop_read_tree(MapRefs& map_refs);

/// Reads a tree only for the names of its images, in pre-order.
std::vector<std::string> prop_block_maps_collect();

/// Written magicmaps name `new_name` in place of `old_name`, whatever the case of that.
struct TexSubst {
    std::string old_name, new_name;
};

/// Magicmaps without an image are left out, and a missing tree is written as a default leaf. False when the name or the
/// folder of an image cannot stand between quotes; a failed write shows in the file.
[[nodiscard]] bool prop_write_tree(File& file, const PropNode* root, std::span<const TexSubst> tex_subst_list = {});

// The fields that scene files share, each with the blanks that follow it.

/// One decimal for a whole number without a sign, else six.
void prop_write_number(File& file, double value);
void prop_write_vec3(File& file, const Vec3& vector);
void prop_write_rgb(File& file, const RgbColour& colour);

/// Whether a text can be written between double quotes and read back: it has no such quote and no line end.
bool text_is_quotable(std::string_view text);

/// A display name made so: apostrophes for double quotes, blanks for line ends.
std::string text_make_quotable(std::string_view name);
