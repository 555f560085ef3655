/*
 * Stores the values of a widget's two axes, keeps them inside their ranges and turns them into
 * pixel positions. The setters follow one path: pin the record, store the numbers, place them,
 * draw, and only then call the action, so that a callback finds everything up to date. The pin is
 * held throughout, because the action may destroy the widget. The getters and the thumb and margin
 * calls accept widgets of any type, while the other setters ignore those without values.
 */
#include "toolkit/widgets/value.h"

#include "toolkit/widgets/draw.h"
#include "toolkit/widgets/record.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

WidgetPin pin_values(Widget widget) {
    const auto record = widget_pin(widget);
    return record && record->has_values() ? record : nullptr;
}

/// This and the next are true when they changed something. What is not a number counts as the minimum.
bool store_value(WidgetAxis& axis, double value) {
    // NaN is caught first, because std::clamp would pass it through and it would then differ from
    // itself at every call. In a range of 0 to 100, 130 is stored as 100, and storing 130 again
    // reports no change.
    value = std::isnan(value) ? axis.minimum : std::clamp(value, axis.minimum, axis.maximum);
    return std::exchange(axis.value, value) != value;
}

bool store_range(WidgetAxis& axis, double a, double b) {
    const auto [minimum, maximum] = std::minmax(a, b);
    // The difference is tested rather than the ends: it is not finite for an infinite or NaN end,
    // nor when it overflows, as from -1e308 to 1e308. pixel_position divides by it.
    if (!std::isfinite(b - a) || (axis.minimum == minimum && axis.maximum == maximum))
        return false;
    axis.minimum = minimum;
    axis.maximum = maximum;
    // Pulls the old value into the new range: 80 becomes 50 when 0 to 100 shrinks to 0 to 50. The
    // result can be dropped, since the range itself has changed.
    store_value(axis, axis.value);
    return true;
}

// With a travel that starts at 4 and is 80 long, 25 in a range of 0 to 100 lands on 4 + 0.25 * 80
// = 24. Fractions of a pixel are cut off. A range of zero width puts the value at the start
// instead of dividing by zero.
int pixel_position(const WidgetRecord& widget, const WidgetAxis& axis) {
    const AxisTravel travel = widget.travel(axis);
    const double range = axis.maximum - axis.minimum;
    const double fraction = range > 0 ? (axis.value - axis.minimum) / range : 0;
    return static_cast<int>(travel.start + fraction * travel.length);
}

// Suspended callbacks silence even Notify::always. They are tested here as well as in widget_act
// so that the result tells whether the action was really called.
bool notify_change(const WidgetRecord& widget, bool changed, Notify notify) {
    if (!widget_callbacks_on() || notify == Notify::never || (notify == Notify::changed && !changed))
        return false;
    widget_act(widget);
    return true;
}

// Draws only when a pixel position moved, yet notifies on any change: going from 50 in 0 to 100 to
// 100 in 0 to 200 calls the action without drawing.
void finish_range_change(WidgetRecord& widget, bool changed, Notify notify) {
    if (changed && widget_place_values(widget))
        widget_draw_value(widget.handle);
    notify_change(widget, changed, notify);
}

void set_range_value(WidgetRecord& widget, WidgetAxis& axis, double a, double b, double value, Notify notify) {
    // The range goes first, because the value is clamped to it: moving from 0 to 10 to a range of
    // 0 to 50 with value 40 would otherwise store 10.
    const bool range_changed = store_range(axis, a, b);
    const bool value_changed = store_value(axis, value);
    finish_range_change(widget, range_changed || value_changed, notify);
}

} // namespace

bool widget_place_values(WidgetRecord& widget) {
    const int x = pixel_position(widget, widget.x_axis);
    int y = pixel_position(widget, widget.y_axis);
    // Mirrors y within the box, so that a round pad's y runs opposite to that of the other types:
    // in a box 60 high, 15 becomes 45.
    if (widget.type == WidgetType::round_pad)
        y = widget.box.height - y;
    const bool moved = x != widget.x_axis.position || y != widget.y_axis.position;
    widget.x_axis.position = x;
    widget.y_axis.position = y;
    return moved;
}

