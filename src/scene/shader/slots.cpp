/*
 * Translates numbered slots into the fields of four kinds of tree node, and back. A store passes
 * from `shader_slot_store` through `with_own_type` to the `store` overload for the node's type,
 * which finds a plain field with `real_field` or handles the slot itself. Nearly all writes end in
 * `edit`, which reports a changed look only when the value differs; stores that affect rays or
 * mapping report that as well. Reading tries the same `real_field` first and converts the
 * remaining slots, so a slot added to one direction needs its counterpart in the other.
 */
#include "scene/shader/slots.h"

#include "foundation/math/numeric.h"
#include "scene/hooks.h"
#include "scene/material/current.h"
#include "scene/shader/binding.h"

#include <algorithm>
#include <utility>

namespace {

/// Of a vector or a colour, the first of its three.
enum LeafSlot { leaf_shininess = 15, leaf_refraction, leaf_glow_exponent };
enum TurbulenceSlot { turbulence_amplitude, turbulence_vectors };
enum CheckerSlot { checker_size = 9, checker_threshold = 12, checker_origin = 15 };
// Enumerators without a number continue from the one before, so width is 13, bump 15 and the key
// colour starts at 18. Four own colours of three channels fill 27 to 38, just below the shininess
// at 39.
enum MapSlot {
    map_axes = 3,
    map_angle = 12,
    map_width,
    map_height,
    map_bump,
    map_gap_u,
    map_gap_v,
    map_key,
    map_projection = 23,
    map_own_colours = 27,
    map_shininess = 39,
};

// Slot first, then its bit in `map_flags`.
constexpr std::pair<int, int> map_switches[] = {
    {21, MAP_NO_MIRROR_U}, {22, MAP_MIRROR_V}, {24, MAP_FACING_ONLY},
    {25, MAP_REPEAT_U},    {26, MAP_REPEAT_V}, {40, MAP_KEY_FROM},
};

// Pointers to members let a leaf's block and a magicmap's own block share the channel code.
struct BlockTerm {
    RgbColour ShadingBlock::*colour;
    int flag;
};

/// In slot order. A magicmap has the first four.
constexpr BlockTerm block_terms[] = {{&ShadingBlock::diffuse, SB_DIFFUSE},
                                     {&ShadingBlock::specular, SB_SPECULAR},
                                     {&ShadingBlock::reflection, SB_REFLECTIVE},
                                     {&ShadingBlock::transparency, SB_TRANSPARENT},
                                     {&ShadingBlock::glow, SB_GLOW}};

constexpr double exponent_max = 100;
// The lower limit stays above zero because `store_refraction` divides by the index.
constexpr double refraction_min = 0.001, refraction_max = 1.999;
constexpr int projection_count = 4;

constexpr bool within(int slot, int first, int end) {
    return slot >= first && slot < end;
}

// Writes first and then compares the old value with the new one, so storing an equal value
// triggers no re-rendering. Listeners are called with the field already updated.
template <class Value>
bool edit(Value& field, const Value& value) {
    if (std::exchange(field, value) == value)
        return false;
    scene_hooks().on_scene_changed(CHANGED_LOOK);
    return true;
}

constexpr int with_bits(int flags, int bits, bool on) {
    return on ? flags | bits : flags & ~bits;
}

/// Renders to a file go by the material's flags, and not by those of its blocks.
void material_flags_follow() {
    if (Material* material = material_cur_record())
        material_flags_update(*material);
}

/// `index` counts channels from the diffuse colour's red.
void store_block_channel(ShadingBlock& block, int index, double value) {
    // Index 7 gives term 2, the reflection, and channel 1, green. The index must stay below 15, or
    // below 12 for a magicmap; the callers check the slot range first.
    const auto [colour, flag] = block_terms[index / 3];
    const int flags = with_bits(block.flags, flag, shader_set_channel(block.*colour, value, index % 3));
    // Only switching reflection or transparency on or off affects the rays. Going from one visible
    // strength to another is covered by the report from `edit`.
    if (std::exchange(block.flags, flags) != flags && (flag == SB_TRANSPARENT || flag == SB_REFLECTIVE)) {
        material_flags_follow();
        scene_hooks().on_scene_changed(CHANGED_RAYS);
    }
}

double block_channel(ShadingBlock& block, int index) {
    return colour_channel(block.*block_terms[index / 3].colour, index % 3) / 255.0;
}

/// Null when the index is that of none of the vectors' components.
double* component(std::initializer_list<Vec3*> vectors, int index) {
    // The list holds pointers to the node's own fields, so the result stays valid after the list
    // is gone. With three vectors, index 4 is y of the second.
    return within(index, 0, 3 * static_cast<int>(vectors.size())) ? &(*vectors.begin()[index / 3])[index % 3] : nullptr;
}

// The slots that hold their value as it is.

double* real_field(LeafNode& leaf, int slot) {
    // The refraction index can be read through here, but `store` catches its slot earlier because
    // a change also affects the inverse and the flags.
    switch (slot) {
    case leaf_shininess: return &leaf.block.shininess;
    case leaf_refraction: return &leaf.block.refr_index;
    case leaf_glow_exponent: return &leaf.block.glow_exp;
    default: return nullptr;
    }
}

double* real_field(TurbulenceNode& node, int slot) {
    return slot == turbulence_amplitude
               ? &node.amplitude
               : component({&node.freq, &node.origin, &node.weight}, slot - turbulence_vectors);
}

double* real_field(CheckerNode& node, int slot) {
    return component({&node.axis1, &node.axis2, &node.axis3, &node.size, &node.threshold, &node.origin}, slot);
}

double* real_field(MapNode& map, int slot) {
    switch (slot) {
    case map_width: return &map.width;
    case map_height: return &map.height;
    case map_gap_u: return &map.gap_u;
    case map_gap_v: return &map.gap_v;
    case map_shininess: return &map.own.shininess;
    default: return component({&map.origin, &map.proj_axis, &map.u_axis, &map.v_axis}, slot);
    }
}

/// 0 for a slot that is no switch.
int map_switch(int slot) {
    const auto found = std::ranges::find(map_switches, slot, &std::pair<int, int>::first);
    return found != std::end(map_switches) ? found->second : 0;
}

void store_refraction(ShadingBlock& block, double value) {
    const bool changed = shader_set_real(block.refr_index, value, refraction_min, refraction_max);
    // Set before the early return, so that the flag matches the value even when the index itself
    // did not change. An index of 1 bends nothing and clears it.
    block.flags = with_bits(block.flags, SB_REFRACTIVE, value != 1);
    if (!changed)
        return;
    // Taken from the clamped field and not from the argument: a value of 2.5 is stored as 1.999,
    // with an inverse of about 0.5.
    block.refr_inverse = 1 / block.refr_index;
    material_flags_follow();
    scene_hooks().on_scene_changed(CHANGED_RAYS | CHANGED_MAPPING);
}

// Colours and refraction have side effects and are taken first. What `real_field` still finds is
// shininess and glow exponent, both held within 0 to 100; other slots are ignored.
void store(LeafNode& leaf, int slot, double value) {
    if (within(slot, 0, leaf_shininess))
        store_block_channel(leaf.block, slot, value);
    else if (slot == leaf_refraction)
        store_refraction(leaf.block, value);
    else if (double* exponent = real_field(leaf, slot))
        shader_set_real(*exponent, value, 0, exponent_max);
}

void store(TurbulenceNode& turbulence, int slot, double value) {
    if (double* field = real_field(turbulence, slot))
        shader_set_real(*field, value);
}

void store(CheckerNode& checker, int slot, double value) {
    double* field = real_field(checker, slot);
    if (within(slot, checker_threshold, checker_origin))
        value = std::clamp(value, 0.0, 1.0);
    if (!field || !shader_set_real(*field, value))
        return;
    // The first nine slots are axes, three slots each: slot 4 belongs to `axis2`. Changing one
    // component rescales the whole axis to unit length.
    if (slot < checker_size) {
        Vec3& axis = *std::array{&checker.axis1, &checker.axis2, &checker.axis3}[slot / 3];
        axis = vec_normalize(axis);
    } else {
        // Size, thresholds and origin all lead here, and only after a real change.
        prop_checker_size_update(checker);
    }
}

/// True when the image may have moved on the surface.
bool store_in_map(MapNode& map, int slot, double value) {
    // Must come before the `real_field` branch, which also knows this slot but would store it
    // without the limits.
    if (slot == map_shininess) {
        shader_set_real(map.own.shininess, value, 0, exponent_max);
    } else if (double* field = real_field(map, slot)) {
        shader_set_real(*field, value);
        // Origin, size and gaps count as moving the image, whether or not the value differed; the
        // axis slots do not.
        return !within(slot, map_axes, map_angle);
    } else if (const int bit = map_switch(slot)) {
        // Any value above zero switches the bit on, and only a flip counts as a move.
        return edit(map.map_flags, with_bits(map.map_flags, bit, value > 0));
    } else if (slot == map_angle && edit(map.angle, std::clamp(to_int(value), 0, 360))) {
        // The axes depend on the angle. An unchanged angle skips this branch, matches none of the
        // later ones and ends in false.
        material_map_axes_update(map);
        return true;
    } else if (slot == map_bump) {
        // Kept scaled; `converted_value` divides by the same factor.
        shader_set_real(map.bump, value * shader_bump_factor);
    } else if (slot == map_projection) {
        edit(map.projection, shader_map_mode_bit(to_int(value)));
    } else if (within(slot, map_key, map_key + 3)) {
        if (shader_set_channel(map.key_from, value, slot - map_key))
            map.key_to = map.key_from;
    } else if (within(slot, map_own_colours, map_shininess)) {
        store_block_channel(map.own, slot - map_own_colours, value);
        // The tint copies the own diffuse colour, so it has to follow each of its three channels.
        if (slot < map_own_colours + 3)
            map.tint = map.own.diffuse;
    }
    return false;
}

/// A bump map bends the normals that the preview keeps.
void store(MapNode& map, int slot, double value) {
    const bool moved = store_in_map(map, slot, value);
    // Without a bump a moved image leaves the normals alone, so the costlier update is skipped.
    // The bump slot itself always asks for it, as going to zero changes the normals too.
    if (slot == map_bump || (moved && map.bump != 0))
        scene_hooks().on_scene_changed(CHANGED_MAPPING);
}

double converted_value(MapNode& map, int slot) {
    if (const int bit = map_switch(slot))
        return (map.map_flags & bit) != 0;
    if (within(slot, map_key, map_key + 3))
        return colour_channel(map.key_from, slot - map_key) / 255.0;
    if (within(slot, map_own_colours, map_shininess))
        return block_channel(map.own, slot - map_own_colours);
    // Tries each projection number until one gives the stored bit; if none does, the result is 0.
    if (slot == map_projection)
        for (int value = 0; value < projection_count; ++value)
            if (shader_map_mode_bit(value) == map.projection)
                return value;
    return slot == map_angle ? map.angle : slot == map_bump ? map.bump / shader_bump_factor : 0;
}

// All four visits must return the same type, since the result is deduced. The magicmap case leaves
// the switch so that every path returns a value.
template <class Visit>
auto with_own_type(PropNode& node, Visit visit) {
    switch (node.kind) {
    case PropKind::leaf: return visit(*node.as<LeafNode>());
    case PropKind::turbulence: return visit(*node.as<TurbulenceNode>());
    case PropKind::checker: return visit(*node.as<CheckerNode>());
    case PropKind::magicmap: break;
    }
    return visit(*node.as<MapNode>());
}

} // namespace

