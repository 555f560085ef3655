/*
 * Moves, scales and turns the current material's textures from a few controls and from picked
 * points. medit_place_build creates the controls when the slider has no bar yet, and on each call
 * shows the material's scale again. The slider works with absolute scales, while the tree is
 * changed by the ratio of new to old, so the record's tex_scale must stay in step with what the
 * tree has been through. The range buttons change the slider's maximum and touch the material when
 * its scale no longer fits. Closing ends the line-up tool before its button goes.
 */
#include "materials/editing/place_controls.h"

#include "foundation/math/numeric.h"
#include "foundation/scoped_value.h"
#include "foundation/text/units.h"
#include "materials/editing/line_up.h"
#include "render/preview/hit_records.h"
#include "scene/material/current.h"
#include "scene/material/placement.h"
#include "toolkit/controls/slider.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/value.h"
#include "toolkit/window/events.h"
#include "workbench/palette/controls.h"
#include "workbench/palette/palettes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int item_rotate = 7000, item_line_up = 7002;
constexpr int item_scale_bar = 7003, item_scale_caption = 7004, item_scale_value = 7005;
constexpr int item_range_down = 7006, item_range_up = 7007;

/// The scale is saved with six decimals.
constexpr double range_least = 1e-3, range_most = 1e9;

// The widgets are filled in through the keep pointers of create_controls. The range must match the
// maximum that the slider was last given, as the range buttons multiply it.
struct {
    Widget rotate, line_up, range_down, range_up;
    LabelledSlider scale;
    double range = 100; ///< The slider's maximum.
} state;

/// The next power of ten, but for the unscaled material, which stands in the middle.
double range_for(double scale) {
    // Scale 1 with a range of 2 puts the slider at half. The negated test also catches NaN, which
    // the logarithm below could not use.
    if (scale == 1 || !(scale > 0))
        return 2;
    const double decades = std::log10(scale);
    // Below 1 the power is strictly greater: 0.05 has a logarithm of about -1.3, floor gives -2,
    // and adding 1 gives a range of 0.1. Above 1 it may equal the scale: 30 gives 100, and so does
    // 100, which then stands at the slider's end.
    return std::clamp(util_pow10(scale < 1 ? std::floor(decades) + 1 : std::ceil(decades)), range_least, range_most);
}

// Runs when the slider is moved. The slider reaches down to 0, which is ignored: textures scaled
// by 0 could not be scaled back by a ratio.
void medit_place_on_scale(Widget bar) {
    Material* material = material_cur_record();
    const double scale = widget_main_value(bar);
    if (!material || scale <= 0)
        return;
    itf_slider_set_text(state.scale, scene_number_format(scale));
    // The tree already carries the old scale, so going from 2 to 3 multiplies it by 1.5. The
    // record is updated afterwards because the ratio needs its old value.
    prop_tree_scale(material->tex_scale > 0 ? scale / material->tex_scale : scale, true);
    material->tex_scale = scale;
}

/// The slider is put back on the scale itself, as it may have been left at 0; a scale beyond the range is cut to it.
void change_range(double factor) {
    const Material* material = material_cur_record();
    if (!material)
        return;
    state.range = std::clamp(state.range * factor, range_least, range_most);
    // Notifying runs medit_place_on_scale with the cut value. With scale 50 and range 100, a step
    // down gives range 10, and the textures shrink by a factor of 0.2. A scale that still fits
    // leaves the material untouched.
    itf_slider_set_range_value(state.scale, 0, state.range, material->tex_scale,
                               material->tex_scale > state.range ? Notify::always : Notify::never);
}

void medit_place_range_down() {
    change_range(0.1);
}

void medit_place_range_up() {
    change_range(10);
}

void medit_place_on_rotate() {
    prop_tree_swap_axes(evt_key_ctrl() ? MapTurn::backwards : MapTurn::forwards);
}

