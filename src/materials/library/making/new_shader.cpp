#include "materials/library/making/new_shader.h"

#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/files/path.h"
#include "foundation/folders.h"
#include "foundation/message_ids.h"
#include "foundation/text/strings.h"
#include "imagefiles/preview_codec.h"
#include "imagefiles/resample.h"
#include "materials/editing/tree_view.h"
#include "materials/library/making/preview_square.h"
#include "materials/library/windows/thumbnails.h"
#include "materials/panels/shader_panel.h"
#include "render/preview/reshade.h"
#include "scene/files/db_writer.h"
#include "scene/material/current.h"
#include "scene/material/textures.h"
#include "scene/shader/graph.h"
#include "scene/shader/shader_file.h"
#include "scene/shader/shader_files.h"
#include "toolkit/dialogs/file_dialogs.h"
#include "toolkit/dialogs/status_bar.h"
#include "workbench/palette/palettes.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::string_view plain_pattern = "ZZ0%d.ash", mapped_pattern = "ZZ0%dm.ash";
constexpr Size icon_size{prw_icon_side, prw_icon_side};

/// Each numbered image of the material's shader, with its name under the new shader.
std::vector<TexSubst> images_renamed(const Material& material, std::string_view new_shader) {
    std::vector<TexSubst> images;
    if (!util_is_null_name(material.shader_file))
        for (const std::string& name : shader_images_in("", material.shader_file))
            images.push_back({name, shader_image_name(new_shader, static_cast<int>(images.size()))});
    return images;
}

/// The shader's files that are copied as they stand: its picker, when it has one, so that the new shader keeps its
/// cells.
std::vector<TexSubst> picker_renamed(const Material& material, std::string_view new_shader) {
    const std::string picker = path_replace_ext(material.shader_file, ".cpk");
    if (util_is_null_name(material.shader_file) || !file_exists(picker))
        return {};
    return {{picker, path_replace_ext(new_shader, ".cpk")}};
}

bool reported_unless(bool written, std::string_view name) {
    if (!written)
        err_show(Error::file_not_created, name);
    return written;
}

/// A free name may be that of a deleted shader, whose image the cache keeps for as long as some material shows it.
void replace_cached(std::string_view image) {
    if (const TexRef stale = tex_find(image)) {
        tex_reload(*stale, folder_get(FolderKind::shaders).path);
        reshade_all_materials();
    }
}

bool shader_textures_copy(std::span<const TexSubst> images) {
    for (const TexSubst& image : images) {
        if (!reported_unless(file_copy(image.old_name, image.new_name), image.new_name))
            return false;
        replace_cached(image.new_name);
    }
    return true;
}

void discard(std::span<const TexSubst> images) {
    for (const TexSubst& image : images)
        file_remove(path_join(folder_get(FolderKind::shaders).path, image.new_name));
}

void create_shader(const Picture& icon) {
    if (!folder_shaders() || !material_cur_tree())
        return;
    const auto name = scene_free_file_name(prop_first_map(material_cur_tree()) ? mapped_pattern : plain_pattern);
    if (!name)
        return;
    const Material& material = *material_cur_record();
    const std::vector<TexSubst> images = images_renamed(material, *name), picker = picker_renamed(material, *name);
    const bool written = shader_textures_copy(images) && shader_textures_copy(picker) &&
                         shader_write(material.shader.get(), material.tree.get(), *name, images);
    if (!written) {
        discard(images);
        discard(picker);
    }
    if (written && preview_save(*name, icon))
        catalogue_insert(*name, material.name);
    else
        status_alert(Alert::shader_not_written);
}

void replace_icon(const Picture& icon) {
    if (!folder_shaders() || !material_cur_record())
        return;
    const std::string shader = material_cur_record()->shader_file;
    if (reported_unless(preview_save(shader, icon), shader_icon_name(shader)))
        browser_show_items(0);
}

MapNode* first_shader_map() {
    const std::vector<MapNode*> maps = medit_tree_collect(LayerKinds::shader).layers;
    return maps.empty() ? nullptr : maps.front();
}

std::optional<Picture> ask_for_picture() {
    // The shader's images lie beside it, in the library.
    const auto file = file_ask_image(Msg::title_choose_image, folder_get(FolderKind::shaders).path);
    if (!file)
        return std::nullopt;
    auto picture = picture_load(path_join(file->folder.path, file->name), ShortFile::fill_black);
    if (!picture)
        err_show(Error::image_not_found, file->name);
    return picture;
}

/// Takes an image out of those to be copied, and gives the name under which its replacement is to be written: its own
/// number, or the next one when it is not among the shader's.
std::string claim_name(std::vector<TexSubst>& images, std::string_view replaced, std::string_view new_shader) {
    const auto kept =
        std::ranges::find_if(images, [&](const TexSubst& image) { return util_str_iequal(image.old_name, replaced); });
    const int number = static_cast<int>(kept - images.begin());
    if (kept != images.end())
        images.erase(kept);
    return shader_image_name(new_shader, number);
}

