#include "materials/panels/propagation.h"

#include "foundation/math/numeric.h"
#include "materials/panels/display.h"
#include "materials/panels/node_controls.h"
#include "materials/panels/wave.h"
#include "scene/material/current.h"
#include "scene/shader/slots.h"

#include <algorithm>
#include <cmath>

namespace {

using enum ShaderNodeKind;

/// The value that a link should carry, and how little it can be trusted: at distance 0 it is exact.
struct Pull {
    double value = 0;
    int distance = 0;
};

// What is added to the distance.
constexpr int ambiguous = 1; ///< other values would give the same
constexpr int cut_off = 2;   ///< at the end of a slider
constexpr int unreached = 999;
constexpr int idle_diode = 1001;

Pull shader_pull(ShaderWave& wave, ShaderLink& link);

/// The nearest of what the node's outputs should carry, the earlier of equals.
Pull best_pull(ShaderWave& wave, const ShaderNode& node) {
    std::optional<Pull> best;
    for (ShaderLink* link : node.outputs) {
        const Pull pull = shader_pull(wave, *link);
        if (!best || pull.distance < best->distance)
            best = pull;
        if (pull.distance == 0)
            break;
    }
    return best.value_or(Pull{});
}

/// Passes over the node that an output leads to.
Pull pull_beyond(ShaderWave& wave, const ShaderNode& node, int output) {
    return best_pull(wave, *node.outputs[output]->dest);
}

// These set a control from its outputs, and return the distance.

int pull_picker(ShaderWave& wave, ShaderNode& node) {
    if (node.outputs.size() < 3)
        return unreached;
    const Pull first = pull_beyond(wave, node, 0), second = pull_beyond(wave, node, 1);
    const Pull third = pull_beyond(wave, node, 2);
    node.rgb = node.out_format != 0
                   ? RgbColour{colour_level(first.value), colour_level(second.value), colour_level(third.value)}
                   : shader_colour_from_hls({first.value, second.value, third.value});
    return third.distance;
}

int pull_scrollbar(ShaderWave& wave, ShaderNode& node) {
    const auto [value, distance] = best_pull(wave, node);
    node.value = value <= node.min ? node.min : std::min(value, node.max);
    return distance + (value <= node.min || value >= node.max ? cut_off : 0);
}

int pull_compass(ShaderWave& wave, ShaderNode& node) {
    const auto [value, distance] = best_pull(wave, node);
    const double degrees = node.out_format == 1 ? value * degrees_per_radian : value;
    node.angle = to_int(degrees);
    node.value = node.in_format == 1 ? degrees * radians_per_degree : degrees;
    return distance;
}

int pull_diode(ShaderWave& wave, ShaderNode& node) {
    const auto [value, distance] = best_pull(wave, node);
    node.value = value > node.threshold;
    return distance;
}

int pull_toggle(ShaderWave& wave, ShaderNode& node) {
    const auto [value, distance] = best_pull(wave, node);
    // A rotate node only remembers that it has been used, which must not hold its button down.
    node.value = node.kind == button && distance > 0 ? 0 : value;
    return distance;
}

/// Any other node stays as it is.
int pull_control(ShaderWave& wave, ShaderNode& node) {
    if (node.outputs.empty())
        return node.kind == diode ? idle_diode : unreached;
    int distance = unreached;
    switch (node.kind) {
    case picker: distance = pull_picker(wave, node); break;
    case scrollbar: distance = pull_scrollbar(wave, node); break;
    case compass: distance = pull_compass(wave, node); break;
    case diode: distance = pull_diode(wave, node); break;
    case button:
    case checkbox:
    case radio: distance = pull_toggle(wave, node); break;
    default: break;
    }
    shader_control_show(wave.doc, node);
    return distance;
}

/// The inputs of a function that do not come from the source of one of them.
struct OtherInputs {
    explicit OtherInputs(const ShaderLink& link) {
        for (const auto& input : link.dest->inputs) {
            if (input->source == link.source)
                continue;
            any = true;
            sum += shader_link_value(*input);
            product *= shader_link_value(*input);
        }
    }

