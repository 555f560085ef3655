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
#include <utility>
#include <vector>

namespace {

/// Two rings of the accent and, inside them, one of white, which shows on an accented button too.
constexpr int mark_thickness = 3;
constexpr Pixel mark_inner_colour = 0xFFFFFF;
/// An arrow moves a slider by this share of its range, Page Up and Page Down by ten times as much.
constexpr double arrow_share = 0.01;
constexpr int page_arrows = 10;
/// Home and End go to the ends of the range from anywhere in it.
constexpr int arrows_across = 100;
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

/// Row by row from the top: a stop joins the row of the first one whose height holds its middle.
void sort_in_reading_order(std::vector<Stop>& stops) {
    std::ranges::stable_sort(stops, {}, [](const Stop& stop) { return centre_y(stop.box); });
    for (auto row = stops.begin(); row != stops.end();) {
        const int bottom = row->box.bottom();
        const auto end = std::find_if(row, stops.end(), [&](const Stop& stop) { return centre_y(stop.box) > bottom; });
        std::stable_sort(row, end, [](const Stop& a, const Stop& b) { return a.box.x < b.box.x; });
        row = end;
    }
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

void draw_ring(const WidgetRecord& widget, Pixel colour, Pixel inner) {
    win_set_port(widget.window);
    gfx_set_mode(GFX_COPY);
    for (int ring = 0; ring < mark_thickness; ++ring) {
        gfx_set_colour(ring + 1 < mark_thickness ? colour : inner);
        gfx_move_to(widget.box.x + ring, widget.box.y + ring);
        gfx_frame_rect(widget.box.width - 2 * ring, widget.box.height - 2 * ring);
    }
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
    if (record && was_marked && record->visible && widget_erase_on()) {
        // A face that does not fill its box would leave the ring standing, and the widgets that the ring crossed,
        // a check box's caption among them, are drawn again over the background, the oldest first.
        draw_ring(*record, widget_erase_colour(), widget_erase_colour());
        const auto ring = widget_ring(record->window);
        for (auto other = ring.rbegin(); other != ring.rend(); ++other)
            if (!rect_intersection((*other)->box, record->box).empty())
                widget_draw((*other)->handle);
    }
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
    case EVT_END: return arrows_across;
    case EVT_HOME: return -arrows_across;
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
    if (widget.type == WidgetType::round_pad)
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

void widget_draw_key_mark(const WidgetRecord& widget) {
    if (widget.handle == keyboard.control && keyboard.by_key && widget.visible)
        draw_ring(widget, keyboard.mark_colour, mark_inner_colour);
}