bool widget_set_values(Widget widget, double x, double y, Redraw redraw, Notify notify) {
    const auto record = pin_values(widget);
    if (!record)
        return false;
    // Both axes are stored before the results are combined; an || between the two calls would skip
    // y whenever x had changed.
    const bool x_changed = store_value(record->x_axis, x);
    const bool y_changed = store_value(record->y_axis, y);
    const bool changed = x_changed || y_changed;
    if (changed)
        widget_place_values(*record);
    if (redraw == Redraw::always || (redraw == Redraw::changed && changed))
        widget_draw_value(widget);
    return notify_change(*record, changed, notify);
}

void widget_set_ranges(Widget widget, double x_a, double x_b, double y_a, double y_b, Notify notify) {
    const auto record = pin_values(widget);
    if (!record)
        return;
    const bool x_changed = store_range(record->x_axis, x_a, x_b);
    const bool y_changed = store_range(record->y_axis, y_a, y_b);
    finish_range_change(*record, x_changed || y_changed, notify);
}

void widget_set_range_value(Widget widget, double a, double b, double value, Notify notify) {
    if (const auto record = pin_values(widget))
        set_range_value(*record, record->x_axis, a, b, value, notify);
}

void widget_set_y_range_value(Widget widget, double a, double b, double value, Notify notify) {
    if (const auto record = pin_values(widget))
        set_range_value(*record, record->y_axis, a, b, value, notify);
}

// Moves both axes, so it need not know which one the bar shows. Each is clamped: 95 + 10 gives
// 100, and once both are at their maximum a further positive delta neither draws nor notifies.
void widget_add_value(Widget bar, double delta) {
    if (const auto record = widget_pin(bar); record && record->is_bar())
        widget_set_values(bar, record->x_axis.value + delta, record->y_axis.value + delta, Redraw::changed,
                          Notify::changed);
}

void widget_fill(Widget bar) {
    if (const auto record = widget_pin(bar); record && record->is_bar())
        widget_set_values(bar, record->x_axis.maximum, record->y_axis.maximum, Redraw::changed, Notify::changed);
}

// Tests only that the widget lives, so one without values answers with what its axis holds. In a
// range that includes -1, the result alone does not tell a dead widget from a live one.
double widget_x_value(Widget widget) {
    const auto record = widget_pin(widget);
    return record ? record->x_axis.value : -1;
}

double widget_y_value(Widget widget) {
    const auto record = widget_pin(widget);
    return record ? record->y_axis.value : -1;
}

// A dead widget has no type, so it falls through to widget_y_value and gives -1 there.
double widget_main_value(Widget widget) {
    return widget_type(widget) == WidgetType::hbar ? widget_x_value(widget) : widget_y_value(widget);
}

// Draws even when the flag already had this value.
void widget_show_thumb(Widget widget, bool on) {
    const auto record = widget_pin(widget);
    if (!record)
        return;
    record->thumb_shown = on;
    widget_place_values(*record);
    widget_draw_value(widget);
}

// Takes effect on later use only: the present value is not rounded to a step.
void widget_set_steps(Widget widget, int steps) {
    if (const auto record = pin_values(widget))
        record->steps = steps;
}

void widget_set_snap(Widget widget, bool on) {
    if (const auto record = pin_values(widget))
        record->snap = on;
}

void widget_set_margin(Widget widget, int margin) {
    const auto record = widget_pin(widget);
    if (!record)
        return;
    record->margin = margin;
    // Keeps the stored positions in line with the new margin, so that the caller's next drawing is
    // right.
    widget_place_values(*record);
}

int widget_margin(Widget widget) {
    const auto record = widget_pin(widget);
    return record ? record->margin : 0;
}