bool shader_set_real(double& field, double value) {
    return edit(field, value);
}

bool shader_set_real(double& field, double value, double low, double high) {
    return edit(field, std::clamp(value, low, high));
}

bool shader_set_channel(RgbColour& colour, double value, int channel) {
    // Whether the channel changed is dropped on purpose here: the result tells whether the whole
    // colour is present, which callers use to set flags.
    edit(colour_channel(colour, channel), colour_level(value));
    return colour_present(colour);
}

int& colour_channel(RgbColour& colour, int channel) {
    return channel == 0 ? colour.r : channel == 1 ? colour.g : colour.b;
}

int colour_level(double value) {
    // Out-of-range input saturates: 1.2 gives 306 and is stored as 255.
    return std::clamp(to_int(value * 255), 0, 255);
}

void shader_slot_store(PropNode& primitive, int slot, double value) {
    // Infinities and NaN are ignored, leaving the old value; a NaN would pass through the clamps
    // and never compare equal.
    if (std::isfinite(value))
        with_own_type(primitive, [&](auto& node) { store(node, slot, value); });
}

double shader_slot_value(PropNode& primitive, int slot) {
    if (const double* field = with_own_type(primitive, [&](auto& node) { return real_field(node, slot); }))
        return *field;
    if (auto* leaf = primitive.as<LeafNode>(); leaf && within(slot, 0, leaf_shininess))
        return block_channel(leaf->block, slot);
    auto* map = primitive.as<MapNode>();
    return map ? converted_value(*map, slot) : 0;
}

Curve* shader_slot_curve(PropNode& primitive, int slot) {
    if (auto* turbulence = primitive.as<TurbulenceNode>(); turbulence && slot == turbulence_curve_slot)
        return &turbulence->curve;
    auto* checker = primitive.as<CheckerNode>();
    return checker && within(slot, checker_curve_slot, checker_curve_slot + 3)
               ? &checker->curves[slot - checker_curve_slot]
               : nullptr;
}

bool shader_curve_store(Curve& curve, std::span<const double> values) {
    if (curve.values.empty() || curve.values.size() != values.size())
        return false;
    // Converted to the curve's own precision before the comparison, so differences that a float
    // cannot hold count as no change.
    edit(curve.values, std::vector<float>(values.begin(), values.end()));
    return true;
}
