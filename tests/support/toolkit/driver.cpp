/*
 * Runs a program on a fiber and feeds it scripted input, on a clock that only the code here moves.
 * An input method queues its event and calls `settle`, which goes through `run` to resume the
 * fiber. The program then pumps until `polled` or `wait` finds that the turn is over and calls
 * `hand_back`, which yields to the test. `run` sets the deadline, condition and step counts of the
 * turn beforehand, and both callbacks judge by these.
 */
#include "support/toolkit/driver.h"

#include "platform/text.h"
#include "platform/window_stack.h"
#include "toolkit/menu/menus.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/timers.h"
#include "toolkit/window/events.h"
#include "toolkit/window/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace {

using platform::EventKind;

constexpr std::int64_t us_per_ms = 1000;
constexpr std::int64_t us_per_clock_reading = 5;
constexpr std::int64_t most_steps_without_waiting = 5'000'000;
constexpr int double_click_ms = 500;
constexpr int double_click_reach = 2;
constexpr int drag_strides = 4;

struct Unwind {};

/// In the order of `platform::Key`.
constexpr std::array<EvtCode, platform::key_count> repeating_keys{EVT_DOWN,   EVT_UP,       EVT_LEFT,      EVT_RIGHT,
                                                                  EVT_INSERT, EVT_DELETE,   EVT_PAGE_DOWN, EVT_PAGE_UP,
                                                                  EVT_END,    EVT_BACK_TAB, EVT_HOME};

// The index in the table is the value of the key: EVT_LEFT stands at 2 and gives the
// `platform::Key` of value 2. Other codes throw.
platform::Key repeating_key(EvtCode code) {
    const auto found = std::ranges::find(repeating_keys, code);
    if (found == repeating_keys.end())
        throw std::invalid_argument("key " + std::to_string(code) + " cannot be held");
    return static_cast<platform::Key>(found - repeating_keys.begin());
}

const platform::Window& frame_of(const ToolWindow* window) {
    if (!win_is_open(window))
        throw std::invalid_argument("the window is not open");
    return *platform::find_window(window->handle);
}

Spot middle_of_box(const Rect& box) {
    if (box.empty())
        throw std::invalid_argument("the window has no such box");
    return Spot(box.centre());
}

void run_toolkit() {
    if (const auto failure = win_init())
        throw std::runtime_error(*failure);
    widget_init();
    toolkit_idle_loop();
}

} // namespace

void toolkit_idle_loop() {
    for (;;) {
        evt_step();
        widget_poll_mouse();
        timers_run();
        evt_wait();
    }
}

Spot::Spot(const ToolWindow* window, int x, int y) : point(frame_of(window).client.origin() + Point{x, y}) {}

Driver::Driver() : Driver(run_toolkit) {}

Driver::Driver(std::function<void()> program, const std::function<void(Driver&)>& prepare)
    : program_(std::move(program)) {
    platform::set_script(this);
    try {
        if (prepare)
            prepare(*this);
        settle();
    } catch (...) {
        // No destructor runs for an object whose constructor throws, so the last steps of
        // `~Driver` must be done here too.
        win_exit();
        platform::set_script(nullptr);
        throw;
    }
}

Driver::~Driver() {
    // The resumed program comes back inside `hand_back`, which sees the flag and throws. A program
    // that has ended is not entered again, as `resume` then returns at once.
    unwinding_ = true;
    try {
        program_.resume();
    } catch (const Unwind&) {
    } catch (...) {
        ADD_FAILURE() << "the program threw while it was being unwound";
    }
    win_exit();
    platform::set_script(nullptr);
}

std::int64_t Driver::clock_ms() {
    // At 5 microseconds a look, 200 looks make a millisecond, so a loop that only watches the
    // clock for 20 ms ends after about 4000.
    now_us_ += us_per_clock_reading;
    return now_ms();
}

void Driver::hand_back() {
    program_.yield();
    if (unwinding_)
        throw Unwind();
}

bool Driver::run_pending_call() {
    if (calls_.empty())
        return false;
    // Taken off the queue before it runs: the function may enter a modal loop, whose own `wait`
    // comes here again and must not find the same call in front.
    const std::function<void()> function = std::move(calls_.front());
    calls_.pop_front();
    function();
    return true;
}

