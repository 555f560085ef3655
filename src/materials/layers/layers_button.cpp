/*
 * Adds a strip with a frame, a hint and a button below a host window's own content, copying the
 * looks from the template panel. The layout step edits the host's description and sets a flag on
 * it; the create step, which needs that flag and the opened window, places the single shared
 * button. Both work from band_height(), so the button falls inside the frame.
 */
#include "materials/layers/layers_button.h"

#include "materials/editing/tree_view.h"
#include "toolkit/controls/item_controls.h"
#include "toolkit/interface/description.h"
#include "workbench/palette/palettes.h"

#include <algorithm>

namespace {

constexpr WindowId templates = WindowId::default_shader_panel;
constexpr int item_button = 7500, item_button_with_layers = 7501, item_hint = 7502, item_frame = 7503;

/// A flag of the host's description.
constexpr int host_has_band = 1;
constexpr int band_padding = 4, frame_inset = 2;

Widget button;

// The taller item decides, with padding above and below: heights of 20 and 12 give 20 + 2 * 4 =
// 28. A missing item counts as 0.
int band_height() {
    const auto height = [](int item) { return itf_item_size(templates, item).value_or(Size{}).height; };
    return std::max(height(item_button), height(item_hint)) + 2 * band_padding;
}

/// The default panel takes the size of each shader in turn, so a band from before may be in the wrong place.
void remove_band(ItfWindow& host) {
    // The band's frame is known by its style together with its left inset; a frame that shares
    // just one of them stays.
    std::erase_if(host.frames, [](const ItfFrame& frame) {
        return frame.cadre == itf_item_cadre(templates, item_frame) && frame.box.x == frame_inset;
    });
    if (const auto hint = itf_item_message(templates, item_hint))
        std::erase_if(host.texts, [&](const ItfText& text) { return text.message == hint; });
}

} // namespace

void layers_button_layout(WindowId host) {
    ItfWindow* description = itf_find(host);
    if (!description)
        return;
    if (itf_flag_test(host, host_has_band))
        remove_band(*description);
    itf_flag_set(host, host_has_band, true);

    // Measured from the base size, not the present one, which may already include a band. A base
    // height of 200 and a band of 28 give 228, with the frame from 202 and 24 high.
    const Size base = description->base_size;
    const int band = band_height();
    itf_set_size(host, {base.width, base.height + band});
    itf_add_frame(host, itf_item_cadre(templates, item_frame),
                  {frame_inset, base.height + frame_inset, base.width - 2 * frame_inset, band - 2 * frame_inset});
    const auto hint = itf_item_message(templates, item_hint);
    if (auto box = itf_item_box(templates, item_hint); box && hint) {
        box->y = base.height + (band - box->height) / 2;
        itf_add_text(host, *hint, *box, itf_item_style(templates, item_hint));
    }
}

void layers_button_create(WindowId host) {
    if (button || !itf_flag_test(host, host_has_band))
        return;
    // Counted up from the foot of the window: 228 - 28 + 4 puts the button at 204.
    const int top = itf_size(host)->height - band_height() + band_padding;
    button = itf_item_control_at(host, templates, {.y = top}, item_button, WidgetType::picture);
    widget_on_click(button, [](Widget) { palette_open(PaletteId::material_editor); });
    widget_show(button, true);
}

void layers_button_update() {
    itf_item_redress(templates, medit_tree_layers().empty() ? item_button : item_button_with_layers, button);
}

void layers_button_destroy() {
    widget_destroy(button);
}
