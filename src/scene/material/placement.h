// scene/material/placement.h: moving the current material's patterns and images about its faces.
//
// Each operation asks for re-shading once, when it has changed something.
#pragma once

#include "scene/geometry/face_hit.h"
#include "scene/material/prop_node.h"

#include <cstdint>
#include <string_view>

struct Matrix4;

/// Turns the origin and the axes of every checker; the matrix's translation is ignored.
void prop_tree_rotate(const Matrix4& rotation);

/// Moves checkers and turbulences.
void prop_tree_translate(const Vec3& offset);

/// Scales checkers and turbulences, and on request magicmaps, about the world's origin. A factor of 0 is ignored.
void prop_tree_scale(double factor, bool with_maps);

/// What a swap of the axes does to magicmaps: nothing, or a turn of 15 degrees either way.
enum class MapTurn : std::uint8_t { none, forwards, backwards };

/// Cycles x, y and z of checkers and turbulences, and turns magicmaps as asked.
void prop_tree_swap_axes(MapTurn maps);

/// Lays a map on the face, upright as the camera sees it, unless its axis already is the face's normal.
void tex_map_orient_to_face(const FaceHit& hit, MapNode& map);

/// Slides the current magicmap, in its own plane, to the middle of the material's box.
void tex_map_centre();

/// Sizes the current magicmap to the material's box, keeping the image's ratio unless the map has MAP_FREE_ASPECT.
void tex_map_fit();

struct LayerPlacement {
    double width = 0, height = 0; ///< ignored with `fit`
    double gap_u = 0, gap_v = 0;
    bool keep_aspect = true;
    bool fit = false; ///< centre the image on the material and size it to it
};

/// Gives the current magicmap its size and gaps, which its controls then scale from; no gap scales from the size.
void tex_map_place(const LayerPlacement& placement);

/// Lays an image as a new top layer on the material of a face, and makes it the node being edited. Null, after an error
/// message, when the image cannot be loaded.
MapNode* tex_attach_to_face(std::string_view name, int volume, std::string_view folder, const FaceHit& hit,
                            const LayerPlacement& placement);
