#include "toolkit/window/events.h"

#include "foundation/scoped_value.h"
#include "platform/events.h"
#include "system/machine.h"
#include "toolkit/hooks.h"
#include "toolkit/menu/menus.h"
#include "toolkit/widgets/keyboard.h"
#include "toolkit/widgets/timers.h"
#include "toolkit/window/cursors.h"
#include "toolkit/window/internal.h"
#include "toolkit/window/tips.h"

#include <algorithm>
#include <bitset>
#include <initializer_list>

namespace {

using platform::Event;
using platform::EventKind;
using platform::Key;
using KeySet = std::bitset<platform::key_count>;

constexpr int grow_corner_size = 16;

// The mouse is polled, and both halves of a quick click may be queued before any loop looks. So after the button has
// changed, later events wait: until the change has been reported and its place read, or nobody seems to be polling.
constexpr int steps_to_see_button = 16;
constexpr int steps_to_read_place = 6;

struct Pump {
    Point mouse;
    std::optional<Point> mouse_fine; ///< At the display's own pixels, when the desktop gave them.
    bool button = false;
    int steps_to_hold = 0;

    platform::Modifiers modifiers;
    KeySet held;
    KeySet tapped; ///< Gone down since the last batch. Later events wait, so keys and characters keep their order.
    std::int64_t next_tap_ms = 0;
    std::int64_t next_repeat_ms = 0;

    /// Keeps keys from repeating into a callback that pumps. A flag and not a depth: the first event served by a
    /// nested loop clears it, and that loop then has the keyboard.
    bool guard = false;
    bool in_idle = false;
    bool served = false; ///< Since the last wait.

