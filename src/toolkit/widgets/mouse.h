// toolkit/widgets/mouse.h: turns the mouse into presses, drags, releases and clicks on widgets.
//
// Widgets get the mouse by polling only: the main loop and every modal loop call widget_poll_mouse and timers_run
// on each turn, then evt_wait. The widget pressed last is the hot one, and it receives the whole drag wherever the
// mouse goes. Callbacks may run nested loops that poll again. While the button is held and the mouse rests, the drag is
// repeated by the clock, so that a scroll arrow runs at the same speed on every machine.
#pragma once

#include "toolkit/widgets/widget.h"

/// Pumps events and dispatches the mouse. Never waits.
void widget_poll_mouse();

/// One step of a press or drag at the mouse position of the last poll, as the poll makes it.
void widget_press(Widget widget);
/// Presses an enabled widget that is not pressed, as the mouse would: press callback, then action.
void widget_trigger(Widget widget);
/// Presses and releases a button as a click on it would, for the keyboard: its press, action, release and click.
void widget_click_by_key(Widget widget);
/// A press without the action. Like a click, it releases a button that is down and not sticky.
void widget_set_pressed(Widget widget);
/// Shows a widget as pressed without making it the hot one, so a drag of the user's elsewhere goes on.
void widget_show_pressed(Widget widget);
/// Clears the pressed state and calls the release callback, whether or not the widget was pressed.
void widget_release(Widget widget);
/// The same, only for a pressed widget.
void widget_release_pressed(Widget widget);
/// Releases the pressed members of the widget's group.
void widget_group_release(Widget widget);
void widget_fire_double_click(Widget widget);

Widget widget_hot();
void widget_set_hot(Widget widget);
/// Whether a press is in progress, so that the next poll with the button down continues it as a drag.
void widget_set_held(bool held);
/// Until the button goes up, presses reach only the hot widget, and a list does not pass on those between its items.
void widget_keep_hot();
/// Until the button goes up, a list keeps its selected item wherever the mouse goes.
void widget_keep_selection();
/// The hook receives the widget under the mouse, or null, on every poll with the button up, the release included.
/// It stays until it is replaced; an empty callback removes it.
void widget_set_mouse_hook(WidgetCallback hook);
/// For the hook: whether this call comes with the release of a press, and not with a poll while the button stays up.
bool widget_hook_at_release();

/// Where the last poll saw the mouse, in the active window.
Point widget_mouse_position();
/// True for an enabled widget of the active window whose box holds the point.
bool widget_contains(Widget widget, int x, int y);
/// The widget that contains the point: the hot one if it does, else the newest.
Widget widget_at(int x, int y);
Widget widget_at_except(int x, int y, Widget except);
