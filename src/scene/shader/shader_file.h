// scene/shader/shader_file.h: shader files (".ash").
//
// A file holds a graph and then the property tree that it drives, or a tree alone. A material that takes the shader
// from the library wants both; one that comes from a scene file has its own tree and wants only the graph. A damaged
// shader never ends the program.
#pragma once

#include "scene/files/tree_text.h"
#include "scene/geometry/face_hit.h"
#include "scene/material/material.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class ShaderRead { document_only, with_tree };

struct ShaderFile {
    ShaderDocPtr doc; ///< null for a file that holds only a tree
    /// With its images loaded and the document bound to it. Only for ShaderRead::with_tree.
    PropTree tree;
    /// The images of the file's tree, in pre-order. Only for ShaderRead::document_only.
    std::vector<std::string> shader_image_names;
};

/// Reads a file of the current folder; everything is empty when it cannot be used. With the tree, the images are laid
/// on `picked`, the face on which the current material was last picked, while that face still has the current
/// material and the pick is still kept. The current folder is left as it was.
ShaderFile shader_read(std::string_view file_name, ShaderRead what, std::optional<FaceHit> picked = std::nullopt);

/// Writes a document, a tree or both to the current folder. False without either and, after an error message, when the
/// file could not be written whole; an older file of that name is then untouched.
bool shader_write(const ShaderDoc* doc, const PropNode* tree, std::string_view file_name,
                  std::span<const TexSubst> tex_subst_list = {});
