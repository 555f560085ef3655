#include "scene/shader/older/older_format.h"

#include "foundation/text/strings.h"
#include "imagefiles/simage.h"
#include "scene/shader/graph.h"
#include "scene/shader/slots.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

using enum ShaderNodeKind;

constexpr std::size_t max_routed_turbulences = 10;
constexpr int background_tolerance = 4; ///< pixels

/// A picture of such a name stands for one of the interface's panels. Matched by prefix, in this order.
constexpr KeywordEntry<int> shader_surface_types[] = {
    {1, "surfacetype"},
    {10, "transparenttype3"},
    {2, "transparenttype"},
    {9, "3dtabletype2"},
    {3, "3dtabletype"},
    {8, "3dtyperelief2"},
    {7, "3dtyperelief"},
    {11, "3dtype2"},
    {4, "3dtype"},
    {5, "motiftype"},
    {19, "motif2"},
    {6, "3dech"},
    {17, "3dtypeturbulence"},
    {18, "3dtableturbulence"},
    {14, "fond grilles2"},
    {20, "fond grilles3"},
    {15, "fond grilles4"},
    {13, "4saisonstype"},
    {12, "fond_gris"},
    {16, "typescope"},
    {shader_panel_none, "invisibletype"},
};

/// A list of its own, so that nodes can be removed while it is walked.
std::vector<ShaderNode*> nodes_of_kind(const ShaderDoc& doc, ShaderNodeKind kind) {
    std::vector<ShaderNode*> nodes;
    for (const auto& node : doc.nodes)
        if (node->kind == kind)
            nodes.push_back(node.get());
    return nodes;
}

bool comes_from_table(const ShaderLink& link) {
    return link.source && link.source->kind == table;
}

/// Gives the turbulences the table that feeds the file's last noise node.
void route_noise(ShaderDoc& doc) {
    const std::vector<ShaderNode*> routers = nodes_of_kind(doc, noise);
    std::vector<ShaderNode*> turbulences = nodes_of_kind(doc, turbulence);
    ShaderNode* router = routers.empty() ? nullptr : routers.front();
    if (!router || turbulences.empty() || router->inputs.empty() || !comes_from_table(*router->inputs.front()))
        return;

    std::ranges::reverse(turbulences);
    turbulences.resize(std::min(turbulences.size(), max_routed_turbulences));
    for (ShaderNode* node : turbulences) {
        auto& inputs = node->inputs;
        const int slot = std::min(static_cast<int>(inputs.size()), turbulence_curve_slot);
        if (slot == 0)
            continue;
        shader_link_connect(shader_link_alloc(*node, slot, 0), *router->inputs.front()->source);
        std::rotate(inputs.begin() + slot, inputs.end() - 1, inputs.end());
    }
    shader_node_remove(doc, *router);
}

void bypass_argument(ShaderDoc& doc, ShaderNode& node) {
    ShaderNode* source = node.inputs.size() == 1 && node.outputs.size() == 1 ? node.inputs.front()->source : nullptr;
    if (!source || source == &node)
        return;
    shader_link_connect(*node.outputs.front(), *source);
    --source->refs; // It feeds no more than it did.
    shader_node_remove(doc, node);
}

/// A checker's parent may come before its curves; it belongs after them. The links themselves move, and so keep their
/// places among their sources' outputs.
void put_parent_last(ShaderNode& node) {
    auto& inputs = node.inputs;
    auto link = std::ranges::find(inputs, checker_curve_slot, &ShaderLink::slot);
    if (link == inputs.end() || comes_from_table(**link))
        return;
    for (; link + 1 != inputs.end(); ++link) {
        std::swap(link[0]->slot, link[1]->slot);
        std::swap(link[0], link[1]);
    }
}

/// True when the picture is no control, but names the panel or is its background.
bool adopt_picture(ShaderDoc& doc, const ShaderNode& node) {
    if (const auto type = util_keyword_find(node.picture, shader_surface_types)) {
        doc.panel_id = *type;
        return true;
    }
    const bool covers_panel = std::abs(node.rect.w - doc.window.w) <= background_tolerance &&
                              std::abs(node.rect.h - doc.window.h) <= background_tolerance;
    if (node.picture.empty() || !(covers_panel || simage_find(node.picture)))
        return false;
    doc.background = simage_find_or_create(node.picture, node.picture, false);
    return true;
}

} // namespace

bool shader_read_fixup(ShaderDoc& doc) {
    if (!shader_link_all(doc))
        return false;
    route_noise(doc);
    for (ShaderNode* node : nodes_of_kind(doc, older_function))
        shader_node_remove(doc, *node);
    for (ShaderNode* node : nodes_of_kind(doc, argument))
        bypass_argument(doc, *node);
    for (ShaderNode* node : nodes_of_kind(doc, checker))
        put_parent_last(*node);
    for (ShaderNode* node : nodes_of_kind(doc, picture))
        if (adopt_picture(doc, *node))
            shader_node_remove(doc, *node);
    return true;
}
