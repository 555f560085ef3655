// toolkit/widgets/text/focus.h: the focus and caret as the other widget modules need them.
//
// The keys of editing.cpp, the mouse and the timers all work on the one focused item, whose state focus.cpp keeps.
#pragma once

#include "toolkit/widgets/text/editing.h"

/// The focused item, to be changed; null for none. Do not keep the pointer across a callback.
WidgetItem* item_being_edited();
/// The item that had the focus loses its highlight and selection.
void item_give_focus(Widget list, int index);
void item_drop_focus();
/// The focused item's text when it got the focus.
const std::string& item_text_at_focus();
/// Whether typing reaches the focused item: the caret is on and its window is the active one.
bool item_takes_keys();

/// The last position between two characters that is not past `position`.
int item_snap_position(const WidgetItem& item, int position);
/// Pixels from the focused item's left edge to a position in its text.
int item_caret_offset(int position);
/// The position in the focused item that a press at this x of its window means.
int item_position_at(int x);
/// The character of the focused item that a window's x lies on; past the end, the end.
int item_character_at(int x);

/// Draws the selection or the caret over the focused item, which has just been drawn in `box`.
void item_draw_marks(const Rect& box);
/// Blinks the caret when that is due.
void item_caret_tick();

std::string& item_cut_buffer();
