// toolkit/widgets/text/editing.h: typing in the one text item that has the keyboard focus.
//
// The focus goes to an editable item when it is picked, by the mouse, a key or the program, and is dropped when the
// item is disabled or its list dies. Everything here acts on the focused item and does nothing without one.
// Positions are byte offsets that always lie between whole characters. The cut buffer is the toolkit's own.
#pragma once

#include "toolkit/widgets/text/items.h"

/// The list that holds the focused item, and the item's index in it (-1).
Widget widget_focus();
int widget_focus_index();
/// Null when no item has the focus. Do not keep the pointer.
const WidgetItem* item_focused();

/// Offers a typed character or polled key to the focused item, if its window is active. True when it was used.
bool widget_key(int code);
bool item_insert_char(int code);
/// Gives the focused item back the text it held when it got the focus, and tells its list, since every keystroke
/// is applied as it is typed. False when there was nothing to take back.
bool item_take_back_typing();

/// These are false when they did nothing, so that the commands can go on to act on something else.
bool item_copy();
bool item_cut();
bool item_paste();

/// Neither redraws nor notifies.
bool item_delete_selection();
void item_delete_char(int position);
/// Calls the item_text callback of the focused item's list.
void item_notify_text();

int item_caret_pos();
/// With `extend` the selection follows the caret; without, a selection collapses to the side moved to.
void item_caret_move_to(int position, bool extend);
/// Moves by a number of characters.
void item_caret_move(int delta, bool extend);
void item_set_selection(int a, int b, bool redraw);
void item_select_all();
/// The word around the character at a position, or the run of spaces, or the one mark.
void item_select_word(int position);

void item_caret_setup(int position, Pixel selected_text, Pixel selected_background, Pixel caret, int period_ms);
/// Until this is called there is no caret and keys are not taken.
void item_caret_enable();
enum class CaretBlink : std::uint8_t { toggle, show, hide };
void item_caret_blink(CaretBlink mode);
void item_redraw();

/// The next or previous item that is editable and enabled; `index` itself when there is none.
int item_next_editable(Widget list, int index, bool wrap);
int item_prev_editable(Widget list, int index, bool wrap);

enum class ListEdge : std::uint8_t { first, last };
/// Gives the focus to the first or last field of an enabled list. False when it has none.
bool widget_list_focus_edge(Widget list, ListEdge edge);
/// Moves the focus to the next newer or older list of the same window that has a field, wrapping round.
void item_focus_next_list();
void item_focus_prev_list(ListEdge edge);
