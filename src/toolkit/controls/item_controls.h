// toolkit/controls/item_controls.h: widgets made from the items of an interface window.
//
// Palettes do not place their controls: an item gives the box, its widget look the pictures, its text style the
// caption's font and colours, and its frame style the bevel. Whatever the description lacks gives a null widget or
// leaves that part out, and the palette carries on without it. New widgets are enabled but not yet shown.
#pragma once

#include "toolkit/widgets/text/items.h"
#include "toolkit/window_ids.h"

#include <optional>
#include <string_view>

/// A text, or `std::nullopt` for the item's own message.
using ItemText = std::optional<std::string_view>;

/// Null when the window is closed, or the item is unknown, empty or has no widget look. An item with a message and no
/// text style is a picture that the message names in a tip.
Widget itf_item_control(WindowId window, int item, WidgetType type, ItemText text = std::nullopt);

/// A coordinate that is left out stays the item's own.
struct ItemPlacement {
    std::optional<int> x, y;
};

/// The control of an item of `window`, created inside the open window `target`.
Widget itf_item_control_at(WindowId target, WindowId window, ItemPlacement place, int item, WidgetType type,
                           ItemText text = std::nullopt);

/// A bar, horizontal when the item is wider than high, that snaps to eighths along its edge.
Widget itf_item_slider(WindowId window, int item);

/// Adds a text item that covers an interface item: this is how fields get into a list. False for an unknown item.
bool itf_item_add_text(WindowId window, Widget widget, int item, ItemText text, const ItemOptions& options);

/// The font, alignment and colours of a text style, and of an item's.
std::optional<ItemStyle> itf_text_style(int index);
std::optional<ItemStyle> itf_item_text_style(WindowId window, int item);

void itf_item_apply_images(WindowId window, int item, Widget widget);
/// Dresses a push button in the look of another item, with that look's accented twin, and keeps the accent where it
/// was: for a button whose look follows a state.
void itf_item_redress(WindowId window, int item, Widget button);
/// The pictures of a widget look, by its index, on a widget of a window.
void itf_apply_look_images(WindowId window, int look, Widget widget);
/// False when the item has no frame style.
bool itf_item_apply_cadre(WindowId window, int item, Widget widget);
/// Gives one text item the colours of an item's text style. False when it has none.
bool itf_item_apply_style_colours(WindowId window, int item, Widget widget, int index);