void create_controls(WindowId host) {
    controls_build(
        host, {
                  {item_rotate, Control::button, {.keep = &state.rotate, .action = medit_place_on_rotate}},
                  {item_line_up, Control::latch, {.keep = &state.line_up}},
                  {item_range_down, Control::button, {.keep = &state.range_down, .action = medit_place_range_down}},
                  {item_range_up, Control::button, {.keep = &state.range_up, .action = medit_place_range_up}},
              });
    // The latch has no action of its own; the tool starts and ends with the button's state, so
    // releasing the button from code ends it too.
    widget_on_press(state.line_up, medit_align_start);
    widget_on_release(state.line_up, [](Widget) { medit_align_end(); });
    state.scale = itf_slider_create(host, item_scale_bar, item_scale_caption, item_scale_value, std::nullopt, 0,
                                    state.range, 0, medit_place_on_scale);
}

/// Of the first checker or turbulence under the layers.
std::optional<Vec3> pattern_origin() {
    // The walk follows the child links alone and stops at the first node of either kind.
    for (const PropNode* node = material_cur_tree(); node; node = node->child.get()) {
        if (const auto* checker = node->as<CheckerNode>())
            return checker->origin;
        if (const auto* turbulence = node->as<TurbulenceNode>())
            return turbulence->origin;
    }
    return std::nullopt;
}

} // namespace

void medit_place_build(WindowId host) {
    if (!state.scale.bar)
        create_controls(host);
    // A current node is taken to imply a current record, which is read below without another test.
    // With nothing to place, the scale shown is 1, in the middle of a range of 2.
    const bool placeable = material_cur_node() && material_cur_tree() && !material_root_is(PropKind::leaf);
    for (const Widget button : {state.rotate, state.line_up, state.range_down, state.range_up})
        control_enable(button, placeable);
    itf_slider_enable(state.scale, placeable);

    const double scale = placeable ? material_cur_record()->tex_scale : 1;
    state.range = range_for(scale);
    // Showing a material must not scale it, so the slider keeps quiet here.
    itf_slider_set_range_value(state.scale, 0, state.range, scale, Notify::never);
    itf_slider_set_text(state.scale, scene_number_format(scale));
}

void medit_place_close() {
    // Must come first: the release handler hangs on the line-up button, which is destroyed next.
    medit_place_release();
    for (const Widget button : {state.rotate, state.line_up, state.range_down, state.range_up})
        widget_destroy(button);
    itf_slider_free(state.scale);
}

void medit_place_release() {
    widget_release_pressed(state.line_up);
}

// The result speaks for the pattern alone. A pick exactly on its origin gives false, as does a
// tree without a pattern, though the images are laid on the face in both cases.
bool medit_place_origin(const HitRecord& hit) {
    const Vec3 point = hit.hit_point;
    const auto origin = pattern_origin();
    const bool moves = origin && *origin != point;
    {
        // The background tool picks too, and its palette would have the sky re-shaded in place of the material.
        const ScopedValue material_edit(palette_state(), PaletteId::none);
        if (moves)
            prop_tree_translate(point - *origin);
        // Comes after the shift, so that the images' origins end exactly on the picked point,
        // whatever the shift did to them.
        medit_place_reorient(material_cur_tree(), hit);
    }
    return moves;
}

// Maps without MAP_SHADER_IMAGE are passed over. The face handed to the orientation carries the
// hit's polygon, its point and whether it was smooth.
void medit_place_reorient(PropNode* node, const HitRecord& hit) {
    const FaceHit face{hit.polygon, hit.hit_point, (hit.flags & HIT_SMOOTH) != 0};
    prop_tree_each<MapNode>(node, [&](MapNode& map) {
        if (!(map.map_flags & MAP_SHADER_IMAGE))
            return;
        tex_map_orient_to_face(face, map);
        if (map.origin != face.point) {
            map.origin = face.point;
            palette_changed();
        }
    });
}
