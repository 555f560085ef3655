#include "toolkit/controls/item_controls.h"

#include "foundation/messages.h"
#include "toolkit/interface/windows.h"
#include "toolkit/widgets/value.h"

#include <algorithm>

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

Widget create_dressed(WindowId target, WindowId window, int item, WidgetType type, const Rect& box) {
    const Widget widget = widget_create(type, itf_window(target), box.x, box.y, box.width, box.height);
    widget_enable(widget, true);
    itf_item_apply_images(window, item, widget);
    itf_item_apply_cadre(window, item, widget);
    return widget;
}

} // namespace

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
    if (!widget)
        return;
    const int look = itf_item_widget(window, item);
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