// Can end the turn in the middle of the program's work. With a condition, that happens when it
// holds or the time is up. Without one it takes a step limit: after `settle_within(3)` the fourth
// step hands back, provided the time of the turn has passed too.
void Driver::polled() {
    ++steps_;
    if (!program_.running() || unwinding_) // Destructors may pump on the way out.
        return;
    if (steps_ - last_wait_ > most_steps_without_waiting) {
        ADD_FAILURE() << "the program pumps without ever waiting";
        hand_back();
    } else if (condition_ ? condition_() || now_us_ >= until_us_
                          : step_limit_ && steps_ - turn_began_ > *step_limit_ && now_us_ >= until_us_) {
        hand_back();
    }
}

// A queued call comes first. Then a condition that holds ends the turn, while pending events or
// time left let the program go on: returning without a yield sends its loop round again.
void Driver::wait(int milliseconds) {
    const std::int64_t wake_us = now_us_ + milliseconds * us_per_ms;
    last_wait_ = steps_;
    // Time still passes here, so that a destructor waiting for a moment reaches it. The turn is
    // not handed back, as `hand_back` would throw out of that destructor.
    if (!program_.running() || unwinding_) {
        now_us_ = wake_us;
        return;
    }
    if (run_pending_call())
        return;
    const bool reached = condition_ && condition_();
    if (!reached && platform::events_pending()) {
        now_us_ = wake_us; // The pump is holding them back for a key's sake.
    } else if (!reached && now_us_ < until_us_) {
        // Stops at the end of the turn: with 5 ms left, a wait of 20 ms moves the clock by 5.
        now_us_ = std::min(wake_us, until_us_);
    } else {
        hand_back();
        // `call` queues its function while the program is suspended in the line above, so it runs
        // as soon as the program is resumed.
        run_pending_call();
    }
}

void Driver::run(std::int64_t milliseconds, std::function<bool()> condition) {
    until_us_ = now_us_ + milliseconds * us_per_ms;
    turn_began_ = last_wait_ = steps_;
    condition_ = std::move(condition);
    program_.resume();
}

void Driver::settle() {
    // An empty limit compares unequal to 0, so only an explicit 0 skips the run.
    if (step_limit_ != 0)
        run(0, nullptr);
}

void Driver::advance(int milliseconds) {
    run(milliseconds, nullptr);
}

bool Driver::run_until(const std::function<bool()>& condition, int limit_ms) {
    if (!condition())
        run(limit_ms, condition);
    return condition();
}

void Driver::call(std::function<void()> function) {
    calls_.push_back(std::move(function));
    settle();
}

void Driver::post(EventKind kind, int code) {
    platform::inject_event({.kind = kind, .code = code, .modifiers = modifiers_});
    settle();
}

void Driver::command(Command command) {
    post(EventKind::command, static_cast<int>(command));
}

void Driver::choose_menu(std::string_view label) {
    menu_bar_present();
    EXPECT_TRUE(platform::inject_menu_choice(label)) << "no menu offers " << label;
    settle();
}

void Driver::about() {
    post(EventKind::about);
}

void Driver::close_main_window() {
    platform::inject_close();
    settle();
}

void Driver::hold(platform::Modifiers modifiers) {
    modifiers_ = modifiers;
    // The program learns of the new modifiers by an event, so the pointer moves to where it
    // already is.
    mouse(EventKind::mouse_move, pointer_);
}

void Driver::mouse(EventKind kind, Point point) {
    pointer_ = point;
    platform::inject_mouse(kind, point, modifiers_);
    settle();
}

void Driver::move(Spot spot) {
    mouse(EventKind::mouse_move, spot.point);
}

void Driver::press(Spot spot) {
    const Point apart = spot.point - last_release_;
    // A release at 1000 ms and a press at 1200 give 1000 + 500 + 1 - 1200 = 301: the clock jumps
    // to 1501, just past the double-click time. Only a press within 2 pixels of that release,
    // across and down, needs this.
    const std::int64_t too_soon_by = last_release_ms_ + double_click_ms + 1 - now_ms();
    if (std::max(std::abs(apart.x), std::abs(apart.y)) <= double_click_reach && too_soon_by > 0)
        now_us_ += too_soon_by * us_per_ms;
    move(spot);
    mouse(EventKind::mouse_down, spot.point);
}

void Driver::release(Spot spot) {
    if (spot.point != pointer_)
        move(spot);
    mouse(EventKind::mouse_up, spot.point);
    last_release_ = spot.point;
    last_release_ms_ = now_ms();
}

void Driver::click(Spot spot) {
    press(spot);
    release(spot);
}

