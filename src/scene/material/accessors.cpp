/*
 * Reads and edits the opened shading block or magicmap, mostly through member pointers, so that
 * one helper serves many fields. A getter looks the node up afresh and copies the field out. A
 * setter passes its value to store, which reports whether it differed; only then are dependent
 * flags and values refreshed and the scene hooks told what kind of change it was. The smoothing
 * setter works on the current material instead of a node. Nodes come from the selection, so
 * material_node_update must have opened one first.
 */
#include "scene/material/accessors.h"

#include "scene/geometry/geometry.h"
#include "scene/hooks.h"
#include "scene/material/current.h"

#include <cmath>
#include <numbers>

namespace {

using BlockColour = RgbColour ShadingBlock::*;
using MapReal = double MapParameters::*;

// The result drives the setters: false for an equal value is what keeps an edit without effect
// from raising an event.
template <class Value>
bool store(Value& field, const Value& value) {
    if (field == value)
        return false;
    field = value;
    return true;
}

// An absent value leaves the field alone and counts as no change, which lets a setter of pairs
// take just one half.
template <class Value>
bool store(Value& field, const std::optional<Value>& value) {
    return value && store(field, *value);
}

// True only if the flags end up different: clearing 0x4 in 0x5 leaves 0x1 and returns true, and
// clearing it again returns false.
bool store_flag(int& flags, int bits, bool on) {
    return store(flags, on ? flags | bits : flags & ~bits);
}

// The material keeps a summary of the blocks in its tree, so this must follow an edit of a block's
// ray terms or refraction index.
void current_flags_update() {
    if (Material* material = material_cur_record())
        material_flags_update(*material);
}

template <class Value>
Value block_get(Value ShadingBlock::*field) {
    const ShadingBlock* block = material_cur_block();
    return block ? block->*field : Value{};
}

// For values on which no flag or other field depends, so that only the look needs refreshing.
bool block_real_set(double ShadingBlock::*field, double value) {
    ShadingBlock* block = material_cur_block();
    if (!block || !store(block->*field, value))
        return false;
    scene_hooks().on_scene_changed(CHANGED_LOOK);
    return true;
}

// Keeps the term's bit in the block in step with colour_present. Going from one present reflection
// colour to another raises CHANGED_LOOK alone; going to one that is not present also clears
// SB_REFLECTIVE and raises CHANGED_RAYS.
bool block_colour_set(BlockColour field, int term, RgbColour colour) {
    ShadingBlock* block = material_cur_block();
    if (!block || !store(block->*field, colour))
        return false;
    const bool switched = store_flag(block->flags, term, colour_present(colour));
    scene_hooks().on_scene_changed(CHANGED_LOOK);

    // These two terms spawn rays: with or without them, a pixel depends on other materials.
    if (term == SB_TRANSPARENT || term == SB_REFLECTIVE) {
        // Before the ray event, so that its receiver finds the material's flags already matching
        // the block.
        current_flags_update();
        if (switched)
            scene_hooks().on_scene_changed(CHANGED_RAYS);
    }
    return true;
}

template <class Value>
Value map_get(Value MapParameters::*field) {
    const MapNode* map = material_cur_map();
    return map ? map->*field : Value{};
}

/// After the image has come to cover other parts of the surface. A bump, its own or one beneath it, bends the normals
/// that the preview keeps.
void map_moved(const MapNode& map) {
    scene_hooks().on_scene_changed(CHANGED_LOOK);
    if (prop_tree_has_bump(&map, TreePart::all))
        scene_hooks().on_scene_changed(CHANGED_MAPPING);
}

// For the fields from which the map's axes are worked out. The axes are updated before the event,
// or a receiver would see the new field with the old axes.
template <class Value>
bool map_placement_set(Value MapParameters::*field, const Value& value) {
    MapNode* map = material_cur_map();
    if (!map || !store(map->*field, value))
        return false;
    material_map_axes_update(*map);
    map_moved(*map);
    return true;
}

bool map_pair_store(MapReal first, std::optional<double> u, MapReal second, std::optional<double> v) {
    MapNode* map = material_cur_map();
    if (!map)
        return false;
    const bool first_changed = store(map->*first, u);
    // The second store stands first because || stops at a true left side: the other way round, a
    // changed first half would leave the second unstored.
    return store(map->*second, v) || first_changed;
}

bool map_pair_set(MapReal first, std::optional<double> u, MapReal second, std::optional<double> v) {
    if (!map_pair_store(first, u, second, v))
        return false;
    // The map needs no null test here, since map_pair_store returns true only when there is one.
    map_moved(*material_cur_map());
    return true;
}

// The test asks whether any of the bits is set. With 0x1 set and bits 0x3, switching on does
// nothing and returns false, while switching off clears both.
bool map_flags_switch(int bits, bool on) {
    MapNode* map = material_cur_map();
    if (!map || material_map_flag_test(bits) == on)
        return false;
    store_flag(map->map_flags, bits, on);
    map_moved(*map);
    return true;
}

// Turns the angle into the cosine that the material stores. A third of pi gives 0.5; from a right
// angle up the result stays 0 instead of turning negative; below 0.0001, negative angles included,
// it is smooth_cos_none, for no smoothing.
double smoothing_cosine(double angle) {
    if (angle >= std::numbers::pi / 2)
        return 0.0;
    return angle >= 0.0001 ? std::cos(angle) : smooth_cos_none;
}

} // namespace

