/*
 * Builds, joins and takes apart the node graph of a shader. Nodes and links are first appended
 * with only ids between them; shader_link_all() then turns the ids into pointers, and removal
 * detaches a link from its source before freeing it.
 */
#include "scene/shader/graph.h"

#include "foundation/errors.h"
#include "foundation/message_ids.h"
#include "scene/hooks.h"

#include <algorithm>

namespace {

// Leaves `refs` and `source_id` as they are, and the link among its destination's inputs.
void disconnect(ShaderLink& link) {
    if (link.source)
        std::erase(link.source->outputs, &link);
    link.source = nullptr;
}

} // namespace

ShaderDocPtr shader_doc_create() {
    return ShaderDocPtr(new ShaderDoc);
}

void shader_doc_free(ShaderDoc* doc) {
    if (!doc)
        return;
    // Called first, while the document can still be read.
    scene_hooks().on_shader_doc_freed(*doc);
    delete doc;
}

ShaderNode& shader_node_alloc(ShaderDoc& doc) {
    return *doc.nodes.emplace_back(std::make_unique<ShaderNode>());
}

ShaderLink& shader_link_alloc(ShaderNode& dest, int slot, int source_id) {
    return *dest.inputs.emplace_back(
        std::make_unique<ShaderLink>(ShaderLink{.source_id = source_id, .slot = slot, .dest = &dest}));
}

void shader_link_connect(ShaderLink& link, ShaderNode& source) {
    disconnect(link);
    link.source = &source;
    link.source_id = source.id;
    source.outputs.insert(source.outputs.begin(), &link);
    ++source.refs;
}

// The table is filled before any link is joined, since a link may name a node that stands later.
// Where two nodes share an id, the later one wins.
bool shader_link_all(ShaderDoc& doc) {
    const auto valid = [](int id) { return id >= 0 && id <= SHADER_MAX_ID; };
    std::array<ShaderNode*, SHADER_MAX_ID + 1> shader_id_table{};
    for (const auto& node : doc.nodes)
        if (valid(node->id))
            shader_id_table[node->id] = node.get();

    for (const auto& node : doc.nodes) {
        for (const auto& link : node->inputs) {
            if (ShaderNode* source = valid(link->source_id) ? shader_id_table[link->source_id] : nullptr)
                shader_link_connect(*link, *source);
            else
                err_show(Error::link_to_unknown_node, link->source_id);
        }
    }
    return !doc.nodes.empty();
}

void shader_link_remove(ShaderLink& link) {
    disconnect(link);
    // Destroys the link, so it must come after disconnect().
    std::erase_if(link.dest->inputs, [gone = &link](const auto& input) { return input.get() == gone; });
}

void shader_node_remove(ShaderDoc& doc, ShaderNode& node) {
    while (!node.inputs.empty())
        shader_link_remove(*node.inputs.back());
    while (!node.outputs.empty())
        shader_link_remove(*node.outputs.back());
    if (doc.root == &node)
        doc.root = nullptr;
    std::erase_if(doc.nodes, [gone = &node](const auto& held) { return held.get() == gone; });
}

// The totals include the link from the parent: a leaf takes five colours of 3 channels, three
// values and that link, 15 + 3 + 1 = 19.
int shader_slot_count(const ShaderNode& primitive) {
    const auto from_table = [](const auto& link) {
        return link->source && link->source->kind == ShaderNodeKind::table;
    };
    switch (primitive.kind) {
    case ShaderNodeKind::leaf: return 19;
    case ShaderNodeKind::turbulence: return 11 + static_cast<int>(std::ranges::count_if(primitive.inputs, from_table));
    case ShaderNodeKind::checker: return 22;
    case ShaderNodeKind::magicmap: return 43;
    default: return 0;
    }
}
