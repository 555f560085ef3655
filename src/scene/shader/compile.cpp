/*
 * Turns the graph of a shader into the property tree of a material. Starting from the root's first
 * output, each primitive node reads its inputs strictly in slot order through a cursor, becomes
 * one tree node, and then follows its own outputs to its children. Plain printers that feed a
 * single input are copied into the tree and removed from the document, so compiling changes the
 * graph, even when it fails later. One record is passed down the recursion; the first error in it
 * stops the descent and is reported once at the top.
 */
#include "scene/shader/binding.h"

#include "foundation/errors.h"
#include "foundation/math/numeric.h"
#include "foundation/message_ids.h"
#include "scene/shader/graph.h"
#include "scene/shader/slots.h"

#include <optional>

namespace {

struct Compiler {
    ShaderDoc& doc;
    std::optional<Error> error;
    // Numbers the primitives as they are entered, parent before children: a checker at 0 with two
    // leaves has child2 at 1 and child at 2.
    int next_index = 0;
};

/// Takes the inputs of one primitive in order, and frees the nodes that existed only to feed it.
class Inputs {
public:
    Inputs(Compiler& compiler, ShaderNode& primitive, const ShaderNode& parent)
        : compiler_(compiler), primitive_(primitive), parent_(parent) {}

    // Reads a number and drops its printer when nothing else uses it. An input with no source, or
    // one fed by another kind of control, yields 0 and keeps its link.
    double constant() {
        ShaderNode* source = take();
        if (!source || source->kind != ShaderNodeKind::printer)
            return 0;
        // Copied first, because the next call may destroy the node.
        const double value = source->value;
        remove_if_unshared(*source);
        return value;
    }

    // Braces evaluate their elements from left to right, which keeps the three inputs in slot
    // order; function arguments would not.
    Vec3 vector() { return {constant(), constant(), constant()}; }
    RgbColour colour() { return {channel(), channel(), channel()}; }
    int flag(int bits) { return constant() > 0 ? bits : 0; }

    /// Tables and the picture may stand before or after the link from the parent.
    void pass_parent() {
        if (!parent_passed_ && peek() == &parent_) {
            ++position_;
            parent_passed_ = true;
        }
    }

    bool next_is(ShaderNodeKind kind) const { return peek() && peek()->kind == kind; }

    Curve curve() {
        Curve curve;
        if (const ShaderNode* table = take(ShaderNodeKind::table)) {
            for (const double value : table->values)
                curve.values.push_back(static_cast<float>(value));
            curve.per_axis = table->n_dim != 0;
        }
        return curve;
    }

    /// A magicmap's picture stays as a control only when it lies on the panel.
    void picture() {
        ShaderNode* picture = take(ShaderNodeKind::picture);
        if (!picture)
            return;
        const ShaderRect &place = picture->rect, &panel = compiler_.doc.window;
        // Summed in 64 bits, because x + w can exceed an int, as with 2000000000 + 2000000000.
        if (place.x < 0 || place.y < 0 || std::int64_t{place.x} + place.w > panel.w ||
            std::int64_t{place.y} + place.h > panel.h)
            remove_if_unshared(*picture);
    }

    /// All that may be left is the link from the parent.
    void close() {
        pass_parent();
        if (!compiler_.error && !parent_passed_)
            compiler_.error = at_end() ? Error::primitive_lacks_inputs : Error::primitive_parent_mismatch;
        if (!compiler_.error && !at_end())
            compiler_.error = Error::primitive_has_extra_links;
    }

private:
    bool at_end() const { return position_ == primitive_.inputs.size(); }
    // Null at the end, and also for an input whose source id named no node, so next_is() is false
    // for both.
    ShaderNode* peek() const { return at_end() ? nullptr : primitive_.inputs[position_]->source; }
    int channel() { return colour_level(constant()); }

    ShaderNode* take(std::optional<ShaderNodeKind> kind = std::nullopt) {
        if (at_end() || (kind && !next_is(*kind))) {
            // Reading goes on after this with zeros and empty curves; close() keeps the error and
            // compile_primitive() then discards the result.
            compiler_.error = Error::primitive_lacks_inputs;
            return nullptr;
        }
        return primitive_.inputs[position_++]->source;
    }