RgbColour material_diffuse_get() {
    return block_get(&ShadingBlock::diffuse);
}

bool material_diffuse_set(RgbColour colour) {
    return block_colour_set(&ShadingBlock::diffuse, SB_DIFFUSE, colour);
}

RgbColour material_specular_get() {
    return block_get(&ShadingBlock::specular);
}

bool material_specular_set(RgbColour colour) {
    return block_colour_set(&ShadingBlock::specular, SB_SPECULAR, colour);
}

RgbColour material_transparency_get() {
    return block_get(&ShadingBlock::transparency);
}

bool material_transparency_set(RgbColour colour) {
    return block_colour_set(&ShadingBlock::transparency, SB_TRANSPARENT, colour);
}

RgbColour material_reflection_get() {
    return block_get(&ShadingBlock::reflection);
}

bool material_reflection_set(RgbColour colour) {
    return block_colour_set(&ShadingBlock::reflection, SB_REFLECTIVE, colour);
}

RgbColour material_glow_get() {
    return block_get(&ShadingBlock::glow);
}

bool material_glow_set(RgbColour colour) {
    return block_colour_set(&ShadingBlock::glow, SB_GLOW, colour);
}

double material_shininess_get() {
    return block_get(&ShadingBlock::shininess);
}

bool material_shininess_set(double shininess) {
    return block_real_set(&ShadingBlock::shininess, shininess);
}

double material_glow_exponent_get() {
    return block_get(&ShadingBlock::glow_exp);
}

bool material_glow_exponent_set(double exponent) {
    return block_real_set(&ShadingBlock::glow_exp, exponent);
}

double material_refraction_get() {
    return block_get(&ShadingBlock::refr_index);
}

bool material_refraction_set(double index) {
    ShadingBlock* block = material_cur_block();
    // The index is made valid before it is compared, so an out-of-range index given to a block
    // that already has 1 changes nothing. It also keeps zero out of the division below.
    if (!block || !store(block->refr_index, refraction_index_valid(index)))
        return false;
    // The inverse and the flag are derived from the index and must change with it: 1.5 gives about
    // 0.667 and sets SB_REFRACTIVE, while 1 gives 1 and clears it.
    block->refr_inverse = 1.0 / block->refr_index;
    store_flag(block->flags, SB_REFRACTIVE, block->refr_index != 1.0);
    current_flags_update();
    scene_hooks().on_scene_changed(CHANGED_RAYS | CHANGED_MAPPING | CHANGED_LOOK);
    return true;
}

bool material_map_flag_test(int bits) {
    return (map_get(&MapParameters::map_flags) & bits) != 0;
}

bool material_map_flag_set(int bits) {
    return map_flags_switch(bits, true);
}

bool material_map_flag_clear(int bits) {
    return map_flags_switch(bits, false);
}

