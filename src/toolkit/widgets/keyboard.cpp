#include "toolkit/widgets/keyboard.h"

#include "toolkit/widgets/draw.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/record.h"
#include "toolkit/widgets/text/focus.h"
#include "toolkit/widgets/text/list.h"
#include "toolkit/widgets/value.h"
#include "toolkit/window/window.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace {

/// The ring lies outside the control, this far from it and this thick, so that it covers neither the control's frame
/// nor its caption; it shows over an accented button as over a plain one.
constexpr int mark_gap = 1, mark_thickness = 2;
/// An arrow moves a slider by this share of its range, Page Up and Page Down by ten times as much.
constexpr double arrow_share = 0.01;
constexpr int page_arrows = 10;
/// An arrow turns a round pad by this many degrees about its centre.
constexpr double arrow_degrees = 1;

struct {
    Widget control;
    /// Only a control that the keyboard has reached wears the ring and takes Enter, so that a click changes
    /// neither the look of a window nor what Enter does in it.
    bool by_key = false;
    Pixel mark_colour = 0x2F6FB5;
} keyboard;

/// One place that Tab stops at: a control, or one field of a list.
struct Stop {
    Widget widget;
    int field = -1;
    Rect box;

    bool same_place(const Stop& other) const { return widget == other.widget && field == other.field; }
};

bool takes_keyboard(const WidgetRecord& widget) {
    if (widget.is_push())
        return widget.on.click || widget.on.action;
    return widget.has_values() && widget.on.action;
}

int centre_y(const Rect& box) {
    return box.y + box.height / 2;
}

/// The middle of one box's height lies within the other's, either way round.
bool in_one_line(const Rect& a, const Rect& b) {
    const auto holds_middle = [](const Rect& tall, const Rect& other) {
        return centre_y(other) >= tall.y && centre_y(other) <= tall.bottom();
    };
    return holds_middle(a, b) || holds_middle(b, a);
}

bool side_by_side(const Rect& a, const Rect& b) {
    return a.right() < b.x || b.right() < a.x;
}

/// Each run of stops that the test links, one to another, after the stops have been sorted so that a run starts at
/// its first member; `visit` takes the run.
template <class Linked, class Visit>
void each_run(std::span<Stop> stops, Linked linked, Visit visit) {
    for (std::size_t start = 0; start < stops.size();) {
        std::size_t end = start + 1;
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t next = end; next < stops.size(); ++next)
                if (std::any_of(stops.begin() + start, stops.begin() + end,
                                [&](const Stop& member) { return linked(member.box, stops[next].box); })) {
                    std::rotate(stops.begin() + end, stops.begin() + next, stops.begin() + next + 1);
                    ++end;
                    grew = true;
                }
        }
        visit(stops.subspan(start, end - start));
        start = end;
    }
}

/// Line by line from the top, and each line from the left. Stops share a line where each holds the middle of
/// another's height; where a tall one holds those of stops in lines of their own, as a colour pad does beside its
/// three fields, the band is read as columns from the left, each in its own reading order.
void sort_in_reading_order(std::span<Stop> stops) {
    std::ranges::stable_sort(stops, {}, [](const Stop& stop) { return std::pair(stop.box.y, stop.box.x); });
    each_run(stops, in_one_line, [](std::span<Stop> band) {
        const bool one_line = std::ranges::all_of(band, [&](const Stop& stop) {
            return std::ranges::all_of(band, [&](const Stop& other) { return in_one_line(stop.box, other.box); });
        });
        std::ranges::stable_sort(band, {}, [](const Stop& stop) { return stop.box.x; });
        if (one_line)
            return;
        std::vector<std::span<Stop>> columns;
        each_run(
            band, [](const Rect& a, const Rect& b) { return !side_by_side(a, b); },
            [&](std::span<Stop> column) { columns.push_back(column); });
        if (columns.size() == 1) {
            // Boxes that lie over one another: by their middles.
            std::ranges::stable_sort(band, {},
                                     [](const Stop& stop) { return std::pair(centre_y(stop.box), stop.box.x); });
            return;
        }
        for (const std::span<Stop> column : columns)
            sort_in_reading_order(column);
    });
}

std::vector<Stop> stops_of(const ToolWindow* window) {
    std::vector<Stop> stops;
    if (!window)
        return stops;
    for (const auto& record : widget_ring(window)) {
        if (!record->visible || !record->enabled || record->box.empty())
            continue;
        if (record->is_list()) {
            for (int index = 0; index < record->item_count(); ++index)
                if (const WidgetItem& item = record->items[index]; item.editable && item.enabled)
                    stops.push_back({record->handle, index, record->item_box(item)});
        } else if (takes_keyboard(*record)) {
            stops.push_back({record->handle, -1, record->box});
        }
    }
    sort_in_reading_order(stops);
    return stops;
}

/// The stop that has the keyboard in the active window.
std::optional<Stop> current_stop() {
    if (item_focused() && widget_window(widget_focus()) == win_active())
        return Stop{widget_focus(), widget_focus_index(), {}};
    if (keyboard.control && widget_window(keyboard.control) == win_active())
        return Stop{keyboard.control, -1, {}};
    return std::nullopt;
}

