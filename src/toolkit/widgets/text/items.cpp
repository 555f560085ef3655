/*
 * Stores the texts that widgets carry and draws them, as captions coloured by the widget or as
 * list rows coloured by their own state. Each change pins the widget's record, does nothing if the
 * widget or item is missing, updates the item and then redraws it. List rows that hold the focus
 * get their selection or caret painted on top by the focus code. The same code is told when a
 * focused row is disabled.
 */
#include "toolkit/widgets/text/items.h"

#include "toolkit/widgets/draw.h"
#include "toolkit/widgets/record.h"
#include "toolkit/widgets/text/focus.h"
#include "toolkit/window/window.h"

#include <algorithm>

namespace {

bool has_focus(Widget widget, int index) {
    return widget == widget_focus() && index == widget_focus_index();
}

/// Cuts the text between two characters, and keeps the caret and the selection inside it.
void store_text(WidgetItem& item, std::string_view text, int max_length) {
    // The limit leaves room for one byte less than `max_length`: with 4, "abcdef" becomes "abc".
    // If a two-byte character would straddle that limit, it is dropped whole. The caret is
    // adjusted by widget_set_item_text for the focused item, and by item_give_focus for others.
    item.text = std::string(text);
    item.text.resize(item_snap_position(item, max_length - 1));
    item.selection_start = item_snap_position(item, item.selection_start);
    item.selection_end = item_snap_position(item, item.selection_end);
}

/// The check mark of a menu, two pixels thick, in the text's colour, centred in the row.
void draw_tick(const Rect& box) {
    // On a grid of 16, as the ticked check box draws it.
    constexpr Point tick[] = {{4, 8}, {7, 11}, {12, 5}};
    // In a row 20 pixels high the 16-pixel grid starts 2 pixels down. The mark is then drawn
    // twice, the second time one pixel lower.
    const int top = box.y + (box.height - ITEM_TICK_WIDTH) / 2;
    for (int thickness = 0; thickness < 2; ++thickness) {
        gfx_move_to(box.x + tick[0].x, top + tick[0].y + thickness);
        for (const Point corner : std::span(tick).subspan(1))
            gfx_line_to(box.x + corner.x, top + corner.y + thickness);
    }
}

void draw_text(const WidgetRecord& widget, const WidgetItem& item, const Rect& box, bool enabled, bool highlighted) {
    const ItemColours& colours = item.style.colours;
    // Disabled is tested first, so a row that is both disabled and highlighted shows its disabled
    // colours.
    const OptionalColour text = !enabled      ? colours.disabled_text
                                : highlighted ? colours.highlighted_text
                                              : colours.text;
    const OptionalColour background = !enabled      ? colours.disabled_background
                                      : highlighted ? colours.highlighted_background
                                                    : colours.background;
    // The marks of a focused row are drawn straight after this and rely on the port and mode set
    // here.
    win_set_port(widget.window);
    gfx_set_mode(GFX_COPY);
    gfx_set_colour(text.value_or(0x000000));
    if (background)
        gfx_set_back_colour(*background);
    gfx_move_to(box.origin());
    gfx_draw_text(item.text, item.style.font, box.width, box.height, item.style.align,
                  background && !widget.text_no_box);
    if (item.ticked)
        draw_tick(box);
}

/// A caption is redrawn with its widget, whose face wipes out the old one.
void redraw_item(const WidgetRecord& widget, int index) {
    if (widget.is_list())
        widget_draw_list_item(widget.handle, index);
    else
        widget_draw(widget.handle);
}

} // namespace

