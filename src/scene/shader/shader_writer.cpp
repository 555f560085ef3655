/*
 * Saves a shader graph, a property tree or both as one text file. `shader_write` prints the
 * header, hands the graph to `write_graph`, which goes through the nodes one at a time, and lets
 * `prop_write_tree` append the tree after a separator line. The records are positional, so the
 * order of the print calls is the file format. The output becomes final only with the commit at
 * the end.
 */
#include "scene/shader/shader_file.h"

#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/files/config.h"
#include "foundation/message_ids.h"
#include "foundation/text/units.h"
#include "scene/shader/graph.h"

#include <algorithm>
#include <cmath>

namespace {

/// A function node may have divided by zero, and its "inf" would not read back as a number.
std::string number(double value) {
    return scene_number_format(std::isfinite(value) ? value : 0.0);
}

void write_rect(File& file, std::string_view indent, const ShaderRect& rect) {
    file.print("%s%d %d %d %d\n", indent, rect.x, rect.y, rect.w, rect.h);
}

/// The slots of a primitive have a meaning each, so their gaps are kept as -1; other inputs only have an order.
void write_inputs(File& file, const ShaderNode& node) {
    std::vector<int> source_ids(shader_slot_count(node), -1);
    std::size_t next = 0;
    // A primitive's links must come in ascending slot order, since a slot that is already passed
    // is pushed on. Slots 0, 0, 3 are written at 0, 1 and 3, with -1 left at 2; for another kind
    // of node the same links land at 0, 1, 2.
    for (const auto& link : node.inputs) {
        // In a turbulence of an older file the table and the parent share a slot.
        const std::size_t slot = node.is_primitive() ? std::max<std::size_t>(link->slot, next) : next;
        next = slot + 1;
        // A link beyond the expected slot count lengthens the list instead of being lost.
        if (slot >= source_ids.size())
            source_ids.resize(slot + 1, -1);
        source_ids[slot] = link->source_id;
    }
    file.print("    %d", source_ids.size());
    for (const int id : source_ids)
        file.print(" %d", id);
    file.put('\n');
}

void write_kind_data(File& file, const ShaderNode& node) {
    switch (node.kind) {
    case ShaderNodeKind::picker: file.print("   %d %d %d\n", node.rgb.r, node.rgb.g, node.rgb.b); break;
    case ShaderNodeKind::diode: file.print("   %s\n", number(node.threshold)); break;
    case ShaderNodeKind::picture: file.print("   \"%s\"\n", text_make_quotable(node.picture)); break;
    case ShaderNodeKind::compass: file.print("   %d\n", node.angle); break;
    case ShaderNodeKind::scrollbar:
    case ShaderNodeKind::table: file.print("   %s %s\n", number(node.min), number(node.max)); break;
    default: break;
    }
    // A table adds its dimension, the count of its values and then the values. The two spaces
    // after the line break and the one before each value make up the usual indent of three.
    if (node.kind == ShaderNodeKind::table) {
        file.print("   %d %d\n  ", node.n_dim, node.values.size());
        for (const double value : node.values)
            file.print(" %s", number(value));
        file.put('\n');
    }
}

void write_node(File& file, const ShaderNode& node) {
    file.print("> %d %d %d %d", node.id, node.kind, node.subkind, node.name_kind);
    // The name kind printed just before tells whether a quoted name follows.
    if (node.name_kind == ShaderParamName::own)
        file.print(" \"%s\"", text_make_quotable(node.name));
    file.put('\n');
    write_rect(file, "   ", node.rect);
    write_inputs(file, node);
    file.print("   %d %d\n", node.in_format, node.out_format);
    file.print("   %d %d\n", node.image_on, node.image_off);
    file.print("   %s\n", number(node.value));
    write_kind_data(file, node);
}

void write_graph(File& file, const ShaderDoc& doc) {
    file.print("\"%s\" \"%s\"\n", text_make_quotable(doc.name1), text_make_quotable(doc.name2));
    write_rect(file, "", doc.window);
    write_rect(file, "", doc.picker);
    file.print("%f %f %f\n%d\n", doc.reals[0], doc.reals[1], doc.reals[2], doc.panel_id);
    for (const auto& node : doc.nodes)
        write_node(file, *node);
}

} // namespace

bool shader_write(const ShaderDoc* doc, const PropNode* tree, std::string_view file_name,
                  std::span<const TexSubst> tex_subst_list) {
    // Either part may be null. With both null no file is opened and no error is shown.
    if (!doc && !tree)
        return false;
    SafeFile file(file_name);
    file.print("!# %s shader file\n", cfg_product_title());
    if (doc)
        write_graph(file, *doc);
    if (tree)
        file.write("!#\n");
    // The order matters: when the tree fails, the commit is never reached. Without a tree the
    // commit alone decides.
    if ((!tree || prop_write_tree(file, tree, tex_subst_list)) && file.commit())
        return true;
    err_show(Error::file_not_created, file_name);
    return false;
}
