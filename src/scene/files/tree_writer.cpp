/*
 * Writes a property tree as text that tree_reader.cpp can take back. write_node walks the tree,
 * decides what stands in for a missing node or image, and leaves the fields to one function for
 * each kind, which must keep the reader's order. Real numbers pass through finite_or_zero on their
 * way out. When the result is false, part of the tree may already be in the file.
 */
#include "scene/files/tree_text.h"

#include "foundation/file.h"
#include "foundation/math/numeric.h"
#include "foundation/text/strings.h"
#include "scene/material/prop_tree.h"
#include "scene/material/textures.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int indent_width = 5;

/// "nan" and "inf" would not read back as numbers, and would shift every later field.
double finite_or_zero(double value) {
    return std::isfinite(value) ? value : 0.0;
}

// N holds the place of a switch that is off, because the reader consumes one character there in
// either case.
void write_switch(File& file, bool on, std::string_view marker) {
    file.write(on ? marker : "N  ");
}

// Writes the long form of the line, glow included. The 1.0 near its end lies within the 0 to 1
// that read_leaf accepts there.
void write_leaf(File& file, const ShadingBlock& block) {
    for (const RgbColour& colour : {block.diffuse, block.specular, block.reflection, block.transparency})
        prop_write_rgb(file, colour);
    prop_write_number(file, block.shininess);
    prop_write_number(file, block.refr_index);
    prop_write_rgb(file, block.glow);
    prop_write_number(file, block.glow_exp);
    // Two fields that nothing uses.
    prop_write_number(file, 1.0);
    file.write("0  ");
}

void write_values(File& file, const Curve& curve) {
    for (const float value : curve.values)
        prop_write_number(file, value);
}

// Takes the curves by value, so that the changes below stay out of the tree; the first curve must
// not be empty. The test has a tolerance because -1.0000004 would print as -1.000000 and read back
// as the mark. Such a value becomes -0.999999.
void write_checker_curves(File& file, std::array<Curve, 3> curves) {
    // A first value that read as the mark for "no curves" would leave the others to be taken for the next node.
    float& first = curves[0].values.front();
    if (std::abs(first - checker_no_curves) < 1e-6)
        first = static_cast<float>(checker_no_curves + 1e-6);
    for (Curve& curve : curves) {
        prop_checker_curve_fit(curve);
        write_values(file, curve);
    }
}

void write_checker(File& file, const CheckerNode& checker) {
    for (const Vec3& vector :
         {checker.origin, checker.axis1, checker.axis2, checker.axis3, checker.size, checker.threshold})
        prop_write_vec3(file, vector);
    // The reader looks for curves only behind one of these words, so a checker that has curves but
    // is not smoothed needs "Boolean" to introduce them.
    if (checker.smoothed || checker.has_curves())
        file.write(checker.smoothed ? " Smoothed " : " Boolean ");
    if (checker.has_curves())
        write_checker_curves(file, checker.curves);
    if (checker.variant)
        file.write(" S");
    if (checker.mode != CheckerMode::box)
        file.write(checker.mode == CheckerMode::spherical ? " b" : " y");
}

void write_turbulence(File& file, const TurbulenceNode& turbulence) {
    for (const Vec3& vector : {turbulence.origin, turbulence.freq, turbulence.weight})
        prop_write_vec3(file, vector);
    prop_write_number(file, turbulence.amplitude);
    // An empty curve ends the line after the amplitude, which the reader takes as no curve. Three
    // values are preceded by 3.0.
    if (!turbulence.curve.values.empty()) {
        prop_write_number(file, static_cast<double>(turbulence.curve.values.size()));
        write_values(file, turbulence.curve);
    }
}

void write_map_frame(File& file, const MapNode& map) {
    for (const Vec3& vector : {map.origin, map.proj_axis, map.u_axis, map.v_axis})
        prop_write_vec3(file, vector);
    file.print("%d  ", map.angle);
    for (const double value : {map.width, map.height, map.bump, map.anchor_u, map.anchor_v})
        prop_write_number(file, value);
    write_switch(file, map.map_flags & MAP_REPEAT_U, "X ");
    // The reader takes a gap only after the X or Y of its switch, so none may follow an N.
    if (map.map_flags & MAP_REPEAT_U)
        prop_write_number(file, map.gap_u);
    write_switch(file, map.map_flags & MAP_REPEAT_V, "Y ");
    if (map.map_flags & MAP_REPEAT_V)
        prop_write_number(file, map.gap_v);
}

