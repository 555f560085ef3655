/*
 * Carries a changed value through the shader's graph, depth first, from the node that changed.
 * Each link reads its source's value, feeds it to the destination by that node's kind, refreshes
 * the destination's control and goes on along its outputs. Functions gather their inputs again
 * when fed, and primitives store the value in a slot or a curve. Destinations that cannot take a
 * value are noted on the wave and reported once at its end.
 */
#include "materials/panels/propagation.h"

#include "foundation/math/colour_models.h"
#include "foundation/math/numeric.h"
#include "materials/panels/display.h"
#include "materials/panels/node_controls.h"
#include "materials/panels/wave.h"
#include "scene/material/current.h"
#include "scene/material/placement.h"
#include "scene/shader/slots.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using enum ShaderNodeKind;

// Stands for a division by zero. It stays NaN through the rest of a fold, so feed_function can
// recognise it at the end.
constexpr double no_result = std::numeric_limits<double>::quiet_NaN();

/// The first input combined with each of the others in turn.
template <class Operation>
double fold(const ShaderNode& node, double without_inputs, Operation operation) {
    // Inputs of 10, 3 and 2 subtract to 5. With none, a sum gives 0 and a product 1, while
    // subtraction and division give the node's present value.
    if (node.inputs.empty())
        return without_inputs;
    double result = shader_link_value(*node.inputs.front());
    for (const auto& link : std::span(node.inputs).subspan(1))
        result = operation(result, shader_link_value(*link));
    return result;
}

/// Nothing for an unknown function. The functions of one argument take the value that has just been sent.
std::optional<double> evaluate(const ShaderNode& node, double sent) {
    // Functions of several arguments read their inputs through the links, not just the one that
    // has sent. Power and modulo pass the first through while the second is missing.
    const bool has_two = node.inputs.size() >= 2;
    const double first = node.inputs.empty() ? node.value : shader_link_value(*node.inputs[0]);
    const double second = has_two ? shader_link_value(*node.inputs[1]) : 0;
    switch (ShaderFunction{node.subkind}) {
    case ShaderFunction::add: return fold(node, 0, std::plus());
    case ShaderFunction::subtract: return fold(node, node.value, std::minus());
    case ShaderFunction::divide:
        return fold(node, node.value, [](double a, double b) { return b != 0 ? a / b : no_result; });
    case ShaderFunction::multiply: return fold(node, 1, std::multiplies());
    case ShaderFunction::sin: return std::sin(sent);
    case ShaderFunction::cos: return std::cos(sent);
    case ShaderFunction::pow: return has_two ? std::pow(first, second) : first;
    case ShaderFunction::mod: return has_two ? std::fmod(first, second) : first;
    case ShaderFunction::equal: return has_two && first == second ? 1 : 0;
    case ShaderFunction::abs: return std::abs(sent);
    }
    return std::nullopt;
}

/// Where a function has no result, as when it divides by zero, it keeps its last one.
bool feed_function(ShaderNode& node, const ShaderNode& sender) {
    const std::optional<double> result = evaluate(node, sender.value);
    if (result && std::isfinite(*result))
        node.value = *result;
    // A result that is not finite still counts as taken; only an unknown function is reported as a
    // fault.
    return result.has_value();
}

void feed_picker(ShaderNode& node, int channel, double value) {
    // Format 0 sends hue, lightness and saturation, so the colour is converted, one part is
    // replaced and it is converted back. Other formats set a red, green or blue level directly.
    // The channel must be from 0 to 2.
    if (node.in_format != 0) {
        colour_channel(node.rgb, channel) = colour_level(value);
        return;
    }
    Hls colour = rgb_to_hls(node.rgb);
    *std::array{&colour.hue, &colour.lightness, &colour.saturation}[channel] = value;
    node.rgb = shader_colour_from_hls(colour);
}

