// scene/material/material.h: the table of materials, which triangles name by index.
//
// Records never move in memory, so a reference stays valid for the run; what it shows changes when a material before
// it is removed. Everything that belongs to one material (its tree, shader, box and face count) is in its record and
// goes with it.
#pragma once

#include "scene/geometry/box.h"
#include "scene/material/prop_node.h"

#include <memory>
#include <span>
#include <string>

struct CustomPicker;
struct ShaderDoc;

/// The size of the table. At most MATERIALS_MAX - 1 records are in use, so an index always fits a byte.
constexpr int MATERIALS_MAX = 255;
constexpr std::size_t material_name_max = 31;

constexpr int MAT_TRANSPARENT = 0x1; ///< some block of the tree is transparent, or has been
constexpr int MAT_REFRACTIVE = 0x2;
constexpr int MAT_REFLECTIVE = 0x8;
constexpr int MAT_FILE_TRANSPARENT = 0x10; ///< transparent in the render to a file under way
constexpr int MAT_HAS_BITMAP = 0x20;       ///< the preview keeps a dependency bitmap for it
constexpr int MAT_HAS_FACES = 0x40;
constexpr int MAT_HIDDEN = 0x80;     ///< neither drawn nor hit by rays
constexpr int MAT_NO_SHADOW = 0x100; ///< shadow rays pass through it

/// Values of `smooth_cos`.
constexpr double smooth_cos_unset = -1.0;
constexpr double smooth_cos_default = 0.5;
constexpr double smooth_cos_none = 1.0;

/// Frees a shader document, after closing the shader panel if that shows it.
void shader_doc_free(ShaderDoc* doc);

struct ShaderDocDeleter {
    void operator()(ShaderDoc* doc) const { shader_doc_free(doc); }
};
using ShaderDocPtr = std::unique_ptr<ShaderDoc, ShaderDocDeleter>;

/// The part of a material that can be copied as it is, for Cancel or the clipboard.
struct MaterialSettings {
    int flags = 0;     ///< MAT_*
    int db_index = -1; ///< the database that brought it; -1 for none
    int tree_slot = 0; ///< the selections of the node-tree view, the colour palette and the layer editor
    int leaf_sel = 0;
    int layer_sel = 0;
    int pick = 0; ///< the hit record on which a shader was last dropped; -1 for none
    bool editor_seen = false;
    std::string name;
    std::string shader_title; ///< the shader's name in the catalogue
    std::string shader_file;  ///< empty for no shader
    /// The cosine of the largest angle between faces that are shaded smooth.
    double smooth_cos = smooth_cos_unset;
    double tex_scale = 1.0; ///< the product of the scalings applied to the tree
};

struct Material : MaterialSettings {
    PropTree tree;
    ShaderDocPtr shader;
    std::shared_ptr<CustomPicker> picker;
    Box box;            ///< around its faces
    int face_count = 0; ///< triangles that use it
};

/// The materials in use.
std::span<Material> material_table();
/// Every record, in use or not. They stay where they are for the whole run, so that a hot loop may keep the span.
std::span<const Material, MATERIALS_MAX> material_records();
int material_count();
Material& material_at(int index);

/// Whether `count` more materials fit.
bool material_table_has_room(int count);

/// Appends `count` default records, without trees, and returns them. They must fit.
std::span<Material> material_table_grow(int count);

/// Frees a material and moves the later ones down by one. The caller renumbers faces and database ranges.
void material_table_remove(int index);

/// Frees every material from index `count` on.
void material_table_truncate(int count);

/// Frees every material, with the snapshot and the selection.
void materials_reset();

void material_bbox_add_point(int index, const Vec3& point);

/// Adds MAT_TRANSPARENT and MAT_REFLECTIVE when the tree has such a block, and sets MAT_REFRACTIVE as the tree is.
void material_flags_update(Material& material);