/// Around what is drawn, the frame too: a check box's mark, without the stretch of the caption beside it that its box
/// takes in too.
Rect ring_box(const WidgetRecord& widget) {
    const WidgetImage& face = widget.images[static_cast<int>(ImageSlot::normal) - 1];
    Rect marked = widget.box;
    if (widget.type == WidgetType::button && !face.pixels.empty() && face.width < marked.width)
        marked = {marked.x, marked.y, face.width, std::min(face.height, marked.height)};
    const int out = (widget.frame ? widget_frame_depth : 0) + mark_gap + mark_thickness;
    return {marked.x - out, marked.y - out, marked.width + 2 * out, marked.height + 2 * out};
}

/// The widgets of the window but the control that the ring crosses, the oldest first, as the window draws them.
std::vector<WidgetPin> crossed_by_ring(const WidgetRecord& control) {
    const Rect ring = ring_box(control);
    std::vector<WidgetPin> crossed;
    const auto all = widget_ring(control.window);
    for (auto other = all.rbegin(); other != all.rend(); ++other)
        if ((*other)->handle != control.handle && (*other)->visible && !rect_intersection((*other)->box, ring).empty())
            crossed.push_back(*other);
    return crossed;
}

void draw_ring(const WidgetRecord& widget, Pixel colour) {
    win_set_port(widget.window);
    gfx_set_mode(GFX_COPY);
    gfx_set_colour(colour);
    const Rect ring = ring_box(widget);
    for (int line = 0; line < mark_thickness; ++line) {
        gfx_move_to(ring.x + line, ring.y + line);
        gfx_frame_rect(ring.width - 2 * line, ring.height - 2 * line);
    }
}

/// The ring lies beneath the widgets that it crosses, so that a caption beside the control keeps every letter.
void draw_ring_beneath(const WidgetRecord& widget, Pixel colour) {
    draw_ring(widget, colour);
    for (const WidgetPin& other : crossed_by_ring(widget))
        widget_draw(other->handle);
}

/// Enter presses a push button that acts when it is let go, as a list button does not, once Tab has ringed it.
bool enter_presses(const WidgetRecord& widget) {
    return widget.type == WidgetType::picture && widget.on.click;
}

void wear_accent(WidgetRecord& button, bool accented) {
    if (!button.other_look || button.accented == accented)
        return;
    std::swap(button.images, button.other_look->images);
    if (!button.items.empty())
        std::swap(button.items.front().style.colours, button.other_look->caption);
    button.accented = accented;
    if (button.visible)
        widget_draw(button.handle);
}

/// The push button that Tab has ringed wears the accent, as Enter presses it; otherwise the window's default does.
void place_accent(const ToolWindow* window) {
    const auto control = widget_pin(keyboard.control);
    const bool ringed = keyboard.by_key && control && control->window == window && enter_presses(*control);
    for (const auto& record : widget_ring(window))
        wear_accent(*record, ringed ? record == control : record->window_default);
}

void set_control(Widget widget, bool by_key) {
    const Widget old = std::exchange(keyboard.control, widget);
    const bool was_marked = std::exchange(keyboard.by_key, by_key && widget);
    if (old == widget && was_marked == keyboard.by_key)
        return;
    const auto record = widget_pin(old);
    if (record && was_marked && record->visible && widget_erase_on())
        draw_ring_beneath(*record, widget_erase_colour());
    if (record)
        place_accent(record->window);
    if (const auto now = widget_pin(widget); now && (!record || now->window != record->window))
        place_accent(now->window);
    if (keyboard.by_key)
        widget_draw(widget);
}

void give_control(Widget widget, bool by_key) {
    if (widget)
        item_give_focus({}, -1);
    set_control(widget, by_key);
}

void go_to(const Stop& stop) {
    if (stop.field < 0)
        return give_control(stop.widget, true);
    set_control({}, false);
    {
        const WidgetSuspension quietly(WidgetSwitch::callbacks);
        widget_list_pick(stop.widget, stop.field);
    }
    item_select_all();
}

bool tab(bool forwards) {
    const std::vector<Stop> stops = stops_of(win_active());
    if (stops.empty())
        return false;
    const int count = static_cast<int>(stops.size());
    const std::optional<Stop> current = current_stop();
    const auto found = current
                           ? std::ranges::find_if(stops, [&](const Stop& stop) { return stop.same_place(*current); })
                           : stops.end();
    int next = forwards ? 0 : count - 1;
    if (found != stops.end())
        next = (static_cast<int>(found - stops.begin()) + (forwards ? 1 : count - 1)) % count;
    go_to(stops[next]);
    return true;
}

/// Space clicks any push button, check box or list button. Enter clicks a ringed push button; otherwise it is the
/// window's, whose default it is.
bool act(const WidgetRecord& widget, EvtCode code) {
    if (!widget.is_push() || (code == EVT_ENTER && !(enter_presses(widget) && keyboard.by_key)))
        return false;
    widget_click_by_key(widget.handle);
    return true;
}

