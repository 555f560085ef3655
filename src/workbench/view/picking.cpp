/*
 * Finds the hit record under a point of the preview and runs the picking of a material with the
 * mouse. The press notes the time and the Ctrl key, the hold looks up what is under the pointer
 * and may wash out the rest of the image, and the release selects what was picked. They share one
 * state, in which a pressed value other than no_material means that a pick is under way. While the
 * image is washed out the blits of new rows stay suspended, until pick_highlight_clear ends the
 * pick.
 */
#include "workbench/view/picking.h"

#include "render/flags.h"
#include "render/preview/frame_buffers.h"
#include "render/preview/reshade.h"
#include "scene/material/material.h"
#include "scene/stage/view.h"
#include "system/machine.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/window/events.h"
#include "workbench/hooks.h"
#include "workbench/palette/materials_list.h"
#include "workbench/view/overlay.h"
#include "workbench/view/preview_window.h"
#include "workbench/view/tools.h"

#include <vector>

namespace {

constexpr int highlight_delay_ms = 250;

/// Materials are numbered from 0; the background is picked as if it were one too.
constexpr int no_material = -1;
// One past the highest material number, so the range tests against material_count() keep it away
// from the list and the material records.
constexpr int the_background = MATERIALS_MAX;

struct {
    int pressed = no_material;
    // Set only once the image is washed out, so it can lag behind pressed; it tells whether there
    // is an image to put right at the end.
    int highlighted = no_material;
    std::int64_t press_time_ms = 0;
    bool placing = false; ///< Ctrl was held at the press.
    void (*on_end)() = nullptr;
    ViewMouse mouse;
} state;

/// Follows one kind of child ray to the first record of another material.
int follow_chain(int index, std::int32_t HitRecord::*child, std::uint8_t left_the_scene) {
    HitRecord record = hit_record_get(index);
    const int material = record.material;
    do {
        // The flag is tested before the link is followed, which keeps a ray that left the scene
        // apart from one that has no record. If the pixel shows material 4 and its chain goes on
        // to 4 and then 7, the second 4 is passed over and the index of the 7 is returned.
        if (record.flags & left_the_scene)
            return pick_background;
        index = record.*child;
        if (index == hit_none)
            return pick_nothing;
        record = hit_record_get(index);
    } while (record.material == material);
    return index;
}

Pixel washed_out(Pixel pixel) {
    // Squeezes 0 to 255 into 150 to 213: black gives 600 / 4 = 150 and white 855 / 4 = 213, so the
    // picture stays faintly visible.
    const auto wash = [](int channel) { return (channel + 600) / 4; };
    return make_pixel(wash(pixel_red(pixel)), wash(pixel_green(pixel)), wash(pixel_blue(pixel)));
}

void restore_pressed_row() {
    if (state.pressed >= 0 && state.pressed < material_count())
        materials_list_row_normal(state.pressed);
}

void pick_on_press(Widget) {
    state.press_time_ms = sys::clock_ms();
    state.placing = evt_key_ctrl();
}

// A change of material only moves the mark in the list; the wash has to wait for a later call that
// finds the same material again. With Ctrl held at the press, hits go to the hook instead and no
// pick begins.
void pick_on_hold(Widget) {
    const Pick pick = pick_hit_at_window(widget_mouse_position());
    if (state.placing) {
        if (pick.hit)
            workbench_hooks().on_ctrl_pick(*pick.hit, pick.column, pick.row);
        return;
    }
    if (pick.index == pick_nothing) {
        pick_highlight_clear();
        return;
    }

    const int material = pick.hit ? pick.hit->material : the_background;
    if (material != state.pressed) {
        restore_pressed_row();
        state.pressed = material;
        if (pick.hit) {
            materials_list_row_style(material, RowStyle::highlighted);
            material_at(material).pick = pick.index;
        }
        return;
    }

    const PixelBitmap* bitmap = pick.hit ? dependency_bitmap(material) : &background_bitmap();
    // The delay counts from the press, not from the last change of material, so after the first
    // 250 ms a drag washes out for each new material without a further wait. A material without a
    // bitmap stays picked but unwashed.
    if (bitmap && material != state.highlighted && sys::clock_ms() - state.press_time_ms > highlight_delay_ms)
        pick_highlight(material, *bitmap);
}

void pick_on_release(Widget) {
    if (state.pressed == no_material || state.placing)
        return;
    // Copied because ending the pick resets state.pressed, while the number is still needed for
    // the selection.
    const int material = state.pressed;
    restore_pressed_row();
    if (material == the_background) {
        tool_select(ViewTool::background);
    } else {
        if (tool_current() == ViewTool::background)
            tool_material_select();
        materials_list_select(material, true);
    }
    pick_highlight_clear();
}

} // namespace

