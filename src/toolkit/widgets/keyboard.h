// toolkit/widgets/keyboard.h: the keyboard among the controls of a window.
//
// Tab and Shift+Tab go round the controls of the active window in reading order, row by row from the top and each
// row from the left: its fields, push buttons, check boxes, list buttons, sliders and pads, but not its captions.
// A field takes the keys as typing does (editing.h). Any other control that Tab has reached wears a ring of the
// accent colour; Space acts on it as a click would, Enter too on a push button, and the arrows, Page Up, Page Down,
// Home and End move a slider or a pad. A press of the mouse gives the keyboard to the control that it falls on,
// without the ring, and Enter then stays the window's.
//
// One push button of a dialog may be its default, which Enter presses and which wears the accent. When Tab rings
// another push button, Enter presses that one, and the accent goes to it; when the ring leaves the push buttons, both
// go back to the default. A button trades its pictures and caption colours for the second look that it was given.
//
// The keys reach this module before the window's own callback, so that every palette and dialog has them alike;
// whatever it does not use goes on to the window as before.
#pragma once

#include "foundation/colour.h"
#include "toolkit/widgets/widget.h"
#include "toolkit/window/keys.h"

/// The control that has the keyboard while no field has it; null for none.
Widget widget_key_control();
/// True when the key was used; otherwise the active window's callback receives it.
bool widget_navigation_key(EvtCode code);
/// A press of the mouse on a widget of the active window, before the widget acts on it.
void widget_key_follow_press(Widget widget);
/// Home and End count as this many arrow steps down and up: enough to reach either end of any range.
inline constexpr int WIDGET_STEPS_TO_END = 100;
/// One notch of the wheel moves a slider this many of its arrow steps.
inline constexpr int WIDGET_WHEEL_STEPS = 1;
/// Moves a slider or pad as that many presses of an arrow key would; up and to the right for positive counts.
void widget_step_value(Widget widget, int steps);

void widget_set_key_mark_colour(Pixel colour);

/// The pictures and caption colours that the push button wears now become its second look, to be traded with the ones
/// it is dressed in next; `accented` tells whether they are the accented look.
void widget_keep_second_look(Widget button, bool accented);
/// Makes the button its window's default, or not. Only a button that has a second look can trade it for the accent.
void widget_set_default_button(Widget button, bool is_default);
/// True when the button wears the accent.
bool widget_accented(Widget button);
