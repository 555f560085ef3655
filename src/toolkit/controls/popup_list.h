// toolkit/controls/popup_list.h: the list that pops up under its button, and the scrolling of lists during a drag.
//
// The popup opens under the button that was pressed, or at the mouse when no button opened it: the user either drags
// onto an entry and lets go, or lets go at once and then clicks an entry, or picks one with the arrow keys and Enter;
// Esc or a click elsewhere chooses nothing, and that click does nothing else. It runs its own loop over the mouse and
// the timers, so it is called from a press or action callback and returns with the answer.
#pragma once

#include "toolkit/interface/simage.h"
#include "toolkit/widgets/widget.h"
#include "toolkit/window_ids.h"

#include <string>

/// The index of the entry chosen, or -1. The item gives the text style. `images` may be empty or hold nulls; an entry
/// named "", "NULL" or "NIL" cannot be chosen; entry `current` carries a mark.
int list_picker(WindowId window, int item, std::span<const std::string> names, std::span<const SimageRef> images,
                int current);

/// To be called when a drag over a list starts.
void list_autoscroll_reset();
/// To be called on every poll of the drag: scrolls list and bar by a row while the mouse rests near an edge.
void list_autoscroll_step(Widget list, Widget bar, int mouse_y, int page, int count);