void Driver::double_click(Spot spot) {
    click(spot);
    // Goes straight to `mouse`, as `press` would first let the double-click time pass.
    mouse(EventKind::mouse_down, spot.point);
    release(spot);
}

void Driver::triple_click(Spot spot) {
    double_click(spot);
    mouse(EventKind::mouse_down, spot.point);
    release(spot);
}

void Driver::wheel(Spot spot, int notches) {
    pointer_ = spot.point;
    platform::inject_wheel(spot.point, notches, modifiers_);
    settle();
}

void Driver::drag(Spot from, Spot to) {
    press(from);
    const Point way = to.point - from.point;
    for (int stride = 1; stride <= drag_strides; ++stride) {
        // Multiplied before dividing, so the last stride lands exactly on `to`: a way of 10 gives
        // 2, 5, 7 and 10.
        move(Spot(from.point + Point{way.x * stride / drag_strides, way.y * stride / drag_strides}));
        now_us_ += EVT_FRAME_MS * us_per_ms;
        settle();
    }
    release(to);
}

void Driver::drop(Spot spot, const std::string& path) {
    platform::inject_drop(spot.point, path);
    settle();
}

void Driver::click_ok() {
    constexpr int item_ok = 25;
    click(WindowId::message_dialog, item_ok);
}

void Driver::click_close_box(const ToolWindow* window) {
    click(middle_of_box(platform::close_box_rect(frame_of(window))));
}

void Driver::click_zoom_box(const ToolWindow* window) {
    click(middle_of_box(platform::zoom_box_rect(frame_of(window))));
}

void Driver::move_window(const ToolWindow* window, Point to) {
    // Measured from the corner of the client area, so the negative y lies in the title bar above
    // it. The target gets the same offset, which cancels out.
    const Point hold{4, -platform::title_bar_height / 2};
    drag(Spot(window, hold), Spot(to + hold));
}

void Driver::type(std::string_view text) {
    while (const std::size_t length = platform::character_length(text)) {
        platform::inject_character(text.front() == '\n' ? "\r" : text.substr(0, length), modifiers_);
        settle();
        text.remove_prefix(length);
    }
}

void Driver::key(EvtCode code) {
    if (code <= 0xFF)
        return type(std::string(1, static_cast<char>(code)));
    platform::inject_key(repeating_key(code), true, modifiers_);
    key_up(code);
}

void Driver::key_down(EvtCode code) {
    now_us_ += EVT_REPEAT_MS * us_per_ms; // No finger is quicker, and the key then acts before this returns.
    platform::inject_key(repeating_key(code), true, modifiers_);
    settle();
}

void Driver::key_up(EvtCode code) {
    platform::inject_key(repeating_key(code), false, modifiers_);
    settle();
}

void Driver::shortcut(char letter) {
    const platform::Modifiers before = modifiers_;
    hold({.ctrl = true});
    type(std::string(1, letter));
    hold(before);
}

void Driver::function_key(int number) {
    platform::inject_function_key(number, modifiers_);
    settle();
}

void Driver::leave_work_area() {
    platform::inject_pointer_leaving();
    settle();
}

void Driver::glance_at_menu(std::string_view title) {
    EXPECT_TRUE(platform::inject_menu_opening(title)) << title;
    settle();
}

std::optional<std::string> Driver::choose_file(const platform::FileRequest& request) {
    file_dialogs.push_back(request);
    if (file_answers_.empty())
        return std::nullopt;
    // An empty optional in the queue also cancels, so a test can cancel one dialog and answer the
    // next.
    std::optional<std::string> answer = std::move(file_answers_.front());
    file_answers_.pop_front();
    return answer;
}

std::optional<std::string> Driver::choose_printer() {
    return std::exchange(printer_answer_, std::nullopt);
}

void Driver::printed(const platform::Surface& picture, const Rect& place, Size page) {
    pages.push_back({picture, place, page});
}

Pixel Driver::pixel(const ToolWindow* window, int x, int y) const {
    const platform::Surface& surface = frame_of(window).surface;
    if (!surface.bounds().contains({x, y}))
        throw std::out_of_range("the point is outside the window");
    return surface.at(x, y);
}

void Driver::screenshot(const std::string& path) {
    menu_bar_present();
    EXPECT_TRUE(platform::save_png(platform::desktop_picture(), path)) << path;
}

void Driver::screenshot(const ToolWindow* window, const std::string& path) {
    EXPECT_TRUE(platform::save_png(frame_of(window).surface, path)) << path;
}