MapPair material_map_size_get() {
    return {map_get(&MapParameters::width), map_get(&MapParameters::height)};
}

bool material_map_size_set(std::optional<double> width, std::optional<double> height) {
    return map_pair_set(&MapParameters::width, width, &MapParameters::height, height);
}

MapPair material_map_gap_get() {
    return {map_get(&MapParameters::gap_u), map_get(&MapParameters::gap_v)};
}

bool material_map_gap_set(std::optional<double> u, std::optional<double> v) {
    return map_pair_set(&MapParameters::gap_u, u, &MapParameters::gap_v, v);
}

MapPair material_map_anchor_get() {
    return {map_get(&MapParameters::anchor_u), map_get(&MapParameters::anchor_v)};
}

bool material_map_anchor_set(std::optional<double> u, std::optional<double> v) {
    return map_pair_set(&MapParameters::anchor_u, u, &MapParameters::anchor_v, v);
}

MapKeys material_map_keys_get() {
    return {map_get(&MapParameters::key_from), map_get(&MapParameters::key_to)};
}

bool material_map_keys_set(std::optional<RgbColour> from, std::optional<RgbColour> to) {
    MapNode* map = material_cur_map();
    if (!map)
        return false;
    // Joined with a plain |, so both colours are stored even when the first has changed. The
    // result is a mask of the keys that differ.
    const int changed = (store(map->key_from, from) ? MAP_KEY_FROM : 0) | (store(map->key_to, to) ? MAP_KEY_TO : 0);
    // A key colour shows only while its own flag is on. Changing one that is off is stored and
    // returns true, but raises no event.
    if (map->map_flags & changed)
        map_moved(*map);
    return changed != 0;
}

MapPair material_map_base_size_get() {
    return {map_get(&MapParameters::base_width), map_get(&MapParameters::base_height)};
}

// Uses map_pair_store directly, which raises no event; the caller is not told whether anything
// changed.
void material_map_base_size_set(std::optional<double> width, std::optional<double> height) {
    map_pair_store(&MapParameters::base_width, width, &MapParameters::base_height, height);
}

MapPair material_map_base_gap_get() {
    return {map_get(&MapParameters::base_gap_u), map_get(&MapParameters::base_gap_v)};
}

void material_map_base_gap_set(std::optional<double> u, std::optional<double> v) {
    map_pair_store(&MapParameters::base_gap_u, u, &MapParameters::base_gap_v, v);
}

Vec3 material_map_origin_get() {
    return map_get(&MapParameters::origin);
}

bool material_map_origin_set(const Vec3& origin) {
    return map_placement_set(&MapParameters::origin, origin);
}

MapAxes material_map_uv_axes_get() {
    return {map_get(&MapParameters::u_axis), map_get(&MapParameters::v_axis)};
}

int material_map_angle_get() {
    return map_get(&MapParameters::angle);
}

bool material_map_angle_set(int degrees) {
    return map_placement_set(&MapParameters::angle, degrees);
}

double material_map_bump_get() {
    return map_get(&MapParameters::bump);
}

bool material_map_bump_set(double bump) {
    MapNode* map = material_cur_map();
    if (!map || !store(map->bump, bump))
        return false;
    // CHANGED_MAPPING is raised without looking for a bump in the tree, since a change to 0 alters
    // the normals as well.
    scene_hooks().on_scene_changed(CHANGED_MAPPING | CHANGED_LOOK);
    return true;
}

bool material_map_projection_set(MapProjection projection) {
    return map_placement_set(&MapParameters::projection, projection);
}

bool material_smoothing_set(double angle, bool update_faces) {
    Material* material = material_cur_record();
    // Cosines are compared, not angles. Going from 2 to 3 radians stores nothing and returns
    // false, as both give 0, and the faces are then left alone even with `update_faces`.
    if (!material || !store(material->smooth_cos, smoothing_cosine(angle)))
        return false;
    // After the store, because smooth_flags_update goes by the smoothing that the material now
    // has.
    if (update_faces)
        smooth_flags_update();
    scene_hooks().on_scene_changed(CHANGED_MAPPING | CHANGED_NORMALS | CHANGED_LOOK);
    return true;
}
