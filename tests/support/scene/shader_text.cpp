/*
 * Writes shader files as text, in the compact format and in the older one, from records that name
 * their sources by node id. `shader_text` turns a list of `NodeText` into a whole compact file,
 * while `older_tiles` joins the pieces made by `older_record` into a whole older one.
 * `shader_node` serves the other direction and finds a node in a document by its id.
 */
#include "support/scene/shader_text.h"

#include "foundation/text/format.h"

#include <stdexcept>

ShaderNode& shader_node(const ShaderDoc& doc, int id) {
    for (const auto& node : doc.nodes)
        if (node->id == id)
            return *node;
    throw std::out_of_range(text_format("the shader has no node %d", id));
}

std::string shader_text(const std::vector<NodeText>& nodes, std::string_view tree, int height, int panel_id) {
    std::string text = text_format("!#\n\"test\" \"Test\"\n8 50 320 %d\n16 16 288 105\n0 1 0\n%d\n", height, panel_id);
    for (const NodeText& node : nodes) {
        text_append(text, "> %d %d %d ", node.id, node.kind, node.function);
        // A name wins over `name_kind`: when there is one, the kind is written as 1 and the name
        // follows in quotes.
        text += node.name.empty() ? text_format("%d", node.name_kind) : text_format("1 \"%s\"", node.name);
        // The map is sorted, so its last key is the highest slot. Slots between that have no
        // source are written as -1: inputs {0: 5, 2: 7} give "3 5 -1 7".
        const int slots = node.inputs.empty() ? 0 : node.inputs.rbegin()->first + 1;
        text_append(text, "\n%d %d %d %d\n%d", node.rect.x, node.rect.y, node.rect.w, node.rect.h, slots);
        for (int slot = 0; slot < slots; ++slot)
            text_append(text, " %d", node.inputs.contains(slot) ? node.inputs.at(slot) : -1);
        text_append(text, "\n%d %d\n%d %d\n%f\n%s\n", node.in_format, node.out_format, node.image_on, node.image_off,
                    node.value, node.data);
    }
    return text + "!#\n" + std::string(tree);
}

const std::string older_header = "Shader\nWindow : 10,60,310,260\nsome remark\nPICKER POS: 8,80,296,120\n";

// `lines` goes in unchanged just before the connection count, so it must be empty or end with a
// newline.
std::string older_record(std::string_view kind, int id, std::string_view lines, const std::vector<int>& inputs) {
    std::string text =
        text_format("\nOBJET : %s\nidentificateur : %d\n%snombre de connexions : %d\nliste de connexion :", kind, id,
                    lines, inputs.size());
    for (const int source : inputs)
        text_append(text, " %d", source);
    return text + "\n";
}

std::string older_tiles() {
    // The gaps leave 12, 20 and 30 to the ids that the header makes public. Two nodes with one id
    // would make the links ambiguous.
    enum { root = 1, zero, one, half, period, relay, turbulence = 10, checker, blue_leaf = 13, ramp = 21 };
    const auto constant = [](int id, double value) {
        return older_record("special printer", id, text_format("rectangle : -9,0,0,0\nvaleur : %f\n", value));
    };
    const auto leaf = [](int id, std::vector<int> inputs, int parent) {
        // Pads the colour inputs to 15 with the constant zero, then adds four more, 19 in all. The
        // parent comes last: a leaf names its checker, not the other way round.
        inputs.resize(15, zero);
        inputs.insert(inputs.end(), {one, one, zero, parent});
        return older_record("qx7 leaf", id, "", inputs);
    };
    // Each record names only ids that were written before it. The chain runs from the leaves to
    // the checker, through the relay to the turbulence, and from there to the root button.
    return older_header + older_record("controle button", root, "control name : root\n") + constant(zero, 0) +
           constant(one, 1) + constant(half, 0.5) + constant(period, 60) +
           older_record("special table", older_noise_table, "rectangle : -9,0,0,0\ntaille : 3 0 1 0\n") +
           older_record("special table", ramp, "rectangle : -9,0,0,0\ntaille : 2 0 1\n") +
           older_record("parametre noise", 22, "", {older_noise_table}) + older_record("special function", 23) +
           older_record("special picture", 24, "filename : SurfaceType\n") +
           older_record("controle scrollbar", older_slider, "rectangle : 20,150,196,166\ncontrol max : 1\n") +
           older_record("qx7 turbulence", turbulence, "",
                        {zero, one, one, one, zero, zero, zero, one, one, one, root}) +
           older_record("special argument", relay, "", {turbulence}) +
           older_record("qx7 checker", checker, "smooth : 0\ngeometry : -128\n",
                        {one,    zero, zero, zero, one,  zero, zero, zero,  one,  period, period,
                         period, half, half, half, half, half, half, relay, ramp, ramp,   ramp}) +
           leaf(older_red_leaf, {one, older_slider, zero}, checker) + leaf(blue_leaf, {zero, zero, one}, checker);
}
