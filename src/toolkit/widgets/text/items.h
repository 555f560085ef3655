// toolkit/widgets/text/items.h: the texts that widgets carry.
//
// On a button, picture or label an item is a caption, coloured by the widget's state. In a list the items are the
// rows, each with a state of its own, and an editable one is a text or number field. Items are addressed by their
// index, in the order in which they were added; an index that does not exist is ignored.
#pragma once

#include "toolkit/widgets/widget.h"
#include "toolkit/window/drawing.h"

#include <string>
#include <string_view>

/// A text is always shorter, in bytes, than its item's maximum length, which is at most this.
constexpr int ITEM_MAX_LENGTH = 256;

/// Text without a colour is black, and a box without one is not filled.
struct ItemColours {
    OptionalColour text, background;
    OptionalColour highlighted_text, highlighted_background;
    OptionalColour disabled_text, disabled_background;

    bool operator==(const ItemColours&) const = default;
};

struct ItemStyle {
    const FontMetrics* font = nullptr;
    TextAlign align = TextAlign::left;
    ItemColours colours;
};

/// What an item allows, as in `{.max_length = 12, .numeric = true, .editable = true}`.
struct ItemOptions {
    int max_length = ITEM_MAX_LENGTH;
    bool selectable = true; ///< starts enabled
    bool numeric = false;   ///< takes only digits, a sign and a decimal point or comma
    bool editable = false;  ///< takes the keyboard focus when it is picked
    bool ticked = false;    ///< a tick stands in the first `ITEM_TICK_WIDTH` pixels, which the text leaves blank
};

/// Of a row that may carry a tick, as a menu's entry carries its check mark.
inline constexpr int ITEM_TICK_WIDTH = 16;

struct WidgetItem {
    std::string text;
    Rect box; ///< from the widget's corner, before scrolling
    ItemStyle style;
    int max_length = ITEM_MAX_LENGTH;
    int caret = 1;                              ///< kept while the item does not have the focus
    int selection_start = 0, selection_end = 0; ///< equal when nothing is selected
    bool enabled = true;
    bool highlighted = false;
    bool numeric = false;
    bool editable = false;
    bool ticked = false;

    bool has_selection() const { return selection_start < selection_end; }
};

/// Appends an item and returns its index, -1 for a null widget. A negative width or height is that of the text.
int widget_add_item(Widget widget, std::string_view text, Rect box, const ItemStyle& style, const ItemOptions& options);
/// A plain caption or row.
int widget_add_text(Widget widget, std::string_view text, Rect box, const ItemStyle& style);

int widget_item_count(Widget widget);
/// Null when there is no such item. Do not keep the pointer.
const WidgetItem* widget_item(Widget widget, int index);
/// Empty when there is no such item.
std::string widget_item_text(Widget widget, int index);

/// Any mode but Notify::never calls the item_text callback.
void widget_set_item_text(Widget widget, int index, std::string_view text, Notify notify);
/// Disabling the focused item drops the focus.
void widget_enable_item(Widget widget, int index, bool on);
void widget_set_item_colours(Widget widget, int index, const ItemColours& colours);

/// Draws one caption of a widget that is not a list.
void widget_draw_item(Widget widget, int index);
/// Draws one row of a list, with its selection and caret, when all of the row is in view.
void widget_draw_list_item(Widget list, int index);