Pick pick_hit_at(int column, int row) {
    Pick pick{.column = column, .row = row};
    const PreviewFrame& frame = preview_frame();
    if (column < 0 || row < 0 || column >= frame.width || row >= frame.height)
        return pick;

    pick.index = pixel_hit_index(column, row);
    // From here a negative index is one of the two codes and not a record, and follow_chain can
    // return them as well; hence the test before the record is fetched. Shift wins when Alt is
    // held too.
    if (pick.index == hit_none)
        pick.index = pick_background;
    else if (evt_key_shift())
        pick.index = follow_chain(pick.index, &HitRecord::reflected, HIT_REFL_BACKGROUND);
    else if (evt_key_alt())
        pick.index = follow_chain(pick.index, &HitRecord::transmitted, HIT_TRANS_BACKGROUND);

    if (pick.index >= 0)
        pick.hit = hit_record_get(pick.index);
    return pick;
}

Pick pick_hit_at_window(Point point) {
    const PreviewFrame& frame = preview_frame();
    // Window lines count down from the top and image rows up from the bottom. At zoom 2 in a frame
    // 200 high, the point (9, 5) gives column 4 and row 200 - 1 - 2 = 197.
    return pick_hit_at(point.x / frame.zoom, frame.height - 1 - point.y / frame.zoom);
}

std::optional<HitRecord> pick_surface_at(Point point) {
    const Pick pick = pick_hit_at_window(point);
    // Only the column and row of the pick are used; the index is read again because the pick may
    // have followed a mirror or glass.
    const int index = pixel_hit_index(pick.column, pick.row);
    return index != hit_none ? std::optional(hit_record_get(index)) : std::nullopt;
}

std::optional<double> pick_distance_at(Point point, const Vec3& from) {
    const std::optional<HitRecord> hit = pick_hit_at_window(point).hit;
    return hit ? std::optional(length(Vec3(hit->hit_point) - from)) : std::nullopt;
}

ViewMouse pick_callbacks() {
    return state.mouse;
}

void pick_callbacks_replace(const ViewMouse& mouse) {
    state.mouse = mouse;
    widget_on_press(preview_widget(), mouse.press);
    widget_on_action(preview_widget(), mouse.hold);
    widget_on_release(preview_widget(), mouse.release);
}

void pick_callbacks_set() {
    pick_callbacks_replace({pick_on_press, pick_on_hold, pick_on_release});
}

void pick_callbacks_clear() {
    // A pick that loses its release would leave the view washed out.
    if (pick_in_progress())
        pick_highlight_clear();
    pick_callbacks_replace({});
}

void pick_highlight(int material, const PixelBitmap& bitmap) {
    if (!bitmap.allocated() || !frame_buffers_exist())
        return;
    // Sets pressed too, so that a highlight begun without a press still counts as a pick and
    // pick_highlight_clear can end it.
    state.pressed = state.highlighted = material;
    render_flags().view_blit_suspended = true;

    const PreviewFrame& frame = preview_frame();
    std::vector<Pixel> shown(frame.width);
    overlay_before_blit();
    win_set_port(preview_window());
    for (int row = 0; row < frame.height; ++row) {
        const std::span<const Pixel> pixels = displayed_row(row);
        // The bitmap runs row after row: column 5 of row 2 in a frame 320 wide is bit 645. The
        // pixels come from the frame buffer and not from the window, so a second highlight does
        // not wash the first one out further.
        for (int column = 0; column < frame.width; ++column)
            shown[column] = bitmap.test(row * frame.width + column) ? pixels[column] : washed_out(pixels[column]);
        view_draw_row(row, shown);
    }
    overlay_after_blit();
}

void pick_highlight_clear() {
    if (state.pressed == no_material)
        return;
    restore_pressed_row();
    state.pressed = no_material;
    // A pick that ended before the delay never changed the image, so it needs no repaint. The
    // suspension is lifted before the rows are drawn, and the hook runs last, when
    // pick_in_progress already says false.
    if (state.highlighted != no_material) {
        state.highlighted = no_material;
        render_flags().view_blit_suspended = false;
        view_blit_rows();
    }
    if (state.on_end)
        state.on_end();
}

bool pick_in_progress() {
    return state.pressed != no_material;
}

std::optional<int> pick_pressed_material() {
    return state.pressed >= 0 && state.pressed < material_count() ? std::optional(state.pressed) : std::nullopt;
}

void pick_on_end(void (*hook)()) {
    state.on_end = hook;
}
