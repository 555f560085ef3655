// toolkit/widgets/value.h: the ranges and values of bars and pads.
//
// Every bar and pad has an x and a y axis; a bar shows only one of them. Values are always kept inside their range.
// A setter notifies through the action callback, unless callbacks are suspended. Other widgets ignore these calls.
#pragma once

#include "toolkit/widgets/widget.h"

/// True when it notified.
bool widget_set_values(Widget widget, double x, double y, Redraw redraw, Notify notify);

/// The two ends of a range may come in either order.
void widget_set_ranges(Widget widget, double x_a, double x_b, double y_a, double y_b, Notify notify);
/// The range and the value of the x axis at once.
void widget_set_range_value(Widget widget, double a, double b, double value, Notify notify);
void widget_set_y_range_value(Widget widget, double a, double b, double value, Notify notify);

/// Advances a bar that serves as a gauge.
void widget_add_value(Widget bar, double delta);
/// Moves a bar to its maximum.
void widget_fill(Widget bar);

/// All three give -1 for a null widget.
double widget_x_value(Widget widget);
double widget_y_value(Widget widget);
/// The x value of a horizontal bar, else the y value.
double widget_main_value(Widget widget);

/// Shows the thumb of a bar or the marker of a pad.
void widget_show_thumb(Widget widget, bool on);
/// The number of steps that a snapping drag divides the range into.
void widget_set_steps(Widget widget, int steps);
/// A drag that starts on the bar's last two rows (columns, for a vertical one) moves in steps.
void widget_set_snap(Widget widget, bool on);
/// Pixels kept free at both ends of both axes. Does not redraw.
void widget_set_margin(Widget widget, int margin);
int widget_margin(Widget widget);
