// toolkit/controls/dial.h: the compass dial, a round pad that edits an angle.
//
// The dial shows a needle and the angle in whole degrees, counter-clockwise from the top; Ctrl snaps a drag to
// multiples of 15, and the arrows turn it a degree at a time. There is one dial at a time, but shader panels borrow
// its painters for pads of their own.
#pragma once

#include "toolkit/widgets/widget.h"
#include "toolkit/window_ids.h"

/// The text styles of the two items colour the needle and the number. False when the pad cannot be made.
bool compass_dial(WindowId window, int dial_item, int number_item, std::function<void(int angle)> on_change);
void compass_dial_destroy();
/// Does not call back.
void compass_dial_set(int angle);
/// A disabled dial shows neither needle nor number.
void compass_dial_enable(bool on);

/// The needle's outline takes the text colour of the item's style, its centre line the background colour.
void compass_dial_needle_colours(WindowId window, int item);
void compass_dial_text_style(WindowId window, int item);

/// Where arrow steps (keyboard.h) turn a dial from `angle`: an arrow adds a degree or takes one away, Page Up and Page
/// Down ten, and Home and End go to either end of the turn, 0 and 359.
int compass_dial_stepped(int angle, int steps);
/// The direction of a round pad whose axes run from -1 to 1: 0..360 degrees, counter-clockwise from the right.
double compass_dial_angle(Widget pad);
void compass_dial_draw_value(Widget pad, int value);
/// Both angles count from the right; the base lies across the needle when it is the tip's angle less 90.
void compass_dial_draw_needle(Widget pad, int tip_angle, int base_angle);