void feed_compass(ShaderNode& node, double value) {
    // The value passes through degrees, whatever the two formats: with radians in and degrees out,
    // pi/2 gives an angle and a value of 90.
    const double degrees = node.in_format == 1 ? value * degrees_per_radian : value;
    node.angle = to_int(degrees);
    node.value = node.out_format == 1 ? degrees * radians_per_degree : degrees;
}

void feed_table(ShaderNode& node, const ShaderNode& sender, double value) {
    const int count = static_cast<int>(node.values.size());
    if (count == 0)
        return;
    // Format 0 uses the value as an index that wraps both ways: in a table of 8, -1 reads entry 7.
    // In other formats a plain value goes into the next place of a ring, and a table is copied as
    // far as both lengths reach.
    if (node.in_format == 0) {
        node.value = node.values[(to_int(value) % count + count) % count];
    } else if (sender.kind != table) {
        node.value = node.values[node.ring_pos] = value;
        node.ring_pos = (node.ring_pos + 1) % count;
    } else if (&sender != &node) {
        std::copy_n(sender.values.begin(), std::min(sender.values.size(), node.values.size()), node.values.begin());
    }
}

void feed_scale(ShaderNode& node, double value) {
    Material* material = material_cur_record();
    if (!material || value <= 0)
        return;
    // The tree is scaled by the ratio to the old scale, so this must come before the new one is
    // stored: going from 2 to 3 scales it by 1.5.
    prop_tree_scale(material->tex_scale > 0 ? value / material->tex_scale : value, false);
    node.value = material->tex_scale = value;
}

bool feed_primitive(const ShaderLink& link, double value) {
    PropNode* primitive = link.dest->primitive.get();
    if (!primitive)
        return false;
    if (Curve* curve = shader_slot_curve(*primitive, link.slot))
        return link.source->kind != table || shader_curve_store(*curve, link.source->values);
    shader_slot_store(*primitive, link.slot, value);
    return true;
}

/// False when the link's destination cannot take a value.
bool feed(const ShaderLink& link, double value) {
    ShaderNode& node = *link.dest;
    switch (node.kind) {
    case constant: break;
    case printer:
    case argument:
    case diode: node.value = value; break;
    case function: return feed_function(node, *link.source);
    case picker: feed_picker(node, link.slot % 3, value); break;
    // What travels on is the limited value, since the next links read it from the node.
    case scrollbar: node.value = std::min(std::max(value, node.min), node.max); break;
    case compass: feed_compass(node, value); break;
    case table: feed_table(node, *link.source, value); break;
    case radio:
        // One that this presses is on just as if the user had pressed it.
        node.value = value != 0 && node_control(node) && !widget_is_pressed(node_control(node)) ? 1 : value;
        break;
    case rotate:
        node.value = value;
        prop_tree_swap_axes(MapTurn::none);
        break;
    case scale: feed_scale(node, value); break;
    default: return node.is_primitive() && feed_primitive(link, value);
    }
    return true;
}

void send(ShaderWave& wave, const ShaderNode& node) {
    int channel = 0;
    for (ShaderLink* link : node.outputs) {
        // A picker's links take its channels in turn, so the order of the outputs matters and a
        // fourth link starts again at the first. The count advances before the test below, so a
        // skipped link still uses up its channel.
        const double value =
            node.kind == picker ? shader_colour_channel(node.rgb, channel++ % 3, node.out_format == 1) : node.value;
        // The node that began the wave is not fed by it, so a loop in the graph cannot overwrite
        // what the user has just set.
        if (wave.started_at(*link->dest))
            continue;
        wave.cross(*link, [&] {
            if (feed(*link, value))
                shader_control_show(wave.doc, *link->dest);
            else
                wave.note_fault(*link->dest);
            // A destination that refused the value still passes on the one it holds.
            send(wave, *link->dest);
        });
    }
}

} // namespace

void shader_propagate(ShaderDoc& doc, ShaderNode& node) {
    ShaderWave wave(doc);
    // The start must be marked before sending, because send checks each destination against it.
    wave.start_at(node);
    send(wave, node);
    doc.shader_last_changed = &node;
    wave.report();
}
