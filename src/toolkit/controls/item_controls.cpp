#include "toolkit/controls/item_controls.h"

#include "foundation/messages.h"
#include "toolkit/interface/definitions.h"
#include "toolkit/interface/windows.h"
#include "toolkit/widgets/keyboard.h"
#include "toolkit/widgets/value.h"

#include <algorithm>
#include <string>

namespace {

constexpr int slider_steps = 8;

/// The box of an item that can become a control.
std::optional<Rect> control_box(WindowId window, int item) {
    const auto box = itf_item_box(window, item);
    return box && !box->empty() && itf_item_widget(window, item) != itf_none ? box : std::nullopt;
}

int look_inset(WindowId window, int item) {
    return itf_widget_inset(itf_item_widget(window, item)).value_or(0);
}

std::optional<std::string> text_or_message(WindowId window, int item, ItemText text) {
    if (text)
        return std::string(*text);
    const auto message = itf_item_message(window, item);
    return message ? std::optional(msg_text(*message)) : std::nullopt;
}

/// A push button's plain and accented looks and caption styles go by these names, the rest of a look's name being its
/// size, so that each button can trade one for the other.
constexpr std::string_view plain_look = "button_", accented_look = "primary_";
constexpr std::string_view plain_style = "button", accented_style = "primary_button";

struct Twin {
    int look = itf_none, style = itf_none;
    bool accented = false; ///< the twin is the accented one of the two
};

/// The other look of a push button at the same size, and the other caption style; nothing where either is missing.
std::optional<Twin> twin_of(WindowId window, int item) {
    const ItfWidget* look = itf_widget_get(itf_item_widget(window, item));
    const ItfStyle* style = itf_style_get(itf_item_style(window, item));
    if (!look || !style)
        return std::nullopt;
    const auto swapped = [](std::string_view name, std::string_view one, std::string_view other) {
        return std::string(other) + std::string(name.substr(one.size()));
    };
    Twin twin;
    // A plain slab trades its prefix for the accented one's; a button of a look of its own has its twin under its name.
    if (style->name == plain_style)
        twin = {itf_widget_index(look->name.starts_with(plain_look) ? swapped(look->name, plain_look, accented_look)
                                                                    : std::string(accented_look) + look->name),
                itf_style_index(accented_style), true};
    else if (look->name.starts_with(accented_look) && style->name == accented_style)
        twin = {itf_widget_index(swapped(look->name, accented_look, plain_look)), itf_style_index(plain_style), false};
    if (twin.look == itf_none || twin.style == itf_none)
        return std::nullopt;
    return twin;
}

/// Dresses the button in its twin first and keeps that aside, so that the accent can move to it and back. A button
/// drawn in the accented look is its window's default until told otherwise.
void give_second_look(WindowId window, int item, Widget button) {
    const std::optional<Twin> twin = twin_of(window, item);
    const std::optional<ItemStyle> style = itf_text_style(twin ? twin->style : itf_none);
    if (!twin || !style || widget_item_count(button) == 0)
        return;
    const ItemColours own = widget_item(button, 0)->style.colours;
    itf_apply_look_images(window, twin->look, button);
    widget_set_item_colours(button, 0, style->colours);
    widget_keep_second_look(button, twin->accented);
    itf_item_apply_images(window, item, button);
    widget_set_item_colours(button, 0, own);
    widget_set_default_button(button, !twin->accented);
}

Widget create_dressed(WindowId target, WindowId window, int item, WidgetType type, const Rect& box) {
    const Widget widget = widget_create(type, itf_window(target), box.x, box.y, box.width, box.height);
    widget_enable(widget, true);
    itf_item_apply_images(window, item, widget);
    itf_item_apply_cadre(window, item, widget);
    return widget;
}

} // namespace

void itf_item_redress(WindowId window, int item, Widget button) {
    // The button may wear the accent: it puts on the plain look first, caption and all, and gets the accent back
    // from its second look when it has the ring.
    itf_item_apply_images(window, item, button);
    if (const auto style = itf_item_text_style(window, item); style && widget_item_count(button) > 0)
        widget_set_item_colours(button, 0, style->colours);
    give_second_look(window, item, button);
}

Widget itf_item_control(WindowId window, int item, WidgetType type, ItemText text) {
    return itf_item_control_at(window, window, {}, item, type, text);
}

