/*
 * Matches the numbered primitives of a shader's graph with the nodes of a property tree.
 * fill_table sorts the primitives into slots by number, walk goes through the tree in the same
 * order and notes a partner for each slot, and bind writes the partners into the graph. The three
 * must run in that order, and bind only when both others have succeeded.
 */
#include "scene/shader/binding.h"

#include "foundation/errors.h"
#include "scene/material/prop_tree.h"
#include "scene/shader/graph.h"

#include <array>
#include <utility>

namespace {

/// Pairs primitives with tree nodes, touching neither, so that a misfit leaves nothing half bound.
struct Association {
    explicit Association(const ShaderDoc& shader) : doc(shader) {}

    bool fill_table() {
        for (const auto& node : doc.nodes) {
            if (!node->is_primitive())
                continue;
            if (node->in_format < 0 || node->in_format >= MAX_TAB)
                return fail("MAX TAB too small");
            // Two primitives with one number would leave the order undecided, so the second is
            // refused.
            if (std::exchange(tab_ass[node->in_format], node.get()))
                return fail("tab_ass deja utilise");
        }
        return true;
    }

    bool walk(PropNode* node) {
        if (!node)
            return true;
        switch (node->kind) {
        case PropKind::leaf: return expect(*node, ShaderNodeKind::leaf, "LEAF");
        case PropKind::turbulence:
            return expect(*node, ShaderNodeKind::turbulence, "TURBULENT") && walk(node->child.get());
        case PropKind::checker:
            // Side 2 goes first because the slots are numbered that way; swapping the two walks
            // would pair the sides wrongly.
            return expect(*node, ShaderNodeKind::checker, "CHECKER") && walk(node->as<CheckerNode>()->child2.get()) &&
                   walk(node->child.get());
        case PropKind::magicmap:
            // An image need not have controls.
            if (!prop_is_layer(*node))
                pair(*node, ShaderNodeKind::magicmap);
            return walk(node->child.get());
        }
        return true;
    }

    void bind() const {
        // A slot without a partner is set to null, which also clears what an earlier binding left
        // there.
        for (int index = 0; index < MAX_TAB; ++index)
            if (tab_ass[index])
                tab_ass[index]->primitive = partners[index];
    }

private:
    // Null for an unused number as well as past the last slot, so pair cannot write beyond
    // partners.
    const ShaderNode* next() const { return position < MAX_TAB ? tab_ass[position] : nullptr; }

    bool pair(PropNode& node, ShaderNodeKind kind) {
        if (!next() || next()->kind != kind)
            return false;
        partners[position++] = &node;
        return true;
    }

    bool expect(PropNode& node, ShaderNodeKind kind, std::string_view kind_name) {
        // A magicmap without an image, as older shaders make them, is left out of a saved tree.
        while (next() && next()->kind == ShaderNodeKind::magicmap)
            ++position;
        return pair(node, kind) ||
               fail(text_format(next() ? "Error Associate qx7 %s,shader %s\n" : "No associate qx7 %s,shader %s\n",
                                kind_name, doc.file_name));
    }

    static bool fail(std::string_view text) {
        err_report(text);
        return false;
    }

    const ShaderDoc& doc;
    std::array<ShaderNode*, MAX_TAB> tab_ass{};
    std::array<PropNode*, MAX_TAB> partners{};
    int position = 0;
};

} // namespace

bool shader_associate(ShaderDoc& doc, PropNode& tree) {
    Association association(doc);
    if (!association.fill_table() || !association.walk(&tree))
        return false;
    association.bind();
    return true;
}
