#include "scene/shader/attach.h"

#include "foundation/check.h"
#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/files/path.h"
#include "foundation/folders.h"
#include "foundation/message_ids.h"
#include "foundation/text/strings.h"
#include "scene/material/prop_tree.h"
#include "scene/material/textures.h"
#include "scene/shader/binding.h"
#include "scene/shader/catalogue.h"
#include "scene/shader/custom_picker.h"
#include "scene/shader/shader_file.h"

#include <algorithm>
#include <cmath>

namespace {

bool is_file(std::string_view path) {
    return file_exists(path) && !file_is_folder(path);
}

/// Enters the shaders folder and finds the material's shader there, if need be under its name up to the first "_".
bool find_shader(Material& material) {
    std::string& name = material.shader_file;
    if (util_str_istarts_with(name, "noshad"))
        name.clear();
    // Files are also written under names made from this one, so it must not lead out of the folder.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || !folder_shaders())
        return false;
    if (is_file(name))
        return true;
    const std::size_t suffix = name.find('_');
    const std::string shorter = name.substr(0, suffix) + ".ash";
    if (suffix == std::string::npos || !is_file(shorter))
        return false;
    name = shorter;
    return true;
}

PropNode* misfit(std::string_view text) {
    err_report(text);
    return nullptr;
}

/// Where the shader's tree begins, when it has that many of the tree's images; null, after an error message, when the
/// tree cannot be the shader's.
PropNode* shader_subtree(PropNode* root, int image_count) {
    int layers = prop_count_maps(root) - image_count;
    if (layers < 0)
        return misfit("traite_block_map error 1");
    PropNode* node = root;
    for (; layers > 0; node = node->child.get()) {
        if (!node->child)
            return misfit("traite_block_map error 2");
        layers -= node->kind == PropKind::magicmap;
    }
    return node;
}

/// Gives the magicmaps the shader file's images, which lie in the shaders folder.
void rec_block_map_name(const Material& material, std::span<MapNode* const> maps, std::span<const std::string> names,
                        MapRefs& map_refs) {
    const Folder shaders = folder_get(FolderKind::shaders);
    for (std::size_t index = 0; index < maps.size(); ++index) {
        const auto entry = std::ranges::find(map_refs, maps[index], [](const MapRef& ref) { return ref.node.get(); });
        CHECK(entry != map_refs.end());
        // An image that the user chose in the shader's own picker stays.
        if (!material.picker || !custom_picker_has_image(*material.picker, entry->image))
            entry->image = names[index];
        entry->folder = shaders.path;
        entry->volume = shaders.volume;
    }
}

/// Binds a shader that has images to a tree that has just been read; when they do not fit, the tree stays as read.
bool bind_with_images(const Material& material, const ShaderFile& shader, MapRefs& map_refs) {
    PropNode* subtree = shader_subtree(material.tree.get(), static_cast<int>(shader.shader_image_names.size()));
    if (!subtree)
        return false;
    std::vector<MapNode*> maps, unmarked;
    prop_tree_each<MapNode>(subtree, [&](MapNode& map) {
        maps.push_back(&map);
        if (prop_is_layer(map))
            unmarked.push_back(&map);
        map.map_flags |= MAP_SHADER_IMAGE;
    });
    if (!shader_associate(*shader.doc, *subtree)) {
        for (MapNode* map : unmarked)
            map->map_flags &= ~MAP_SHADER_IMAGE;
        return false;
    }
    rec_block_map_name(material, maps, shader.shader_image_names, map_refs);
    return true;
}

/// Looks in one folder, also without an extension ".dat", and gives the entry the name as the disk spells it.
bool find_image_in(std::string_view folder, MapRef& entry) {
    constexpr std::string_view optional_extension = ".dat";
    std::string name = entry.image;
    if (!is_file(path_join(folder, name)) && util_str_lower(name).ends_with(optional_extension))
        name.resize(name.size() - optional_extension.size());
    const std::string path = file_resolve(path_join(folder, name));
    if (folder.empty() || !is_file(path))
        return false;
    const std::string spelled = path.substr(path.size() - std::min(name.size(), path.size()));
    entry.image = util_str_iequal(spelled, name) ? spelled : name;
    return true;
}

bool find_image_in(FolderKind kind, MapRef& entry) {
    const CurrentFolderGuard guard;
    if (!folder_go(kind))
        return false;
    const Folder folder = folder_get(kind);
    if (!find_image_in(folder.path, entry))
        return false;
    entry.folder = folder.path;
    entry.volume = folder.volume;
    return true;
}

void load_texture(MapRef& entry, MapNode& map) {
    if (!find_image_in(entry.folder, entry) && !find_image_in(FolderKind::shaders, entry))
        find_image_in(FolderKind::document, entry);
    map.map_flags &= ~MAP_UNBOUND;
    map.tex = tex_acquire(entry.image, entry.volume, entry.folder);
    if (!tex_load(*map.tex)) {
        const bool there = is_file(path_join(map.tex->folder, map.tex->name));
        err_show(there ? Error::image_unreadable : Error::image_not_found, entry.image);
        return;
    }
    const double image_ratio = static_cast<double>(map.tex->width) / map.tex->height;
    if (std::abs(map.width - image_ratio * map.height) > 0.001 * std::abs(map.height))
        map.map_flags |= MAP_FREE_ASPECT;
}

} // namespace

void traite_block_map(Material& material, MapRefs* map_refs, std::vector<std::string>* no_graph) {
    material.shader.reset();
    material.picker.reset();
    const CurrentFolderGuard guard;
    if (!material.tree || !find_shader(material))
        return;
    material.picker = custom_picker_read(material.shader_file);
    if (no_graph && std::ranges::find(*no_graph, material.shader_file) != no_graph->end())
        return;
    folder_shaders();
    ShaderFile shader = shader_read(material.shader_file, ShaderRead::document_only);
    if (!shader.doc) {
        if (no_graph)
            no_graph->push_back(material.shader_file);
        return;
    }
    const bool fits = map_refs && !shader.shader_image_names.empty() ? bind_with_images(material, shader, *map_refs)
                                                                     : shader_associate(*shader.doc, *material.tree);
    if (fits)
        material.shader = std::move(shader.doc);
}

void db_attach_shaders(int first_material, MapRefs& map_refs) {
    std::vector<std::string> no_graph;
    for (Material& material : material_table().subspan(first_material))
        traite_block_map(material, &map_refs, &no_graph);
}

void material_shader_names_update() {
    const CurrentFolderGuard guard;
    for (Material& material : material_table())
        if (!material.shader_file.empty())
            if (const auto title = catalogue_title(material.shader_file))
                material.shader_title = util_str_copy(*title, material_name_max);
}

void db_load_textures(MapRefs& map_refs) {
    for (MapRef& entry : map_refs)
        if (MapNode* map = entry.node.as<MapNode>())
            load_texture(entry, *map);
    // Each image has taken the status bar from the one before it.
    for (const MapRef& entry : map_refs)
        if (const MapNode* map = entry.node.as<MapNode>())
            tex_alert_if_truncated(*map->tex);
}