Widget itf_item_control_at(WindowId target, WindowId window, ItemPlacement place, int item, WidgetType type,
                           ItemText text) {
    const auto box = control_box(window, item);
    if (!box)
        return {};
    const auto caption = text_or_message(window, item, text);
    const Point origin{place.x.value_or(box->x), place.y.value_or(box->y)};
    const Widget widget = create_dressed(target, window, item, type, rect_at(origin, box->size()));
    if (const auto style = itf_item_text_style(window, item); style && caption) {
        // A positive inset indents the caption, a negative one keeps it away from the right edge.
        const int inset = look_inset(window, item);
        const int width = std::max(0, box->width - std::abs(inset));
        widget_add_text(widget, *caption, {std::max(inset, 0), 0, width, box->height}, *style);
        // The caption's box would hide the face, outline and all.
        if (type != WidgetType::list && !widget_image_pixels(widget, ImageSlot::normal).empty())
            widget_set_transparent_text(widget, true);
        if (type == WidgetType::picture)
            give_second_look(window, item, widget);
    } else if (!style) {
        // A picture without a caption: its item's text names it in a tip.
        widget_set_tip(widget, itf_item_message(window, item));
    }
    return widget;
}

Widget itf_item_slider(WindowId window, int item) {
    const auto box = control_box(window, item);
    if (!box)
        return {};
    const WidgetType type = box->width > box->height ? WidgetType::hbar : WidgetType::vbar;
    const Widget bar = create_dressed(window, window, item, type, *box);
    widget_set_margin(bar, look_inset(window, item));
    widget_set_steps(bar, slider_steps);
    widget_set_snap(bar, true);
    return bar;
}

bool itf_item_add_text(WindowId window, Widget widget, int item, ItemText text, const ItemOptions& options) {
    const auto box = itf_item_box(window, item);
    if (!box)
        return false;
    const ItemStyle plain{.font = font_metrics_get(FONT_SMALL)};
    widget_add_item(widget, text_or_message(window, item, text).value_or(""),
                    rect_at(box->origin() - widget_box(widget).origin(), box->size()),
                    itf_item_text_style(window, item).value_or(plain), options);
    return true;
}

std::optional<ItemStyle> itf_text_style(int index) {
    const ItfStyle* style = itf_style_get(index);
    if (!style || !style->font)
        return std::nullopt;
    const auto& colours = style->colours;
    return ItemStyle{style->font,
                     style->align,
                     {colours.text, colours.background, colours.highlighted_text, colours.highlighted_background,
                      colours.disabled_text, colours.disabled_background}};
}

std::optional<ItemStyle> itf_item_text_style(WindowId window, int item) {
    return itf_text_style(itf_item_style(window, item));
}

void itf_item_apply_images(WindowId window, int item, Widget widget) {
    itf_apply_look_images(window, itf_item_widget(window, item), widget);
}

void itf_apply_look_images(WindowId window, int look, Widget widget) {
    if (!widget)
        return;
    for (const ImageSlot slot : {ImageSlot::normal, ImageSlot::pressed, ImageSlot::thumb}) {
        const Picture* picture = itf_widget_pixels(look, slot);
        if (!picture)
            continue;
        int height = picture->height;
        // One tall track serves the scroll bars of lists of any height.
        if (slot == ImageSlot::normal && widget_type(widget) == WidgetType::vbar)
            height = std::min(height, widget_box(widget).height);
        widget_set_image(widget, picture->pixels, picture->width, height, slot);
        widget_set_disabled_tint(widget, itf_background(window), slot);
        widget_set_replace_colour(widget, itf_widget_replace_colour(look, slot), std::nullopt, slot, Redraw::never);
        if (slot == ImageSlot::thumb)
            widget_set_key_colour(widget, itf_widget_key_colour(look, slot), slot);
    }
}

bool itf_item_apply_cadre(WindowId window, int item, Widget widget) {
    const ItfCadre* cadre = itf_cadre_get(itf_item_cadre(window, item));
    if (!cadre)
        return false;
    widget_set_frame(widget, cadre->bevel);
    widget_set_background(widget, cadre->fill);
    return true;
}

bool itf_item_apply_style_colours(WindowId window, int item, Widget widget, int index) {
    const auto style = itf_item_text_style(window, item);
    if (style)
        widget_set_item_colours(widget, index, style->colours);
    return style.has_value();
}
