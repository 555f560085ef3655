/*
 * Builds a property tree from the tokenizer by recursive descent. prop_read_node tells a node's
 * kind from its letter, lets the reader of that kind take the fields, then calls itself for the
 * children. The fields carry no names, so each reader must take them in the order in which
 * tree_writer.cpp writes them; optional ones are recognised by a letter, a digit or the line going
 * on. Magicmaps also leave an entry in the shared `map_refs`.
 */
#include "scene/files/tree_text.h"

#include "foundation/math/numeric.h"
#include "foundation/tokenizer.h"
#include "scene/files/reading.h"
#include "scene/material/prop_tree.h"
#include "scene/material/textures.h"

namespace {

/// `bits` when the next significant character, which is consumed whatever it is, is the marker.
int flag_if(char marker, int bits) {
    return tok_next_char() == marker ? bits : 0;
}

// Tops the curve up to `count` values, and those already there count: a checker's first curve
// arrives with one value and so reads one fewer.
void read_curve(Curve& curve, int count) {
    while (std::ssize(curve.values) < count)
        curve.values.push_back(static_cast<float>(tok_read_real()));
}

PropTree read_leaf() {
    text_accept('e'); // The letter is optional.
    auto leaf = std::make_unique<LeafNode>();
    ShadingBlock& block = leaf->block;
    block.diffuse = tok_read_rgb();
    block.specular = tok_read_rgb();
    block.reflection = tok_read_rgb();
    block.transparency = tok_read_rgb();
    block.shininess = tok_read_real();
    block.refr_index = tok_read_real();
    if (line_goes_on()) {
        block.glow = tok_read_rgb();
        block.glow_exp = tok_read_real();
    }
    // Two fields that nothing uses.
    if (line_goes_on())
        tok_read_real_in(0, 1);
    if (line_goes_on())
        tok_read_real();
    prop_block_flags(block);
    return leaf;
}

// No number next means no curves. A first value of -1 means the same, but is consumed. Any other
// is already part of the first curve, so it is stored before the rest is read.
void read_checker_curves(CheckerNode& checker) {
    const int next = tok_peek_inline();
    if (next != '.' && next != '-' && !char_is_digit(next))
        return;
    const double first = tok_read_real();
    if (first == checker_no_curves)
        return;
    checker.curves[0].values.push_back(static_cast<float>(first));
    for (Curve& curve : checker.curves)
        read_curve(curve, CHECKER_CURVE_SIZE);
}

PropTree read_checker() {
    auto checker = std::make_unique<CheckerNode>();
    checker->origin = tok_read_vec3();
    for (Vec3* axis : {&checker->axis1, &checker->axis2, &checker->axis3})
        *axis = vec_normalize(tok_read_vec3());
    checker->size = tok_read_vec3();
    prop_checker_size_update(*checker);
    checker->threshold = tok_read_vec3();

    const int initial = tok_peek_inline();
    // A capital S may begin "Smoothed" or stand alone for the variant, so the whole word is read
    // before deciding. The mode letters are lower case and stay for line_accept.
    const std::string word = initial == 'S' || initial == 'B' ? tok_read_word() : "";
    checker->smoothed = word == "Smoothed";
    if (checker->smoothed || word == "Boolean")
        read_checker_curves(*checker);
    checker->variant = word == "S" || line_accept("Ss");
    if (const char mode = line_accept("aby"))
        checker->mode = mode == 'b'   ? CheckerMode::spherical
                        : mode == 'y' ? CheckerMode::cylindrical
                                      : CheckerMode::box;
    return checker;
}

PropTree read_turbulence() {
    auto turbulence = std::make_unique<TurbulenceNode>();
    turbulence->origin = tok_read_vec3();
    turbulence->freq = tok_read_vec3();
    turbulence->weight = tok_read_vec3();
    turbulence->amplitude = tok_read_real();
    // The count is written as a real, such as 3.0, so it is read as one. A line that ends after
    // the amplitude leaves the curve empty.
    if (line_goes_on())
        read_curve(turbulence->curve, count_checked(to_int(tok_read_real())));
    return turbulence;
}

void read_map_frame(MapNode& map) {
    map.origin = tok_read_vec3();
    map.proj_axis = tok_read_vec3();
    map.u_axis = tok_read_vec3();
    map.v_axis = tok_read_vec3();
    map.angle = tok_read_int();
    material_map_axes_update(map);
    // Only the current size and gaps are saved, so the base values start out equal to them.
    map.base_width = map.width = tok_read_real();
    map.base_height = map.height = tok_read_real();
    map.bump = tok_read_real();
    // Lines without anchors go straight on to the repeat switch, X or N, with which no number can
    // begin.
    if (const int next = tok_peek_inline(); next != 'X' && next != 'N') {
        map.anchor_u = tok_read_real();
        map.anchor_v = tok_read_real();
    }
    if (tok_next_char() == 'X') {
        map.map_flags |= MAP_REPEAT_U;
        map.base_gap_u = map.gap_u = tok_read_real();
    }
    if (tok_next_char() == 'Y') {
        map.map_flags |= MAP_REPEAT_V;
        map.base_gap_v = map.gap_v = tok_read_real();
    }
}

// In the C form each colour is followed by its own switch and a third one turns on the range, so
// the order of the reads matters. Any form letter but C and T is consumed and sets no key.
void read_map_keys(MapNode& map) {
    const int form = tok_next_char();
    if (form == 'C') {
        map.key_from = tok_read_rgb();
        map.map_flags |= flag_if('Y', MAP_KEY_FROM);
        map.key_to = tok_read_rgb();
        map.map_flags |= flag_if('Y', MAP_KEY_TO);
        map.map_flags |= flag_if('Y', MAP_KEY_RANGE);
    } else if (form == 'T') { // The older form: one colour, or the two ends of a range.
        map.key_to = map.key_from = tok_read_rgb();
        map.map_flags |= MAP_KEY_FROM;
        if (char_is_digit(tok_peek())) {
            map.key_to = tok_read_rgb();
            map.map_flags |= MAP_KEY_TO | MAP_KEY_RANGE;
        }
    }
}

MapProjection read_projection() {
    const int letter = tok_next_char();
    for (const ProjectionLetter& entry : projection_letters)
        if (entry.letter == letter)
            return entry.projection;
    return MapProjection::plane;
}

// With a V, the diffuse colour is computed from tint and contrast; without one it is the tint
// itself.
void read_map_finish(MapNode& map) {
    ShadingBlock& own = map.own;
    own.diffuse = map.tint = tok_read_rgb();
    if (text_accept('V')) {
        map.contrast = tok_read_real();
        own.diffuse = tex_colour_contrast(map.tint, map.contrast);
    } else if (prop_is_layer(map)) {
        map.contrast = 1; // A layer is saved as its tint and contrast.
    }
    own.specular = tok_read_rgb();
    own.reflection = tok_read_rgb();
    own.transparency = tok_read_rgb();
    own.shininess = tok_read_real();
    prop_block_flags(own);
}

PropTree read_magicmap(MapRefs& map_refs) {
    auto map = std::make_unique<MapNode>();
    // This reference into the vector holds because nothing more is appended before the function
    // returns: child magicmaps are read afterwards.
    MapRef& reference = map_refs.emplace_back();
    reference.node = map.get();
    reference.image = tok_read_word();
    if (tok_peek() == '"') {
        reference.folder = tok_read_word();
        reference.volume = tok_read_int();
    }
    // Assigns the flags whole, so it must come before the reads that add bits to them.
    map->map_flags = text_accept('K') ? MAP_UNBOUND | MAP_SHADER_IMAGE : MAP_UNBOUND;
    read_map_frame(*map);
    read_map_keys(*map);
    map->map_flags |= flag_if('N', MAP_NO_MIRROR_U);
    map->map_flags |= flag_if('Y', MAP_MIRROR_V);
    map->projection = read_projection();
    map->map_flags |= flag_if('P', MAP_FACING_ONLY);
    if (text_accept('I'))
        map->map_flags |= MAP_BUMP_ONLY;
    read_map_finish(*map);
    return map;
}

// The root has depth 0, and a tree deeper than prop_depth_max counts as damage, which bounds the
// recursion. When the input ends inside the tree, null passes up through every level and the
// half-built nodes are freed on the way.
PropTree prop_read_node(MapRefs& map_refs, int depth) {
    if (depth > prop_depth_max)
        raise_malformed_line();
    if (tok_peek() == tok_end)
        return nullptr;

    PropTree node;
    if (text_accept('c'))
        node = read_checker();
    else if (text_accept('m'))
        node = read_magicmap(map_refs);
    else if (text_accept('t'))
        node = read_turbulence();
    else
        return read_leaf();

    if (!(node->child = prop_read_node(map_refs, depth + 1)))
        return nullptr;
    // A checker's second subtree follows the whole of its first: the lines c, m, e, e give a
    // checker with a magicmap over a leaf, then a leaf.
    if (auto* checker = node->as<CheckerNode>(); checker && !(checker->child2 = prop_read_node(map_refs, depth + 1)))
        return nullptr;
    return node;
}

} // namespace

PropTree prop_read_tree(MapRefs& map_refs) {
    return prop_read_node(map_refs, 0);
}

// The tree is dropped as soon as it is read; the names outlast it because `map_refs` holds their
// text itself.
std::vector<std::string> prop_block_maps_collect() {
    MapRefs map_refs;
    prop_read_tree(map_refs);
    std::vector<std::string> names;
    for (MapRef& reference : map_refs)
        names.push_back(std::move(reference.image));
    return names;
}
