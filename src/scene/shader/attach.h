// scene/shader/attach.h: gives materials their shaders and magicmaps their images.
//
// A scene file holds each material's whole tree and only the name of its shader. The shader file brings the controls
// for that tree, and has the last word on which images it uses. A scene must open whatever has become of the library,
// so nothing here is fatal: a material whose shader is missing or no longer fits keeps its tree, without controls.
#pragma once

#include "scene/files/tree_text.h"
#include "scene/material/material.h"

#include <string>
#include <vector>

/// Reads the material's shader and its picker from the shaders folder and binds the document to the tree. With
/// `map_refs`, the tree has just been read, and the shader's magicmaps there get the shader file's image names. A file
/// named in `no_graph` is not read again, and one that gives no graph is added to it, so that a damaged file is
/// reported once.
void traite_block_map(Material& material, MapRefs* map_refs = nullptr, std::vector<std::string>* no_graph = nullptr);

/// The same for the materials from `first_material` on, which have just been read.
void db_attach_shaders(int first_material, MapRefs& map_refs);

/// Takes every material's shader title from the catalogue.
void material_shader_names_update();

/// Looks for each image in its own folder, the shaders folder and the document folder, and loads it. One that is not
/// found is reported, and its magicmap holds a failed entry, so that a save still names it. A relative folder starts at
/// the current one.
void db_load_textures(MapRefs& map_refs);
