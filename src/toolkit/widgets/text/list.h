// toolkit/widgets/text/list.h: picking and scrolling the rows of a list.
//
// A list scrolls by whole rows. It does not know its scroll bar: the palette links the two with a bar that runs from
// 1 at the top to 0 on the last page, and whose action calls widget_list_follow_bar.
#pragma once

#include "toolkit/widgets/widget.h"

/// The rows that a notch of the wheel scrolls a list by: what the desktop sets, three as a rule.
int widget_wheel_rows();

struct ListPage {
    int count = 0; ///< items in the list
    int rows = 0;  ///< rows that fit its height
};

/// Highlights an item, gives it the focus when it is editable, and calls the list's action.
void widget_list_pick(Widget list, int index);
/// Picks an item if it is enabled.
void widget_select_item(Widget list, int index);
/// Leaves no item selected, but for one that has the focus.
void widget_list_deselect(Widget list);
/// -1 when nothing is selected.
int widget_selected_index(Widget list);
/// The item, enabled or not, at a point of the active window; -1 for none.
int widget_item_at(Widget list, int x, int y);

ListPage widget_list_page(Widget list);
/// The first visible item; -1 for an empty list.
int widget_list_top(Widget list);
void widget_list_set_top(Widget list, int index);
/// The first visible row that a scroll bar's value stands for.
int widget_list_top_for(Widget list, double bar_value);
/// Scrolls the list to where its bar stands.
void widget_list_follow_bar(Widget list, Widget bar);
/// Makes an item the first visible one and moves the bar to match.
void widget_list_scroll(Widget list, Widget bar, int index, Notify notify);