    /// Notches that no poll has taken yet, over the window that they were turned over.
    platform::WindowHandle wheel_window{};
    Point wheel_position;
    int wheel_notches = 0;
} pump;

std::size_t bit_of(Key key) {
    return static_cast<std::size_t>(key);
}

struct KeyCode {
    Key key;
    EvtCode code;
};

void send_first_of(const KeySet& keys, std::initializer_list<KeyCode> group) {
    const auto first = std::ranges::find_if(group, [&](KeyCode entry) { return keys[bit_of(entry.key)]; });
    if (first != group.end())
        evt_send_active(first->code);
}

void send_held_keys() {
    const bool tap = pump.tapped.any();
    if (!tap && (pump.guard || pump.held.none()))
        return;
    const std::int64_t now = sys::clock_ms();
    if (now < (tap ? pump.next_tap_ms : pump.next_repeat_ms))
        return;
    // A finger rests on a key for about one period, so the first repeat takes two.
    pump.next_tap_ms = now + EVT_REPEAT_MS;
    pump.next_repeat_ms = pump.next_tap_ms + (tap ? EVT_REPEAT_MS : 0);
    pump.served = true;

    const KeySet keys = pump.held | std::exchange(pump.tapped, {});
    const FlagScope guard(pump.guard, true, false);
    send_first_of(keys, {{Key::down, EVT_DOWN}, {Key::up, EVT_UP}});
    send_first_of(keys, {{Key::left, EVT_LEFT}, {Key::right, EVT_RIGHT}});
    send_first_of(keys, {{Key::insert, EVT_INSERT},
                         {Key::del, EVT_DELETE},
                         {Key::page_down, EVT_PAGE_DOWN},
                         {Key::page_up, EVT_PAGE_UP},
                         {Key::home, EVT_HOME},
                         {Key::end, EVT_END},
                         {Key::back_tab, EVT_BACK_TAB}});
}

/// A choice may have been queued before its command was greyed.
void run_if_enabled(Command command) {
    if (command != Command::none && command_is_enabled(command))
        toolkit_hooks().on_command(command);
}

void type_character(const Event& event) {
    tips_put_away();
    evt_send_active(event.code);
    constexpr int letter_of_control = 'A' - evt_ctrl('A');
    if (event.modifiers.ctrl)
        run_if_enabled(
            menu_shortcut({.character = static_cast<char>(event.code + (event.code <= ' ' ? letter_of_control : 0)),
                           .ctrl = true,
                           .shift = event.modifiers.shift}));
}

void press_function_key(const Event& event) {
    tips_put_away();
    run_if_enabled(
        menu_shortcut({.function = event.code, .ctrl = event.modifiers.ctrl, .shift = event.modifiers.shift}));
}

/// The boxes of a window that lies under a modal one are out of reach, as the rest of it is. Beeps when so.
bool behind_modal(const ToolWindow* window) {
    const ToolWindow* active = win_active();
    if (!active || !active->modal || window == active)
        return false;
    win_beep();
    return true;
}

/// False when a modal window keeps the activation.
bool bring_forward(ToolWindow* window) {
    // Windows without a caption may open over a dialog, but a click on one that lies under it must not strand it.
    if (window && window != win_active() && win_active() && win_active()->modal) {
        win_beep();
        return false;
    }
    win_activate(window);
    if (window != win_active())
        return false;
    win_to_front(window);
    return true;
}

bool in_grow_corner(const ToolWindow& window, Point point) {
    return window.grow && point.x >= window.client.right() - grow_corner_size &&
           point.y >= window.client.bottom() - grow_corner_size;
}

void follow_mouse(const Event& event) {
    pump.mouse = event.position;
    pump.mouse_fine = event.fine_position;
}

void set_button(const Event& event, bool down) {
    follow_mouse(event);
    pump.button = down;
    pump.steps_to_hold = steps_to_see_button;
}

void press(ToolWindow* window, const Event& event) {
    set_button(event, true);
    if (!window)
        return;
    // A list that has popped up closes on a press elsewhere, which is spent on closing it, as on the desktop.
    const ToolWindow* active = win_active();
    const bool closes_popup = active && active->type == WIN_TYPE_BORDERED && window != active;
    if (!bring_forward(window) || closes_popup) {
        evt_mouse_clear();
    } else if (in_grow_corner(*window, event.position)) {
        win_call(window, &ToolWindow::deactivate);
        pump.button = true;
        win_call(window, &ToolWindow::grow);
    }
}

void win_main_wnd_proc(const Event& event) {
    switch (event.kind) {
    case EventKind::mouse_move: follow_mouse(event); break;
    case EventKind::mouse_down: press(nullptr, event); break;
    case EventKind::mouse_up: set_button(event, false); break;
    case EventKind::key_down:
        tips_put_away();
        pump.held[bit_of(event.key)] = pump.tapped[bit_of(event.key)] = true;
        break;
    case EventKind::key_up: pump.held[bit_of(event.key)] = false; break;
    case EventKind::character: type_character(event); break;
    case EventKind::function_key: press_function_key(event); break;
    case EventKind::pointer_left: tips_pointer_left(); break;
    case EventKind::menu_opened: tips_put_away(); break;
    case EventKind::command: run_if_enabled(static_cast<Command>(event.code)); break;
    case EventKind::about: toolkit_hooks().on_command(Command::about); break;
    case EventKind::quit: toolkit_hooks().on_command(Command::quit); break;
    default: break;
    }
}

void turn_wheel(const Event& event) {
    if (event.window != pump.wheel_window)
        pump.wheel_notches = 0;
    pump.wheel_window = event.window;
    pump.wheel_position = event.position;
    pump.wheel_notches += event.code;
}

void win_tool_wnd_proc(ToolWindow* window, const Event& event) {
    switch (event.kind) {
    case EventKind::wheel: turn_wheel(event); break;
    case EventKind::mouse_down: press(window, event); break;
    case EventKind::title_press:
        // Putting a window aside must not take Esc away from a running render.
        if (!win_with_role(WindowRole::render_job))
            bring_forward(window);
        break;
    case EventKind::window_moved:
        win_moved(*window, event.position);
        win_call(window, &ToolWindow::move, event.position.x, event.position.y);
        break;
    case EventKind::window_close:
        if (!behind_modal(window))
            win_call(window, &ToolWindow::close);
        break;
    case EventKind::window_zoom:
        if (!behind_modal(window))
            win_call(window, &ToolWindow::zoom);
        break;
    case EventKind::file_dropped:
        win_beep();
        if (!win_active() || !win_active()->modal)
            toolkit_hooks().on_file_dropped(event.path);
        break;
    default: break;
    }
}

void serve(const Event& event) {
    const FlagScope guard(pump.guard, true, false);
    pump.served = true;
    // A menu choice or the close box says nothing about the keyboard.
    if (event.kind != EventKind::command && event.kind != EventKind::about && event.kind != EventKind::quit &&
        event.kind != EventKind::menu_opened)
        pump.modifiers = event.modifiers;
    if (event.window == platform::WindowHandle::none)
        win_main_wnd_proc(event);
    else if (ToolWindow* window = win_of_handle(event.window))
        win_tool_wnd_proc(window, event);
}

void paint(ToolWindow* window) {
    const FlagScope guard(pump.guard, true, false);
    window->needs_paint = false;
    pump.served = true;
    win_call(window, &ToolWindow::paint);
}

void serve_next() {
    if (ToolWindow* window = win_next_unpainted())
        paint(window);
    else if (pump.steps_to_hold > 0)
        --pump.steps_to_hold;
    else if (pump.tapped.none() && platform::events_pending())
        serve(*platform::take_event());
}

void run_idle_callback() {
    if (pump.in_idle || !win_active() || !win_active()->idle)
        return;
    const FlagScope guard(pump.guard, true, false);
    const ScopedValue idle(pump.in_idle, true);
    win_call(win_active(), &ToolWindow::idle);
}

} // namespace