    /// The node is the source just taken, and its link goes with it.
    void remove_if_unshared(ShaderNode& source) {
        // Disconnecting does not lower refs, so a printer that has fed two inputs stays even when
        // one link is gone. A node with inputs of its own stays too, as its value can change.
        if (source.inputs.empty() && source.refs == 1 && source.outputs.size() == 1) {
            shader_node_remove(compiler_.doc, source);
            // Removing the node also erased its link from this primitive: with input 5 taken the
            // cursor stood at 6, and the old input 6 has now moved to 5.
            --position_;
        }
    }

    Compiler& compiler_;
    ShaderNode& primitive_;
    const ShaderNode& parent_;
    std::size_t position_ = 0;
    bool parent_passed_ = false;
};

PropTree compile_leaf(Inputs& inputs) {
    auto leaf = std::make_unique<LeafNode>();
    ShadingBlock& block = leaf->block;
    for (RgbColour* colour : {&block.diffuse, &block.specular, &block.reflection, &block.transparency, &block.glow})
        *colour = inputs.colour();
    for (double* value : {&block.shininess, &block.refr_index, &block.glow_exp})
        *value = inputs.constant();
    prop_block_flags(block);
    return leaf;
}

PropTree compile_turbulence(Inputs& inputs) {
    auto turbulence = std::make_unique<TurbulenceNode>();
    turbulence->amplitude = inputs.constant();
    for (Vec3* vector : {&turbulence->freq, &turbulence->origin, &turbulence->weight})
        *vector = inputs.vector();
    inputs.pass_parent();
    if (inputs.next_is(ShaderNodeKind::table))
        turbulence->curve = inputs.curve();
    return turbulence;
}

PropTree compile_checker(Inputs& inputs, const ShaderNode& node) {
    auto checker = std::make_unique<CheckerNode>();
    for (Vec3* axis : {&checker->axis1, &checker->axis2, &checker->axis3})
        *axis = vec_normalize(inputs.vector());
    for (Vec3* vector : {&checker->size, &checker->threshold, &checker->origin})
        *vector = inputs.vector();
    prop_checker_size_update(*checker);
    // Any other subkind leaves the mode that a new CheckerNode has.
    for (const CheckerMode mode : {CheckerMode::spherical, CheckerMode::cylindrical})
        if (node.subkind == static_cast<int>(mode))
            checker->mode = mode;
    checker->smoothed = node.value > 0;

    inputs.pass_parent();
    // The curves come as a full set or not at all: once the first table is found, a missing later
    // one is an error.
    if (inputs.next_is(ShaderNodeKind::table))
        for (Curve& curve : checker->curves)
            prop_checker_curve_fit(curve = inputs.curve());
    if (!checker->has_curves())
        checker->curves = {};
    return checker;
}

PropTree compile_magicmap(Inputs& inputs) {
    auto map = std::make_unique<MapNode>();
    for (Vec3* vector : {&map->origin, &map->proj_axis, &map->u_axis, &map->v_axis})
        *vector = inputs.vector();
    map->angle = to_int(inputs.constant());
    material_map_axes_update(*map);
    map->base_width = map->width = inputs.constant();
    map->base_height = map->height = inputs.constant();
    map->bump = inputs.constant() * shader_bump_factor;
    map->base_gap_u = map->gap_u = inputs.constant();
    map->base_gap_v = map->gap_v = inputs.constant();
    map->key_to = map->key_from = inputs.colour();

    map->map_flags = MAP_SHADER_IMAGE;
    // The reads follow the slot order, which is why the flags are split around the projection.
    for (const int bit : {MAP_NO_MIRROR_U, MAP_MIRROR_V})
        map->map_flags |= inputs.flag(bit);
    map->projection = shader_map_mode_bit(to_int(inputs.constant()));
    for (const int bit : {MAP_FACING_ONLY, MAP_REPEAT_U, MAP_REPEAT_V})
        map->map_flags |= inputs.flag(bit);

    ShadingBlock& own = map->own;
    for (RgbColour* colour : {&own.diffuse, &own.specular, &own.reflection, &own.transparency})
        *colour = inputs.colour();
    own.shininess = inputs.constant();
    prop_block_flags(own);
    map->map_flags |= inputs.flag(MAP_KEY_FROM);

    inputs.pass_parent();
    inputs.picture();
    return map;
}

PropTree compile_primitive(Compiler& compiler, ShaderNode& node, const ShaderNode& parent);

// Follows one output to its primitive, skipping pass-through nodes by way of their first output.
// In a ring the step count runs out on one of them, which is then reported as no primitive. Does
// nothing once an error is set.
PropTree compile_child(Compiler& compiler, const ShaderNode& node, std::size_t output) {
    if (compiler.error)
        return nullptr;
    const ShaderLink* link = output < node.outputs.size() ? node.outputs[output] : nullptr;
    // Counted, because pass-through nodes may form a ring.
    for (std::size_t steps = compiler.doc.nodes.size(); link && link->dest->kind == ShaderNodeKind::argument && steps;
         --steps)
        link = link->dest->outputs.empty() ? nullptr : link->dest->outputs.front();

    // The parent handed on is the source of the last link, so behind pass-through nodes it is the
    // last of those and not `node`: that is what the primitive finds among its inputs.
    if (link && link->dest->is_primitive())
        return compile_primitive(compiler, *link->dest, *link->source);
    compiler.error = link ? Error::output_not_a_primitive : Error::primitive_missing;
    return nullptr;
}

PropTree compile_primitive(Compiler& compiler, ShaderNode& node, const ShaderNode& parent) {
    if (node.primitive) { // Reached twice: the graph is no tree.
        compiler.error = Error::primitive_parent_mismatch;
        return nullptr;
    }
    Inputs inputs(compiler, node, parent);
    PropTree tree = node.kind == ShaderNodeKind::leaf         ? compile_leaf(inputs)
                    : node.kind == ShaderNodeKind::turbulence ? compile_turbulence(inputs)
                    : node.kind == ShaderNodeKind::checker    ? compile_checker(inputs, node)
                                                              : compile_magicmap(inputs);
    inputs.close();
    if (compiler.error)
        return nullptr;
    // Set before the children are compiled, so that a link back to this node is caught above
    // instead of recursing for ever.
    node.primitive = tree.get();
    node.in_format = compiler.next_index++;

    if (auto* checker = tree->as<CheckerNode>()) {
        // Output 0 is the link that was connected last, so child2 is the branch that was linked
        // later.
        checker->child2 = compile_child(compiler, node, 0);
        checker->child = compile_child(compiler, node, 1);
    } else if (tree->kind != PropKind::leaf) {
        tree->child = compile_child(compiler, node, 0);
    }
    return tree;
}

} // namespace

// Null without a report when there is no root or when its first output is not a primitive;
// pass-through nodes are not skipped here.
PropTree shader_compile(ShaderDoc& doc) {
    const ShaderNode* root = doc.root;
    if (!root)
        return nullptr;
    if (root->outputs.empty()) {
        err_show(Error::primitive_missing);
        return nullptr;
    }
    // Only a report: compiling goes on with the first output.
    if (root->outputs.size() > 1)
        err_show(Error::root_has_several_outputs);
    ShaderNode& top = *root->outputs.front()->dest;
    if (!top.is_primitive())
        return nullptr;

    Compiler compiler{doc, std::nullopt};
    PropTree tree = compile_primitive(compiler, top, *root);
    if (compiler.error) {
        err_show(*compiler.error);
        return nullptr;
    }
    return tree;
}

// Values outside 1 to 3, such as 0 or 7, mean a plane.
MapProjection shader_map_mode_bit(int value) {
    switch (value) {
    case 1: return MapProjection::cylinder_u;
    case 2: return MapProjection::cylinder_v;
    case 3: return MapProjection::sphere;
    default: return MapProjection::plane;
    }
}