    bool any = false;
    double sum = 0, product = 1;
};

double quotient(double dividend, double divisor) {
    return divisor != 0 ? dividend / divisor : NAN;
}

/// What the link must carry for its function to give `result`: perhaps not a number. Nothing for a function that has
/// no inverse.
std::optional<Pull> invert(const ShaderLink& link, double result) {
    const auto& inputs = link.dest->inputs;
    const OtherInputs others(link);
    const bool is_first = inputs.front().get() == &link;
    const double count = static_cast<double>(inputs.size());
    const double first = shader_link_value(*inputs[0]);
    const double second = inputs.size() > 1 ? shader_link_value(*inputs[1]) : 1;
    switch (ShaderFunction{link.dest->subkind}) {
    case ShaderFunction::add: return Pull{others.any ? result - others.sum : result / count};
    case ShaderFunction::subtract: {
        const double subtracted = others.sum - (inputs[0]->source != link.source ? first : 0);
        return Pull{is_first ? result + subtracted : first - subtracted - result};
    }
    case ShaderFunction::divide: return Pull{is_first ? result * second : quotient(first, result)};
    case ShaderFunction::multiply:
        return Pull{others.any ? quotient(result, others.product) : std::pow(result, 1 / count)};
    case ShaderFunction::sin: return Pull{std::asin(result), ambiguous};
    case ShaderFunction::cos: return Pull{std::acos(result), ambiguous};
    case ShaderFunction::pow:
        return Pull{is_first ? std::pow(result, quotient(1, second)) : quotient(std::log(result), std::log(first))};
    case ShaderFunction::mod:
    case ShaderFunction::abs: return Pull{result, ambiguous};
    case ShaderFunction::equal: break;
    }
    return std::nullopt;
}

/// For a link beyond which nothing can be learned: its source stays as it is, unless another output knows better.
Pull no_answer(const ShaderLink& link) {
    return {shader_link_value(link), unreached};
}

Pull pull_function(ShaderWave& wave, const ShaderLink& link) {
    const Pull result = best_pull(wave, *link.dest);
    const std::optional<Pull> input = invert(link, result.value);
    if (!input) {
        wave.note_fault(*link.dest);
        return {0, result.distance};
    }
    return std::isfinite(input->value) ? Pull{input->value, input->distance + result.distance} : no_answer(link);
}

Pull pull_table(ShaderWave& wave, const ShaderNode& node) {
    if (node.outputs.empty())
        return {0, unreached};
    const Pull pull = pull_beyond(wave, node, 0);
    if (node.in_format != 0)
        return pull;
    const auto found = std::ranges::find(node.values, pull.value);
    return found != node.values.end() ? Pull{static_cast<double>(found - node.values.begin()), pull.distance}
                                      : Pull{0, pull.distance + unreached};
}

Pull pull_primitive(ShaderWave& wave, const ShaderLink& link) {
    if (PropNode* primitive = link.dest->primitive.get()) {
        const Curve* curve = link.dest->kind == checker ? shader_slot_curve(*primitive, link.slot) : nullptr;
        if (!curve)
            return {shader_slot_value(*primitive, link.slot)};
        if (!curve->values.empty())
            return {curve->values.front(), ambiguous};
    }
    wave.note_fault(*link.dest);
    return no_answer(link);
}

Pull pull_from_destination(ShaderWave& wave, const ShaderLink& link) {
    ShaderNode& node = *link.dest;
    switch (node.kind) {
    case constant: return {node.value};
    case printer:
    case argument: return best_pull(wave, node);
    case function: return pull_function(wave, link);
    case picker: {
        const int distance = pull_control(wave, node);
        return {shader_colour_channel(node.rgb, link.slot % 3, node.in_format != 0), distance};
    }
    case scrollbar:
    case diode:
    case compass: {
        const int distance = pull_control(wave, node);
        return {node.value, distance};
    }
    case table: return pull_table(wave, node);
    case rotate: return node.outputs.empty() ? Pull{node.value, ambiguous} : pull_beyond(wave, node, 0);
    case scale: return material_cur_record() ? Pull{material_cur_record()->tex_scale} : no_answer(link);
    default: break;
    }
    if (node.is_primitive())
        return pull_primitive(wave, link);
    wave.note_fault(node);
    return {};
}

Pull shader_pull(ShaderWave& wave, ShaderLink& link) {
    Pull pull{link.dest->value};
    wave.cross(link, [&] { pull = pull_from_destination(wave, link); });
    return pull;
}

/// The first link, depth first, by which a node feeds a turbulence or a checker; null when there is none.
const ShaderLink* link_to_pattern(ShaderWave& wave, const ShaderNode& node) {
    const ShaderLink* found = nullptr;
    for (ShaderLink* link : node.outputs) {
        if (link->dest->kind == turbulence || link->dest->kind == checker)
            return link;
        if (wave.cross(*link, [&] { found = link_to_pattern(wave, *link->dest); }) && found)
            break;
    }
    return found;
}

const Curve* curve_fed_by(ShaderWave& wave, const ShaderNode& node) {
    const ShaderLink* link = link_to_pattern(wave, node);
    PropNode* pattern = link ? link->dest->primitive.get() : nullptr;
    if (!pattern)
        return nullptr;
    if (const Curve* curve = shader_slot_curve(*pattern, link->slot))
        return curve;
    const auto* cells = pattern->as<CheckerNode>();
    return cells ? &cells->curves.back() : &pattern->as<TurbulenceNode>()->curve;
}

void refresh_node(ShaderWave& wave, ShaderNode& node) {
    if (!node_control(node) || node.kind == diode)
        return;
    wave.start_at(node);
    if (node.kind != table) {
        pull_control(wave, node);
    } else if (const Curve* curve = curve_fed_by(wave, node); curve && curve->values.size() == node.values.size()) {
        std::ranges::copy(curve->values, node.values.begin());
        shader_control_show(wave.doc, node);
    }
}

} // namespace

void shader_refresh(ShaderDoc& doc) {
    ShaderWave wave(doc);
    for (const auto& node : doc.nodes)
        if (node.get() != doc.shader_last_changed)
            refresh_node(wave, *node);
    // Pulling one control may set others, so the one that the user is working with has the last word.
    if (doc.shader_last_changed)
        refresh_node(wave, *doc.shader_last_changed);
    wave.report();
}