int widget_add_item(Widget widget, std::string_view text, Rect box, const ItemStyle& style,
                    const ItemOptions& options) {
    const auto record = widget_pin(widget);
    if (!record)
        return -1;
    WidgetItem item{.box = box,
                    .style = style,
                    .enabled = options.selectable,
                    .numeric = options.numeric,
                    .editable = options.editable,
                    .ticked = options.ticked};
    // A maximum below 1 leaves the default in place, and one above ITEM_MAX_LENGTH is lowered to
    // it.
    if (options.max_length >= 1)
        item.max_length = std::min(options.max_length, ITEM_MAX_LENGTH);
    // The text is cut before it is measured, so an automatic width fits what is kept, not what was
    // passed in.
    store_text(item, text, item.max_length);
    if (box.width < 0)
        item.box.width = gfx_text_width(item.text, style.font);
    if (box.height < 0)
        item.box.height = style.font ? style.font->height : 0;

    const int index = record->item_count();
    record->items.push_back(std::move(item));
    // Adding an item clears the list's selected index, but no row's highlight.
    record->selected = -1;
    redraw_item(*record, index);
    return index;
}

int widget_add_text(Widget widget, std::string_view text, Rect box, const ItemStyle& style) {
    return widget_add_item(widget, text, box, style, {});
}

int widget_item_count(Widget widget) {
    const auto record = widget_pin(widget);
    return record ? record->item_count() : 0;
}

const WidgetItem* widget_item(Widget widget, int index) {
    const auto record = widget_pin(widget);
    return record ? record->item(index) : nullptr;
}

std::string widget_item_text(Widget widget, int index) {
    const WidgetItem* item = widget_item(widget, index);
    return item ? item->text : std::string();
}

void widget_set_item_text(Widget widget, int index, std::string_view text, Notify notify) {
    const auto record = widget_pin(widget);
    WidgetItem* item = record ? record->item(index) : nullptr;
    if (!item)
        return;
    store_text(*item, text, ITEM_MAX_LENGTH);
    if (has_focus(widget, index))
        item->caret = item_snap_position(*item, item->caret);
    // The row is on screen in its new form before the callback runs, and the item pointer is not
    // used after it, so the callback may change the list.
    redraw_item(*record, index);
    if (notify != Notify::never && widget_item_text_on())
        record->on.item_text(widget, index);
}

void widget_enable_item(Widget widget, int index, bool on) {
    const auto record = widget_pin(widget);
    WidgetItem* item = record ? record->item(index) : nullptr;
    if (!item || item->enabled == on)
        return;
    // The state is set before the focus is dropped, because dropping it draws the row at once and
    // must already show it disabled.
    item->enabled = on;
    if (!on && has_focus(widget, index))
        item_drop_focus();
    redraw_item(*record, index);
}

void widget_set_item_colours(Widget widget, int index, const ItemColours& colours) {
    const auto record = widget_pin(widget);
    WidgetItem* item = record ? record->item(index) : nullptr;
    // Setting equal colours costs no drawing, so callers may repeat this freely.
    if (!item || item->style.colours == colours)
        return;
    item->style.colours = colours;
    redraw_item(*record, index);
}

void widget_draw_item(Widget widget, int index) {
    const auto record = widget_pin(widget);
    const WidgetItem* item = record && record->visible ? record->item(index) : nullptr;
    // A caption that would reach below its widget is left out altogether. Its colours follow the
    // widget's enabled and pressed state, not the item's.
    if (item && item->box.bottom() <= record->box.height)
        draw_text(*record, *item, rect_moved(item->box, record->box.origin()), record->enabled, record->pressed);
}

void widget_draw_list_item(Widget list, int index) {
    const auto record = widget_pin(list);
    const WidgetItem* item = record && record->visible ? record->item(index) : nullptr;
    if (!item)
        return;
    const Rect box = record->item_box(*item);
    // A row only partly in view is skipped, not clipped. In a list covering 100 to 150, a row from
    // 140 to 152 is not drawn.
    if (box.y < record->box.y || box.bottom() > record->box.bottom())
        return;
    draw_text(*record, *item, box, item->enabled, item->highlighted);
    // The marks come last, as drawing the row's text and background would cover them.
    if (has_focus(list, index))
        item_draw_marks(box);
}
