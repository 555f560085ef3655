/*
 * Handles picking, highlighting and scrolling the rows of a list. A pick clears the other
 * highlights, hands the focus to an editable row, records the selection and then runs the list's
 * action. Scrolling converts between the index of the first visible row and a bar value that runs
 * from 1 at the top to 0 at the bottom, and the two conversions must agree so that list and bar
 * settle on the same row.
 */
#include "toolkit/widgets/text/list.h"

#include "platform/desktop.h"
#include "toolkit/widgets/draw.h"
#include "toolkit/widgets/record.h"
#include "toolkit/widgets/text/focus.h"
#include "toolkit/widgets/value.h"
#include "toolkit/window/window.h"

#include <algorithm>

namespace {

/// Null for a widget that is no list or has no items.
WidgetPin pin_list(Widget widget) {
    const auto record = widget_pin(widget);
    return record && record->is_list() && !record->items.empty() ? record : nullptr;
}

/// How many different rows can be the first visible one.
int scroll_positions(const ListPage& page) {
    // With 10 rows of which 4 fit, rows 0 to 6 can come first, which makes 7. A list that fits
    // whole has one position.
    return std::max(1, page.count - page.rows + 1);
}

double bar_value_for_top(const ListPage& page, int top) {
    if (top == 0)
        return 1;
    if (top + page.rows >= page.count)
        return 0;
    // A little way into the row's share of the bar, so that the bar's action truncates back to the same row.
    const double positions = scroll_positions(page);
    // With 7 positions, row 3 gives about 0.561. Turned back, 0.439 times 7 is 3.07, which
    // truncates to 3; without the small shift, rounding could land just below 3 and give 2.
    return 1 - std::min(0.01, 0.5 / positions) - top / positions;
}

} // namespace

// The focused row keeps its highlight and its selected index, since only dropping the focus may
// take them away. Picking a plain row therefore leaves the field in use highlighted.
void widget_list_unhighlight(WidgetRecord& list) {
    const int focused = list.handle == widget_focus() ? widget_focus_index() : -1;
    for (int index = 0; index < list.item_count(); ++index) {
        if (!list.items[index].highlighted || index == focused)
            continue;
        list.items[index].highlighted = false;
        if (list.selected == index)
            list.selected = -1;
        widget_draw_list_item(list.handle, index);
    }
}

// Does not test the point against the list's own box, so a caller has to do that first, as
// widget_item_at does.
int widget_list_hit(const WidgetRecord& list, Point point, bool enabled_only) {
    for (int index = list.top; index < list.item_count(); ++index) {
        const WidgetItem& item = list.items[index];
        if ((item.enabled || !enabled_only) && box_is_hit(list.item_box(item), point))
            return index;
    }
    return -1;
}

void widget_list_pick(Widget list, int index) {
    const auto record = pin_list(list);
    WidgetItem* item = record ? record->item(index) : nullptr;
    if (!item)
        return;
    // A row already highlighted is not given the focus again, which would reset its selection and
    // the text kept for taking typing back. The pick still counts and the action still runs.
    if (!item->highlighted) {
        widget_list_unhighlight(*record);
        if (item->editable)
            item_give_focus(list, index);
        item->highlighted = true;
        widget_draw_list_item(list, index);
    }
    record->selected = index;
    // The action comes last, when highlight, focus and selected index already agree.
    widget_act(*record);
}

void widget_select_item(Widget list, int index) {
    if (const WidgetItem* item = widget_item(list, index); item && item->enabled)
        widget_list_pick(list, index);
}

void widget_list_deselect(Widget list) {
    if (const auto record = pin_list(list))
        widget_list_unhighlight(*record);
}

int widget_selected_index(Widget list) {
    const auto record = widget_pin(list);
    return record ? record->selected : -1;
}

int widget_item_at(Widget list, int x, int y) {
    const auto record = pin_list(list);
    if (!record || record->window != win_active() || !box_is_hit(record->box, {x, y}))
        return -1;
    return widget_list_hit(*record, {x, y}, false);
}

ListPage widget_list_page(Widget list) {
    const auto record = pin_list(list);
    if (!record)
        return {};
    const int count = record->item_count(), height = record->box.height;
    const Rect& first = record->items[0].box;
    // The distance between the first two rows stands for all of them, gaps included, so rows are
    // expected to be evenly spaced.
    const int pitch = count > 1 ? record->items[1].box.y - first.y : first.height;
    if (pitch <= 0)
        return {count, count};
    const int whole_rows = height / pitch;
    // The last row does not need the gap that follows the others.
    const bool one_more = height % pitch != 0 && whole_rows * pitch + first.height <= height;
    return {count, whole_rows + one_more};
}

int widget_list_top(Widget list) {
    const auto record = pin_list(list);
    return record ? record->top : -1;
}

void widget_list_set_top(Widget list, int index) {
    const auto record = pin_list(list);
    if (!record || !record->item(index) || record->top == index)
        return;
    record->top = index;
    widget_draw(list);
}

int widget_list_top_for(Widget list, double bar_value) {
    const int positions = scroll_positions(widget_list_page(list));
    // A value of 0 works out as `positions` itself, one too many, hence the limit to the last
    // position.
    return std::min(static_cast<int>(std::clamp(1 - bar_value, 0.0, 1.0) * positions), positions - 1);
}

void widget_list_follow_bar(Widget list, Widget bar) {
    if (bar)
        widget_list_set_top(list, widget_list_top_for(list, widget_main_value(bar)));
}

void widget_list_scroll(Widget list, Widget bar, int index, Notify notify) {
    if (!bar || !pin_list(list) || !widget_item(list, index) || index == widget_list_top(list))
        return;
    // The list moves before the bar. If the bar's action then calls widget_list_follow_bar and
    // arrives at the same row, widget_list_set_top returns at once.
    widget_list_set_top(list, index);
    const double value = bar_value_for_top(widget_list_page(list), index);
    widget_set_values(bar, value, value, Redraw::changed, notify);
}

int widget_wheel_rows() {
    return platform::wheel_scroll_rows();
}