/// Null when it cannot be loaded.
TexRef load_afresh(const std::string& name) {
    replace_cached(name);
    const Folder library = folder_get(FolderKind::shaders);
    const TexRef texture = tex_acquire(name, library.volume, library.path);
    return tex_load(*texture) ? texture : nullptr;
}

Picture icon_of(const Picture& picture) {
    return img_centre(img_resample(picture.pixels, picture.size(), icon_size), icon_size, 0x000000);
}

/// So that a further shader made from the material finds its images under the names of the material's shader.
void adopt_copies(PropNode& tree, std::span<const TexSubst> images) {
    for (const TexSubst& image : images) {
        TexRef copy;
        prop_tree_each<MapNode>(&tree, [&](MapNode& map) {
            if (map.tex && util_str_iequal(map.tex->name, image.old_name) &&
                (copy || (copy = load_afresh(image.new_name))))
                map.tex = copy;
        });
    }
}

/// Points the pictures of the shader's panel at the images of the new shader; gives back what they were.
std::vector<std::string> rename_pictures(ShaderDoc* doc, std::span<const TexSubst> images) {
    std::vector<std::string> before;
    if (!doc)
        return before;
    for (const auto& node : doc->nodes) {
        before.push_back(node->picture);
        const auto renamed = std::ranges::find_if(
            images, [&](const TexSubst& image) { return util_str_iequal(image.old_name, node->picture); });
        if (node->kind == ShaderNodeKind::picture && renamed != images.end())
            node->picture = renamed->new_name;
    }
    return before;
}

void restore_pictures(ShaderDoc* doc, std::span<const std::string> before) {
    if (doc && before.size() == doc->nodes.size())
        for (std::size_t index = 0; index < before.size(); ++index)
            doc->nodes[index]->picture = before[index];
}

/// Writes the current material as a shader whose first image is the picture, and gives the material its images. When
/// that fails, it is reported, the material is as it was and no file is left behind.
bool write_with_map(const std::string& name, const Picture& picture) {
    const Material& material = *material_cur_record();
    MapNode& map = *first_shader_map();
    std::vector<TexSubst> images = images_renamed(material, name);
    const std::string target = claim_name(images, map.tex->name, name);
    const std::vector<TexSubst> picker = picker_renamed(material, name);
    std::vector<TexSubst> pictures = images;
    pictures.push_back({map.tex->name, target});

    if (shader_textures_copy(images) && shader_textures_copy(picker)) {
        const TexRef texture = picture_save(target, picture) ? load_afresh(target) : nullptr;
        if (reported_unless(texture != nullptr, target)) {
            const PropRef changed(&map);
            const TexRef old_texture = std::exchange(map.tex, texture);
            ShaderDoc* doc = material.shader.get();
            const std::vector<std::string> old_pictures = rename_pictures(doc, pictures);
            if (shader_write(doc, material.tree.get(), name, images)) {
                adopt_copies(*material.tree, images);
                if (doc)
                    doc->file_name = name;
                return true;
            }
            // The error window has served events meanwhile.
            if (MapNode* survivor = changed.as<MapNode>())
                survivor->tex = old_texture;
            if (material_cur_record() && material_cur_record()->shader.get() == doc)
                restore_pictures(doc, old_pictures);
        }
    }
    images.push_back({{}, target});
    discard(images);
    discard(picker);
    return false;
}

} // namespace

void shader_from_material_start() {
    if (material_cur_tree() && preview_square_begin(create_shader) && !dependency_bitmap(material_current()))
        status_alert(Alert::material_not_in_view);
}

void preview_square_start() {
    if (const Material* material = material_cur_record(); material && !util_is_null_name(material->shader_file))
        preview_square_begin(replace_icon);
}

void shader_map_change() {
    const auto picture = first_shader_map() ? ask_for_picture() : std::nullopt;
    if (!picture || !folder_shaders() || !first_shader_map())
        return;
    const auto name = scene_free_file_name(mapped_pattern);
    if (!name || !write_with_map(*name, *picture))
        return;

    const bool has_icon = preview_save(*name, icon_of(*picture));
    Material& material = *material_cur_record();
    material.shader_file = *name;
    // The name under which the catalogue shows the new shader.
    material.shader_title = util_str_copy(material.name, material_name_max);
    reshade_retrack_current();
    reshade_current_material();
    palette_changed();
    catalogue_insert(*name, material.name);
    // A panel shows its pictures as they were when it was built.
    if (palette_state() == PaletteId::shader_panel && material.shader) {
        shader_panel_close_doc(*material.shader);
        palette_reopen_material();
    } else if (palette_state() == PaletteId::material_colour) {
        palette_reopen_material(); // For its title.
    }
    reported_unless(has_icon, shader_icon_name(*name));
}
