#include "toolkit/widgets/mouse.h"

#include "foundation/math/numeric.h"
#include "foundation/scoped_value.h"
#include "system/machine.h"
#include "toolkit/widgets/draw.h"
#include "toolkit/widgets/keyboard.h"
#include "toolkit/widgets/record.h"
#include "toolkit/widgets/text/focus.h"
#include "toolkit/widgets/text/list.h"
#include "toolkit/window/events.h"
#include "toolkit/window/window.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int double_click_ms = 500;
constexpr int double_click_reach = 2;
constexpr int snap_strip = 2;

/// A resting press repeats after a pause, so that one click on a scroll arrow is one step. A list repeats every
/// frame instead, because its owner times the auto-scroll from those calls.
constexpr int first_repeat_ms = 300;
constexpr int repeat_ms = 50;

struct Mouse {
    Point position;
    Widget hot;
    Widget serving;             ///< the widget whose callbacks the poll is running
    bool was_down = false;      ///< at the end of the last pass
    bool held = false;          ///< from a press until its release has been dealt with
    bool press_started = false; ///< during the pass in which the press began
    bool capture = false;
    bool text_drag = false;
    bool snapping = false;
    std::int64_t next_repeat_ms = 0;
    Callback<Widget> hook;
    bool hook_at_release = false;
    Point last_release{-1, -1};
    std::int64_t last_click_ms = 0;
    int clicks = 0; ///< In a row, each near the last and soon after it.
};

Mouse mouse;

bool store_dragged(WidgetAxis& axis, double fraction) {
    const double value =
        std::clamp(axis.minimum + fraction * (axis.maximum - axis.minimum), axis.minimum, axis.maximum);
    return std::exchange(axis.value, value) != value;
}

/// True when the value changed.
bool track_axis(WidgetRecord& widget, WidgetAxis& axis) {
    const bool horizontal = &axis == &widget.x_axis;
    const Rect& box = widget.box;
    const AxisTravel travel = widget.travel(axis);
    if (travel.length <= 0)
        return false;
    if (mouse.press_started)
        mouse.snapping = widget.snap && (horizontal ? mouse.position.y > box.bottom() - snap_strip
                                                    : mouse.position.x > box.right() - snap_strip);

    const int along = horizontal ? mouse.position.x - box.x : box.bottom() - mouse.position.y;
    const int offset = std::clamp(along - travel.start, 0, travel.length);
    if (!mouse.snapping || widget.steps <= 0) {
        axis.position = travel.start + offset;
        return store_dragged(axis, double(offset) / travel.length);
    }
    const double step = double(travel.length) / widget.steps;
    const double steps_taken = std::floor(offset / step + 0.5);
    axis.position = travel.start + static_cast<int>(step * steps_taken);
    return store_dragged(axis, steps_taken / widget.steps);
}

bool track_round_pad(WidgetRecord& pad) {
    const int radius = pad.box.width / 2;
    const double usable = radius - pad.x_axis.thumb - pad.margin;
    if (usable <= 0)
        return false;
    Point offset = mouse.position - pad.box.origin() - Point{radius, radius};
    const double distance_squared = double(offset.x) * offset.x + double(offset.y) * offset.y;
    if (distance_squared > usable * usable) {
        // Just outside the circle, so that the rim's values are reached in spite of the truncation.
        const double scale = usable * 1.005 * util_inv_sqrt(distance_squared);
        offset = {static_cast<int>(offset.x * scale), static_cast<int>(offset.y * scale)};
    }
    const bool x_changed = store_dragged(pad.x_axis, (offset.x / usable + 1) / 2);
    const bool y_changed = store_dragged(pad.y_axis, (offset.y / usable + 1) / 2);
    if (!x_changed && !y_changed)
        return false;
    pad.x_axis.position = radius + offset.x;
    pad.y_axis.position = pad.box.height - radius - offset.y;
    return true;
}

void drag_in_field(Widget list, int index) {
    if (list != widget_focus() || index != widget_focus_index())
        return;
    const int position = item_position_at(mouse.position.x);
    if (mouse.press_started && !evt_key_shift()) {
        item_set_selection(0, 0, false);
        item_caret_move_to(position, false);
    } else {
        item_set_selection(position, item_caret_pos(), true);
    }
    mouse.text_drag = true;
}

/// False when the press fell between the items and is free to go to a widget underneath.
bool press_list(WidgetRecord& list) {
    const int index = mouse.text_drag ? list.selected : widget_list_hit(list, mouse.position, true);
    if (index >= 0) {
        widget_list_pick(list.handle, index);
        drag_in_field(list.handle, index);
        if (list.handle == widget_focus() && list.handle != mouse.hot && mouse.held)
            widget_set_pressed(list.handle);
        return true;
    }
    if (mouse.capture && !mouse.text_drag)
        widget_list_unhighlight(list);
    return mouse.capture || mouse.text_drag;
}

