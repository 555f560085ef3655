#include "scene/shader/shader_file.h"

#include "foundation/errors.h"
#include "foundation/message_ids.h"
#include "foundation/tokenizer.h"
#include "scene/files/reading.h"
#include "scene/geometry/geometry.h"
#include "scene/material/current.h"
#include "scene/material/placement.h"
#include "scene/material/textures.h"
#include "scene/shader/attach.h"
#include "scene/shader/binding.h"
#include "scene/shader/graph.h"
#include "scene/shader/older/older_format.h"

#include <algorithm>

namespace {

constexpr char section_marker = '!', node_marker = '>';

/// Each number of a graph stands by itself. The tokenizer's readers would take a missing one for 0, or pass over
/// letters to the next number, and every later field would then be read from the wrong place.
template <class Read>
auto number_field(Read read) {
    if (const int next = tok_peek(); !char_is_digit(next) && next != '-' && next != '.')
        raise_malformed_line();
    const auto value = read();
    if (const int after = tok_peek_raw(); after != tok_end && !char_is_space(after) && after != '#')
        raise_malformed_line();
    return value;
}

int int_field() {
    return number_field(tok_read_int);
}

double real_field() {
    return number_field(tok_read_real);
}

std::string read_name() {
    return util_str_copy(tok_read_word(), shader_name_max);
}

ShaderRect read_rect() {
    return {int_field(), int_field(), int_field(), int_field()};
}

void read_header(ShaderDoc& doc) {
    if (tok_peek() == '"') {
        doc.name1 = read_name();
        doc.name2 = read_name();
    }
    doc.window = read_rect();
    doc.picker = read_rect();
    for (double& value : doc.reals)
        value = real_field();
    doc.panel_id = int_field();
}

void read_kind_data(ShaderNode& node) {
    switch (node.kind) {
    case ShaderNodeKind::picker:
        for (int* component : {&node.rgb.r, &node.rgb.g, &node.rgb.b})
            *component = std::max(number_field(tok_read_colour), 0);
        break;
    case ShaderNodeKind::diode: node.threshold = real_field(); break;
    case ShaderNodeKind::picture: node.picture = tok_read_word(); break;
    case ShaderNodeKind::compass: node.angle = int_field(); break;
    case ShaderNodeKind::scrollbar:
    case ShaderNodeKind::table:
        node.min = real_field();
        node.max = real_field();
        break;
    default: break;
    }
    if (node.kind == ShaderNodeKind::table) {
        node.n_dim = int_field();
        for (int left = count_checked(int_field()); left > 0; --left)
            node.values.push_back(real_field());
    }
}

void read_node(ShaderNode& node) {
    node.id = int_field();
    if (node.id > SHADER_MAX_ID)
        err_show_at(tok_name(), tok_line(), Error::node_id_too_large, node.id);
    node.kind = ShaderNodeKind{int_field()};
    node.subkind = int_field();
    node.name_kind = ShaderParamName{int_field()};
    if (node.name_kind == ShaderParamName::own)
        node.name = read_name();
    node.rect = read_rect();

    const int slots = count_checked(int_field());
    for (int slot = 0; slot < slots; ++slot)
        if (const int source_id = int_field(); source_id >= 0)
            shader_link_alloc(node, slot, source_id);
    node.in_format = int_field();
    node.out_format = int_field();
    node.image_on = int_field();
    node.image_off = int_field();
    node.value = real_field();
    read_kind_data(node);
}

/// Null when the file has no nodes, or nothing after them. Anything but a tree after them is damage.
ShaderDocPtr read_graph(std::string_view file_name) {
    ShaderDocPtr doc = shader_doc_create();
    doc->file_name = file_name;
    read_header(*doc);
    while (text_accept(node_marker))
        read_node(shader_node_alloc(*doc));
    const bool tree_follows = text_accept(section_marker);
    if (!tree_follows && tok_peek() != tok_end)
        raise_malformed_line();
    if (!shader_link_all(*doc) || !tree_follows)
        return nullptr;
    return doc;
}

/// The face on which a shader was dropped, while it still has the current material. Reading the images may have
/// served events, which can have dropped the pick.
std::optional<FaceHit> picked_face(const std::optional<FaceHit>& picked) {
    const Material* material = material_cur_record();
    const bool kept = picked && material && material->pick >= 0;
    return kept && face_store()[picked->face].material == material_current() ? picked : std::nullopt;
}

/// Every image of a shader's tree is the shader's own, however its line is marked.
PropTree read_tree(const std::optional<FaceHit>& picked) {
    MapRefs map_refs;
    PropTree tree = prop_read_tree(map_refs);
    if (!tree)
        return nullptr;
    db_load_textures(map_refs);
    const std::optional<FaceHit> hit = picked_face(picked);
    prop_tree_each<MapNode>(tree.get(), [&](MapNode& map) {
        map.map_flags |= MAP_SHADER_IMAGE;
        if (hit && map.tex->loaded()) {
            tex_map_orient_to_face(*hit, map);
            map.origin = hit->point;
        }
    });
    return tree;
}

/// From after the marker that opens the file.
ShaderFile read_compact(std::string_view file_name, ShaderRead what, const std::optional<FaceHit>& picked) {
    ShaderFile shader;
    const bool tree_only = text_accept(section_marker);
    if (!tree_only && !(shader.doc = read_graph(file_name)))
        return {};
    if (what == ShaderRead::document_only) {
        shader.shader_image_names = prop_block_maps_collect();
        return shader;
    }
    shader.tree = read_tree(picked);
    if (!shader.tree || (shader.doc && !shader_associate(*shader.doc, *shader.tree)))
        return {};
    return shader;
}

ShaderFile read_older(std::string_view file_name, ShaderRead what) {
    constexpr int plain_surface_panel = 1, plain_surface_picker_x = 22, plain_surface_picker_y = 45;
    ShaderDocPtr doc = shader_doc_create();
    doc->file_name = file_name;
    if (!shader_read_keywords(*doc) || !shader_read_fixup(*doc))
        return {};
    if (doc->panel_id == plain_surface_panel && doc->picker.x < doc->window.w && doc->picker.y < doc->window.h) {
        doc->picker.x = plain_surface_picker_x;
        doc->picker.y = plain_surface_picker_y;
    }
    // Also when the tree is not wanted: compiling is what numbers the primitives.
    PropTree tree = shader_compile(*doc);
    if (!tree)
        return {};
    return {std::move(doc), what == ShaderRead::with_tree ? std::move(tree) : nullptr, {}};
}

} // namespace

ShaderFile shader_read(std::string_view file_name, ShaderRead what, std::optional<FaceHit> picked) {
    const TokInput input = tok_open(file_name, TokEof::ok);
    if (!input) {
        err_show(Error::file_not_found, file_name);
        return {};
    }
    try {
        return text_accept(section_marker) ? read_compact(file_name, what, picked) : read_older(file_name, what);
    } catch (const FatalError& error) {
        // The file is the library's, and the scene that uses it is sound.
        if (error.number == Error::malformed_line)
            err_show_at(error.file, error.line, Error::shader_damaged, error.file, error.line);
        else
            err_show(error);
        return {};
    }
}
