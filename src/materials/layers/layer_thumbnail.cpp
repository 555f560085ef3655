/*
 * Shows the edited layer's image on a cross pad and turns clicks on it into key colours, a row
 * colour or an anchor. Filling makes the pad anew and records where the scaled picture lies and
 * how many texels a pixel covers; clicks and the idle callback depend on these numbers to get from
 * the mouse to the image and back. Changes go out through layer_keys_set(), the colour rows and
 * the material accessors, not straight into the layer.
 */
#include "materials/layers/layer_thumbnail.h"

#include "foundation/math/numeric.h"
#include "imagefiles/thumbnails.h"
#include "materials/colour/colour_rows.h"
#include "materials/layers/layer_controls.h"
#include "scene/material/current.h"
#include "scene/material/textures.h"
#include "toolkit/interface/windows.h"
#include "toolkit/widgets/draw.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/value.h"
#include "toolkit/window/cursors.h"
#include "toolkit/window/events.h"

#include <algorithm>
#include <utility>

namespace {

constexpr WindowId window = WindowId::material_editor;
constexpr int item_thumbnail = 200;
/// How far a Shift-click's range reaches to either side of the texel, in each channel.
constexpr int key_tolerance = 10;

struct {
    Widget pad;
    Rect picture;       ///< The part of the pad that shows the image, in the window.
    MapPair texel_step; ///< Texels for each pixel of it.
    bool anchor_shown = false;
} state;

/// Between an anchor and its place in the picture, as fractions from the top left. The same turns it back.
MapPair mirrored_as(const MapNode& layer, MapPair fraction) {
    // The two flags have opposite senses: U is turned round unless its flag is set, V only if its
    // flag is set. With neither, (0.25, 0.25) becomes (0.75, 0.25), and a second call gives (0.25,
    // 0.25) again.
    return {layer.map_flags & MAP_NO_MIRROR_U ? fraction.u : 1 - fraction.u,
            layer.map_flags & MAP_MIRROR_V ? 1 - fraction.v : fraction.v};
}

// Channels stop at the ends of their range: 250 shifted by 10 gives 255, and 5 shifted by -10
// gives 0.
RgbColour shifted(RgbColour colour, int by) {
    const auto channel = [by](int value) { return std::clamp(value + by, 0, 255); };
    return {channel(colour.r), channel(colour.g), channel(colour.b)};
}

// Works channel by channel and never narrows the range: 100 to 120 with a texel of 130 becomes 100
// to 130.
MapKeys widened(const MapKeys& keys, RgbColour texel) {
    const auto& [from, to] = keys;
    return {{std::min(from.r, texel.r), std::min(from.g, texel.g), std::min(from.b, texel.b)},
            {std::max(to.r, texel.r), std::max(to.g, texel.g), std::max(to.b, texel.b)}};
}

void pick_colour(const MapNode& layer, Point at) {
    // The point counts from the picture's corner, so with a step of 4 texels, pixel 10 reads texel
    // 40.
    const RgbColour texel = tex_texel(*layer.tex, to_int(at.x * state.texel_step.u), to_int(at.y * state.texel_step.v));
    const bool range = layer.map_flags & MAP_KEY_RANGE;
    // Shift wins when both keys are down. Without a range neither key matters, and the click sets
    // the selected colour row.
    if (range && evt_key_shift())
        layer_keys_set({shifted(texel, -key_tolerance), shifted(texel, key_tolerance)});
    else if (range && evt_key_alt())
        layer_keys_set(widened(material_map_keys_get(), texel));
    else
        colour_rows_set_current_colour(texel);
}

void pick_anchor(const MapNode& layer, Point at) {
    // The divisions need a picture with some width and height, which on_click() ensures by turning
    // away points outside it.
    const MapPair place{double(at.x) / state.picture.width, double(at.y) / state.picture.height};
    const MapPair anchor = evt_key_shift() ? MapPair{0.5, 0.5} : mirrored_as(layer, place);
    material_map_anchor_set(anchor.u, anchor.v);
}

void on_click(Widget) {
    const MapNode* layer = material_cur_map();
    const Point mouse = widget_mouse_position();
    if (!layer || !layer->tex || !state.picture.contains(mouse))
        return;
    (evt_key_ctrl() ? pick_anchor : pick_colour)(*layer, mouse - state.picture.origin());
}

void show_anchor(bool on) {
    const MapNode* layer = material_cur_map();
    if (on && layer) {
        const Rect box = widget_box(state.pad), &picture = state.picture;
        const MapPair place = mirrored_as(*layer, material_map_anchor_get());
        // The pad's values count from its own left edge and upwards from its bottom, whereas the
        // picture may be inset. With the box's bottom at 180, the picture's top at 110, its height
        // 60 and v at 0.5, the vertical value is 180 - 140 = 40.
        widget_set_values(state.pad, picture.x + place.u * picture.width - box.x,
                          box.bottom() - (picture.y + place.v * picture.height), Redraw::changed, Notify::never);
    }
    // The idle callback comes through here again and again, so thumb and crosshair are switched
    // only when the state changes.
    if (std::exchange(state.anchor_shown, on) != on) {
        widget_show_thumb(state.pad, on);
        widget_draw_crosshair(state.pad, on);
    }
}

} // namespace

void layer_thumbnail_fill() {
    // Clears the whole state along with the old pad, so that an early return leaves no picture
    // rectangle from the previous layer for the mouse to hit.
    widget_destroy(std::exchange(state, {}).pad);
    const TexEntry* image = material_cur_tex();
    const auto box = itf_item_box(window, item_thumbnail);
    if (!image || !image->loaded() || !box || box->width <= 0 || box->height <= 0)
        return;

    state.pad = widget_create(WidgetType::cross_pad, itf_window(window), box->x, box->y, box->width, box->height);
    // One unit for each pixel of the box, the scale in which show_anchor() gives its values.
    widget_set_ranges(state.pad, 0, box->width, 0, box->height, Notify::never);
    widget_show_thumb(state.pad, false);
    const ThumbEntry& thumb = tex_thumbnail(*image, box->width, box->height);
    state.picture = {box->x + thumb.x_offset, box->y + thumb.y_offset, thumb.scaled.width, thumb.scaled.height};
    state.texel_step = {thumb.x_step, thumb.y_step};
    widget_set_image(state.pad, thumb.picture.pixels, box->width, box->height, ImageSlot::normal);
    if (const ThumbEntry* sharp = tex_thumbnail_sharp(*image, box->width, box->height, win_display_scale()))
        widget_set_sharp_image(state.pad, sharp->picture.pixels, win_display_scale(), ImageSlot::normal);
    widget_on_action(state.pad, on_click);
    widget_enable(state.pad, true);
    widget_show(state.pad, true);
}

void layer_thumbnail_follow_mouse(ToolWindow* editor) {
    const Point mouse = evt_mouse_last() - win_position(editor);
    const Cursor tool = evt_key_ctrl() ? Cursor::four_arrows : Cursor::pipette;
    // The picture alone decides the cursor, while the anchor shows over the whole pad, margins
    // included.
    win_set_cursor(state.picture.contains(mouse) ? tool : Cursor::arrow);
    show_anchor(evt_key_ctrl() && widget_contains(state.pad, mouse.x, mouse.y));
}