/// Moves what the mouse drags. True when an action is due.
bool track(WidgetRecord& widget) {
    switch (widget.type) {
    case WidgetType::button:
        // The next pass sees the button up, so no drag and no release follow, and the widget stays down.
        evt_mouse_clear();
        mouse.held = false;
        return true;
    case WidgetType::picture: return true;
    case WidgetType::vbar: return track_axis(widget, widget.y_axis);
    case WidgetType::hbar: return track_axis(widget, widget.x_axis);
    case WidgetType::cross_pad:
        track_axis(widget, widget.x_axis);
        track_axis(widget, widget.y_axis);
        return true;
    case WidgetType::round_pad: return track_round_pad(widget);
    case WidgetType::list:
    case WidgetType::label: break;
    }
    return false;
}

/// False when the press is to be passed on.
bool press_step(Widget widget) {
    if (widget && widget != mouse.hot) {
        const auto previous = widget_pin(mouse.hot);
        if (previous && !previous->is_push() && previous->type != WidgetType::label)
            widget_release(mouse.hot);
        widget_set_pressed(widget);
    }
    const auto record = widget_pin(widget);
    if (!record)
        return true;
    if (record->is_list())
        return press_list(*record);
    if (!track(*record))
        return true;
    if (record->is_bar() && record->thumb_shown)
        widget_draw(widget);
    else
        widget_draw_value(widget);
    widget_act(*record);
    return true;
}

void button_down() {
    const Point before = std::exchange(mouse.position, evt_mouse_local());
    const auto [x, y] = mouse.position;
    const std::int64_t now = sys::clock_ms();
    const bool starting = !std::exchange(mouse.held, true);
    mouse.press_started = starting;
    const bool resting = mouse.position == before && now < mouse.next_repeat_ms;
    // An action that polls in a loop of its own, as a dialog does, is not entered again by the same press.
    if (!starting && (resting || mouse.hot == mouse.serving))
        return;

    Widget target = mouse.hot;
    if (starting && !(mouse.capture && widget_contains(mouse.hot, x, y)))
        target = mouse.capture ? Widget() : widget_at(x, y);
    if (starting && !target)
        mouse.hot = {};
    const int pause_ms = starting ? first_repeat_ms : repeat_ms;
    mouse.next_repeat_ms = now + (widget_type(target) == WidgetType::list ? EVT_FRAME_MS : pause_ms);
    const ScopedValue serving(mouse.serving, target);
    if (starting && target && target != mouse.hot)
        widget_key_follow_press(target);
    if (widget_is_enabled(target))
        widget_press(target);
}

/// A second click is a double click; a third selects the whole of a field that a second has selected a word of.
void check_double_click(Widget widget) {
    const auto record = widget_pin(widget);
    if (!record || !(record->on.double_click || record->is_list()))
        return;
    const std::int64_t now = sys::clock_ms();
    const Point moved = mouse.position - std::exchange(mouse.last_release, mouse.position);
    const bool again = std::abs(moved.x) <= double_click_reach && std::abs(moved.y) <= double_click_reach &&
                       now - mouse.last_click_ms < double_click_ms;
    mouse.clicks = again ? mouse.clicks + 1 : 1;
    mouse.last_click_ms = now;
    const bool in_field = widget == widget_focus() && record->selected == widget_focus_index();
    if (mouse.clicks == 2) {
        if (in_field)
            item_select_word(item_character_at(mouse.position.x));
        widget_fire_double_click(widget);
    } else if (mouse.clicks == 3) {
        mouse.clicks = 0;
        mouse.last_click_ms = 0;
        if (in_field)
            item_select_all();
    }
}

void button_up() {
    mouse.capture = mouse.text_drag = false;
    // Cleared before any callback: one that polls in a loop of its own must not see this release again.
    const bool was_held = std::exchange(mouse.held, false);
    if (!mouse.hook && !was_held) {
        mouse.hot = {};
        return;
    }
    mouse.position = evt_mouse_local();
    const auto pressed = widget_pin(mouse.hot);
    const Widget under = widget_at(mouse.position.x, mouse.position.y);
    {
        const ScopedValue at_release(mouse.hook_at_release, was_held);
        mouse.hook(under);
    }
    if (!was_held || !pressed)
        return;
    if (pressed->press_redraw)
        widget_release(pressed->handle);
    if (under == pressed->handle)
        pressed->on.click(under);
    check_double_click(under);
}