void evt_step() {
    const ScopedValue windows_draw_as_usual(gfx_main_mode(), false);
    menu_bar_present();
    platform::poll_events();
    send_held_keys();
    serve_next();
    tips_follow_pointer(pump.mouse, pump.button);
    run_idle_callback();
}

void evt_wait(int milliseconds) {
    const bool can_serve = platform::events_pending() && pump.tapped.none();
    if (std::exchange(pump.served, false) || can_serve || pump.steps_to_hold > 0 || win_next_unpainted())
        return;
    // Never less than a frame for a timer's sake: it stays overdue in a loop that does not run the timers.
    const bool something_held = pump.button || pump.held.any() || pump.tapped.any();
    const int limit = something_held ? EVT_FRAME_MS : std::max(EVT_FRAME_MS, timers_sleep_ms(milliseconds));
    menu_bar_present();
    platform::wait_for_events(std::clamp(milliseconds, 1, limit));
}

void evt_delay(int milliseconds) {
    const std::int64_t end = sys::clock_ms() + milliseconds;
    for (std::int64_t left = milliseconds; left > 0; left = end - sys::clock_ms()) {
        evt_wait(static_cast<int>(std::min<std::int64_t>(left, EVT_IDLE_MS)));
        evt_step();
    }
}

bool Pace::due() {
    const std::int64_t now = sys::clock_ms();
    if (now < next_ms_)
        return false;
    // Counting from when it was due keeps the rate exact in a loop that wakes a little late.
    next_ms_ = (now - next_ms_ < period_ms_ ? next_ms_ : now) + period_ms_;
    return true;
}

void Pace::restart() {
    next_ms_ = sys::clock_ms() + period_ms_;
}

void evt_send_active(EvtCode code) {
    if (!widget_navigation_key(code))
        win_call(win_active(), &ToolWindow::event, code);
}

bool evt_mouse_down() {
    evt_step();
    if (!pump.in_idle)
        pump.steps_to_hold = std::min(pump.steps_to_hold, steps_to_read_place);
    return pump.button;
}

Point evt_mouse_local() {
    evt_step();
    return evt_mouse_in(win_active());
}

Point evt_mouse_in(const ToolWindow* window) {
    const Point coarse = win_point_in(window, pump.mouse);
    if (!win_is_open(window) || window->scale == 1 || !pump.mouse_fine)
        return coarse;
    // Only where the finer place lies in the same point, as it does when the window is at the display's scale.
    const Point within = *pump.mouse_fine - Point{pump.mouse.x * window->scale, pump.mouse.y * window->scale};
    const bool inside = within.x >= 0 && within.y >= 0 && within.x < window->scale && within.y < window->scale;
    return inside ? coarse + within : coarse;
}

Point evt_mouse_main() {
    evt_step();
    return pump.mouse;
}

std::optional<WheelTurn> evt_wheel_take() {
    const int notches = std::exchange(pump.wheel_notches, 0);
    ToolWindow* window = win_of_handle(pump.wheel_window);
    if (notches == 0 || !window)
        return std::nullopt;
    return WheelTurn{window, pump.wheel_position - platform::window_client(window->handle).origin(), notches};
}

Point evt_mouse_last() {
    return pump.mouse;
}

void evt_mouse_clear() {
    pump.button = false;
}

bool evt_key_ctrl() {
    return pump.modifiers.ctrl;
}

bool evt_key_shift() {
    return pump.modifiers.shift;
}

bool evt_key_alt() {
    return pump.modifiers.alt;
}

void evt_reset() {
    pump = {};
}