void write_map_options(File& file, const MapNode& map) {
    const int flags = map.map_flags;
    file.write("C ");
    prop_write_rgb(file, map.key_from);
    write_switch(file, flags & MAP_KEY_FROM, "Y ");
    prop_write_rgb(file, map.key_to);
    write_switch(file, flags & MAP_KEY_TO, "Y ");
    write_switch(file, flags & MAP_KEY_RANGE, "Y ");
    // The bit forbids mirroring, so it is written in reverse: N when it is set, Y when it is not.
    write_switch(file, !(flags & MAP_NO_MIRROR_U), "Y  ");
    write_switch(file, flags & MAP_MIRROR_V, "Y  ");
    const auto entry = std::ranges::find(projection_letters, map.projection, &ProjectionLetter::projection);
    file.print("%c  ", entry != projection_letters.end() ? entry->letter : 'P');
    write_switch(file, flags & MAP_FACING_ONLY, "P  ");
    if (flags & MAP_BUMP_ONLY)
        file.write("I  ");
}

// The map must have its image, which write_node has checked. If several substitutions match, the
// first one counts.
bool write_magicmap(File& file, const MapNode& map, std::span<const TexSubst> tex_subst_list) {
    const auto pair = std::ranges::find_if(
        tex_subst_list, [&](const TexSubst& subst) { return util_str_iequal(subst.old_name, map.tex->name); });
    const std::string& name = pair != tex_subst_list.end() ? pair->new_name : map.tex->name;
    if (!text_is_quotable(name) || !text_is_quotable(map.tex->folder))
        return false;

    // A layer is written as tint and contrast behind a V, from which the reader computes the
    // diffuse colour again. Other magicmaps get a K in front and their diffuse colour as it
    // stands.
    const bool layer = prop_is_layer(map);
    file.print("\"%s\" \"%s\" %d   %s", name, map.tex->folder, map.tex->volume, layer ? "" : "K ");
    write_map_frame(file, map);
    write_map_options(file, map);
    prop_write_rgb(file, layer ? map.tint : map.own.diffuse);
    if (layer)
        file.print("V %f   ", finite_or_zero(map.contrast));
    for (const RgbColour& colour : {map.own.specular, map.own.reflection, map.own.transparency})
        prop_write_rgb(file, colour);
    prop_write_number(file, map.own.shininess);
    return true;
}

bool write_node(File& file, const PropNode* node, int depth, std::span<const TexSubst> tex_subst_list) {
    // The reader has the same limit, so a tree that passes here is not too deep to be read back.
    if (depth > prop_depth_max)
        return false;
    if (!node)
        return write_node(file, prop_node_create(PropKind::leaf).get(), depth, tex_subst_list);
    const auto* map = node->as<MapNode>();
    // The child takes the place of a magicmap without an image, at the same depth, so the
    // indentation shows no gap.
    if (map && !map->tex)
        return write_node(file, map->child.get(), depth, tex_subst_list);

    file.print("%*s%c     ", depth * indent_width, "", static_cast<char>(node->kind));
    const auto* checker = node->as<CheckerNode>();
    if (const auto* leaf = node->as<LeafNode>())
        write_leaf(file, leaf->block);
    else if (const auto* turbulence = node->as<TurbulenceNode>())
        write_turbulence(file, *turbulence);
    else if (checker)
        write_checker(file, *checker);
    else if (!write_magicmap(file, *map, tex_subst_list))
        return false;
    file.put('\n');

    // Without this stop, the absent child of a leaf would be written as a default leaf, and so on
    // down to the depth limit.
    if (node->kind == PropKind::leaf)
        return true;
    return write_node(file, node->child.get(), depth + 1, tex_subst_list) &&
           (!checker || write_node(file, checker->child2.get(), depth + 1, tex_subst_list));
}

} // namespace

bool prop_write_tree(File& file, const PropNode* root, std::span<const TexSubst> tex_subst_list) {
    return write_node(file, root, 0, tex_subst_list);
}

void prop_write_number(File& file, double value) {
    // Comes first, so that to_int never sees a NaN or an infinity. After it, 2 is written as 2.0,
    // 0.5 as 0.500000 and -1 as -1.000000.
    value = finite_or_zero(value);
    file.print(!std::signbit(value) && value == to_int(value) ? "%5.1f  " : "%7.6f  ", value);
}

void prop_write_vec3(File& file, const Vec3& vector) {
    file.print("%7.6f  %7.6f  %7.6f      ", finite_or_zero(vector.x), finite_or_zero(vector.y),
               finite_or_zero(vector.z));
}

void prop_write_rgb(File& file, const RgbColour& colour) {
    file.print("%d  %d  %d      ", colour.r, colour.g, colour.b);
}

bool text_is_quotable(std::string_view text) {
    return text.find_first_of("\"\r\n") == std::string_view::npos;
}

std::string text_make_quotable(std::string_view name) {
    std::string safe(name);
    // One character replaces one, so the length stays the same: a CR LF pair becomes two blanks.
    for (char& letter : safe)
        letter = letter == '"' ? '\'' : letter == '\r' || letter == '\n' ? ' ' : letter;
    return safe;
}