int arrow_steps(EvtCode code) {
    switch (code) {
    case EVT_UP:
    case EVT_RIGHT: return 1;
    case EVT_DOWN:
    case EVT_LEFT: return -1;
    case EVT_PAGE_UP: return page_arrows;
    case EVT_PAGE_DOWN: return -page_arrows;
    case EVT_END: return WIDGET_STEPS_TO_END;
    case EVT_HOME: return -WIDGET_STEPS_TO_END;
    default: return 0;
    }
}

double stepped(const WidgetAxis& axis, int steps) {
    return std::clamp(axis.value + steps * arrow_share * (axis.maximum - axis.minimum), axis.minimum, axis.maximum);
}

/// -1 to 1 across the range.
double unit(const WidgetAxis& axis) {
    const double range = axis.maximum - axis.minimum;
    return range > 0 ? 2 * (axis.value - axis.minimum) / range - 1 : 0;
}

double from_unit(const WidgetAxis& axis, double value) {
    return axis.minimum + (std::clamp(value, -1.0, 1.0) + 1) / 2 * (axis.maximum - axis.minimum);
}

/// Turns the point about the centre, clockwise on the screen for a positive count, or moves it out or in.
void step_round_pad(const WidgetRecord& pad, int steps, bool turn) {
    const double x = unit(pad.x_axis), y = unit(pad.y_axis);
    double radius = std::hypot(x, y), angle = std::atan2(y, x);
    if (turn)
        angle += steps * arrow_degrees * std::numbers::pi / 180;
    else
        radius = std::clamp(radius + steps * 2 * arrow_share, 0.0, 1.0);
    widget_set_values(pad.handle, from_unit(pad.x_axis, radius * std::cos(angle)),
                      from_unit(pad.y_axis, radius * std::sin(angle)), Redraw::changed, Notify::changed);
}

/// Up and Down move a cross pad's y and a round pad's distance from its centre; every other key the main value.
bool move_value(const WidgetRecord& widget, EvtCode code) {
    const int steps = arrow_steps(code);
    if (steps == 0)
        return false;
    const bool up_or_down = code == EVT_UP || code == EVT_DOWN;
    if (widget.on.step)
        widget.on.step(widget.handle, steps);
    else if (widget.type == WidgetType::round_pad)
        step_round_pad(widget, steps, !up_or_down);
    else if (widget.type == WidgetType::cross_pad && !up_or_down)
        widget_set_values(widget.handle, stepped(widget.x_axis, steps), widget.y_axis.value, Redraw::changed,
                          Notify::changed);
    else
        widget_step_value(widget.handle, steps);
    return true;
}

} // namespace

Widget widget_key_control() {
    return keyboard.control ? keyboard.control : Widget();
}

bool widget_navigation_key(EvtCode code) {
    if (code == EVT_TAB || code == EVT_BACK_TAB)
        return tab(code == EVT_TAB);
    const auto control = widget_pin(keyboard.control);
    if (!control || item_takes_keys() || !control->enabled || !control->visible || control->window != win_active())
        return false;
    if (code == ' ' || code == EVT_ENTER)
        return act(*control, code);
    return control->has_values() && move_value(*control, code);
}

void widget_key_follow_press(Widget widget) {
    const auto record = widget_pin(widget);
    if (record && !record->is_list() && takes_keyboard(*record))
        give_control(widget, false);
    else
        set_control({}, false);
}

void widget_step_value(Widget widget, int steps) {
    const auto record = widget_pin(widget);
    if (!record || !record->has_values())
        return;
    if (record->type == WidgetType::round_pad)
        return step_round_pad(*record, steps, true);
    const bool across = record->type == WidgetType::hbar;
    widget_set_values(widget, across ? stepped(record->x_axis, steps) : record->x_axis.value,
                      across ? record->y_axis.value : stepped(record->y_axis, steps), Redraw::changed, Notify::changed);
}

void widget_set_key_mark_colour(Pixel colour) {
    keyboard.mark_colour = colour;
}

void widget_keep_second_look(Widget button, bool accented) {
    const auto record = widget_pin(button);
    if (!record || !record->is_push())
        return;
    record->other_look =
        WidgetLook{record->images, record->items.empty() ? ItemColours() : record->items.front().style.colours};
    record->accented = !accented;
}

void widget_set_default_button(Widget button, bool is_default) {
    if (const auto record = widget_pin(button)) {
        record->window_default = is_default;
        place_accent(record->window);
    }
}

bool widget_accented(Widget button) {
    const auto record = widget_pin(button);
    return record && record->accented;
}

void widget_erase_key_mark(const WidgetRecord& widget) {
    if (widget.handle == keyboard.control && keyboard.by_key && widget.visible)
        draw_ring_beneath(widget, widget_erase_colour());
}

void widget_draw_key_mark(const WidgetRecord& widget) {
    if (widget.handle == keyboard.control && keyboard.by_key && widget.visible)
        draw_ring_beneath(widget, keyboard.mark_colour);
}