void serve_wheel(const WheelTurn& turn) {
    const ToolWindow* active = win_active();
    // A dialog, and a list that has popped up, keep the wheel to themselves.
    if (mouse.held || !widget_callbacks_on() ||
        (active && turn.window != active && (active->modal || active->type == WIN_TYPE_BORDERED)))
        return;
    for (const auto& record : widget_ring(turn.window)) {
        if (record->enabled && record->visible && record->on.wheel && box_is_hit(record->box, turn.position)) {
            record->on.wheel(record->handle, turn.position, turn.notches);
            return;
        }
    }
    // Without a wheel of its own, a slider or pad under the pointer moves as its arrow keys move it.
    for (const auto& record : widget_ring(turn.window)) {
        if (record->enabled && record->visible && record->has_values() && record->on.action &&
            box_is_hit(record->box, turn.position)) {
            widget_step_value(record->handle, turn.notches * WIDGET_WHEEL_STEPS);
            return;
        }
    }
}

} // namespace

void widget_poll_mouse() {
    // Every change of the button is followed at once by another pass.
    for (bool changed = true; changed;) {
        const bool down = evt_mouse_down();
        if (down)
            button_down();
        else
            button_up();
        changed = std::exchange(mouse.was_down, down) != down;
    }
    if (const std::optional<WheelTurn> turn = evt_wheel_take())
        serve_wheel(*turn);
}

// A press is passed on only once, or two overlapping lists would hand it back and forth for ever.
void widget_press(Widget widget) {
    if (!press_step(widget))
        press_step(widget_at_except(mouse.position.x, mouse.position.y, widget));
}

void widget_trigger(Widget widget) {
    if (widget_is_enabled(widget) && !widget_is_pressed(widget))
        widget_press(widget);
}

void widget_click_by_key(Widget widget) {
    const auto record = widget_pin(widget);
    if (!record || !record->enabled || !record->is_push())
        return;
    // A new press, even of the widget that the mouse pressed last.
    mouse.hot = {};
    press_step(widget);
    if (record->type != WidgetType::picture)
        return;
    record->pressed = false;
    mouse.hot = {};
    if (record->press_redraw)
        widget_draw(widget);
    record->on.release(widget);
    record->on.click(widget);
}

void widget_set_pressed(Widget widget) {
    const auto record = widget_pin(widget);
    if (!record)
        return;
    if (record->type == WidgetType::button && record->pressed) {
        if (record->sticky)
            mouse.hot = widget;
        else
            widget_release(widget);
        return;
    }
    record->pressed = true;
    widget_group_release(widget);
    mouse.hot = widget;
    if (record->press_redraw)
        widget_draw(widget);
    record->on.press(widget);
}

void widget_show_pressed(Widget widget) {
    const ScopedValue hot(mouse.hot, mouse.hot);
    if (!widget_is_pressed(widget))
        widget_set_pressed(widget);
}

void widget_release(Widget widget) {
    const auto record = widget_pin(widget);
    if (!record)
        return;
    record->pressed = false;
    if (mouse.hot == widget)
        mouse.hot = {};
    if (record->press_redraw)
        widget_draw(widget);
    record->on.release(widget_contains(widget, mouse.position.x, mouse.position.y) ? widget : Widget());
}

void widget_release_pressed(Widget widget) {
    const auto record = widget_pin(widget);
    if (!record || !record->pressed)
        return;
    widget_release(widget);
    // The release callback may have pressed it again.
    record->pressed = false;
}

void widget_group_release(Widget widget) {
    const auto record = widget_pin(widget);
    if (!record)
        return;
    const std::vector<Widget> group = record->group;
    for (const Widget handle : group) {
        const auto member = widget_pin(handle);
        if (!member || !member->pressed)
            continue;
        if (member->is_push())
            widget_release(handle);
        else if (member->is_list())
            widget_list_unhighlight(*member);
    }
}

void widget_fire_double_click(Widget widget) {
    if (const auto record = widget_pin(widget); record && widget_callbacks_on())
        record->on.double_click(widget);
}

Widget widget_hot() {
    return mouse.hot ? mouse.hot : Widget();
}

void widget_set_hot(Widget widget) {
    mouse.hot = widget;
}

void widget_set_held(bool held) {
    mouse.held = held;
    mouse.next_repeat_ms = 0;
}

void widget_keep_hot() {
    mouse.capture = true;
}

void widget_keep_selection() {
    mouse.text_drag = true;
}

void widget_set_mouse_hook(WidgetCallback hook) {
    mouse.hook = std::move(hook);
}

bool widget_hook_at_release() {
    return mouse.hook_at_release;
}

Point widget_mouse_position() {
    return mouse.position;
}

bool widget_contains(Widget widget, int x, int y) {
    const auto record = widget_pin(widget);
    return record && record->enabled && record->window == win_active() && box_is_hit(record->box, {x, y});
}

Widget widget_at(int x, int y) {
    return widget_contains(mouse.hot, x, y) ? mouse.hot : widget_at_except(x, y, {});
}

Widget widget_at_except(int x, int y, Widget except) {
    for (const auto& record : widget_ring(win_active()))
        if (record->handle != except && widget_contains(record->handle, x, y))
            return record->handle;
    return {};
}
