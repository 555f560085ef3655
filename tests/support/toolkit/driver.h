// support/toolkit/driver.h: plays the user to a program that runs its real event loop, off screen.
//
//     Driver driver;                                   // or Driver driver(app_main);
//     driver.call([] { ask_for_a_name(); });           // returns with the dialog's modal loop waiting
//     driver.type("Hall\n");
//     EXPECT_EQ(name, "Hall");
//
// Test and program take turns. Each input runs the program until it has served the input and waits again, in whatever
// nested loop that may be; in between, the test may read and call anything that does not loop. Time is virtual: it
// passes in `advance`, and by a few microseconds for each look at the clock, so that busy loops see it move too.
#pragma once

#include "platform/testing.h"
#include "support/toolkit/fiber.h"
#include "toolkit/command_numbers.h"
#include "toolkit/window/window.h"
#include "toolkit/window_ids.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A point of the work area, however a test prefers to name it.
struct Spot {
    Point point;

    explicit Spot(Point in_work_area) : point(in_work_area) {}
    /// In a window's client area.
    Spot(const ToolWindow* window, int x, int y);
    Spot(const ToolWindow* window, Point at) : Spot(window, at.x, at.y) {}
    /// The middle of an item of an open interface window, or a place given as fractions of its width and height.
    Spot(WindowId window, int item, double across = 0.5, double down = 0.5);
};

/// The middle of a shown row of the popup list that is open, counted from its top; 5 pixels into it.
Spot popup_row(int row);

class Driver : private platform::Script {
public:
    /// Starts the toolkit and its idle loop, without any resource.
    Driver();
    /// Starts a program that calls `win_init` itself, and settles. `prepare` may first line up answers.
    explicit Driver(std::function<void()> program, const std::function<void(Driver&)>& prepare = {});
    /// Unwinds a program that is still running by an exception that only `catch (...)` would see, then `win_exit`.
    ~Driver() override;

    // Letting the program run. An exception that escapes the program is thrown on from these.

    /// Until every input is served and the program waits. A program that never waits fails the test.
    void settle();
    /// Lets time pass, then settles.
    void advance(int milliseconds);
    /// Lets time pass until the condition holds, which is tried at every pump step: so it can catch the program in the
    /// middle of its work. False when the time ran out.
    bool run_until(const std::function<bool()>& condition, int limit_ms = 60'000);
    /// Runs a function inside the program when that next waits, so it may enter a modal loop; then settles.
    void call(std::function<void()> function);
    /// From now on, settling gives up quietly after this many pump steps: for input during long work. With 0, input
    /// is only queued. Without a number, settles fully again.
    void settle_within(std::optional<int> steps) { step_limit_ = steps; }
    bool ended() const { return program_.ended(); }

    // Input. Each of these settles.

    /// As from a menu: nothing happens while the command is greyed.
    void command(Command command);
    /// By the label that the bar shows, such as "&Open...\tCtrl+O".
    void choose_menu(std::string_view label);
    void about();
    void close_main_window();

    /// Held for all later input.
    void hold(platform::Modifiers modifiers);

    void move(Spot spot);
    void press(Spot spot);
    void release(Spot spot);
    void release() { release(Spot(pointer_)); }
    /// Never counts as the second half of a double click: time passes first if it would.
    void click(Spot spot);
    void click(WindowId window, int item) { click(Spot(window, item)); }
    void double_click(Spot spot);
    void triple_click(Spot spot);
    /// Turns the wheel over a spot, away from the user for a positive count.
    void wheel(Spot spot, int notches);
    /// Presses, moves in a few strides that take a frame each, and releases.
    void drag(Spot from, Spot to);
    void drop(Spot spot, const std::string& path);

    /// Clicks OK in the message or question that is up: Enter may answer Cancel where something would be lost.
    void click_ok();
    void click_close_box(const ToolWindow* window);
    void click_zoom_box(const ToolWindow* window);
    /// Drags the window by its title bar until its client area starts here.
    void move_window(const ToolWindow* window, Point to);

    /// "\n" is Enter, "\t" Tab, "\b" Backspace and "\x1b" Esc.
    void type(std::string_view text);
    /// Taps a key: a character, or one of the keys that repeat.
    void key(EvtCode code);
    void key_down(EvtCode code);
    void key_up(EvtCode code);
    /// Ctrl and a letter.
    void shortcut(char letter);
    /// F1 for 1, and so on, with what is held.
    void function_key(int number);
    /// Moves the pointer off the work area, to the menu bar.
    void leave_work_area();
    /// Opens the menu with this title, such as "&File", and closes it again.
    void glance_at_menu(std::string_view title);

    // The desktop's dialogs. One that has no answer lined up is cancelled.

    void answer_file_dialog(std::optional<std::string> path) { file_answers_.push_back(std::move(path)); }
    void answer_print_dialog(std::string pdf_file) { printer_answer_ = std::move(pdf_file); }

    struct Page {
        platform::Surface picture;
        Rect place;
        Size size;
    };

    // What has come out. Tests may clear these.

    std::vector<platform::Sound> beeps;
    std::vector<std::string> message_boxes; ///< Their texts.
    std::vector<platform::FileRequest> file_dialogs;
    std::vector<Page> pages;

    std::int64_t now_ms() const { return now_us_ / 1000; }
    /// How often the program has pumped. Compare two readings to see whether a loop spins.
    std::int64_t steps() const { return steps_; }
    /// Fails the test for a point outside the window. Whole pictures come from `win_surface`.
    Pixel pixel(const ToolWindow* window, int x, int y) const;

    /// Write PNG files: of the main window with all that is in it, and of one client area.
    void screenshot(const std::string& path);
    void screenshot(const ToolWindow* window, const std::string& path);

private:
    std::int64_t clock_ms() override;
    void polled() override;
    void wait(int milliseconds) override;
    void beep(platform::Sound sound) override { beeps.push_back(sound); }
    void message_box(std::string_view, std::string_view text) override { message_boxes.emplace_back(text); }
    std::optional<std::string> choose_file(const platform::FileRequest& request) override;
    std::optional<std::string> choose_printer() override;
    void printed(const platform::Surface& picture, const Rect& place, Size page) override;

    void run(std::int64_t milliseconds, std::function<bool()> condition);
    void hand_back();
    bool run_pending_call();
    void mouse(platform::EventKind kind, Point point);
    void post(platform::EventKind kind, int code = 0);

    Fiber program_;
    std::int64_t now_us_ = 3'600'000'000;
    std::int64_t steps_ = 0;
    std::optional<int> step_limit_;
    bool unwinding_ = false;

    // The turn that the program is having.
    std::int64_t until_us_ = 0;
    std::int64_t turn_began_ = 0; ///< In steps, as is the next.
    std::int64_t last_wait_ = 0;
    std::function<bool()> condition_;
    std::deque<std::function<void()>> calls_;

    Point pointer_;
    platform::Modifiers modifiers_;
    std::int64_t last_release_ms_ = 0;
    Point last_release_;

    std::deque<std::optional<std::string>> file_answers_;
    std::optional<std::string> printer_answer_;
};

/// What `Driver()` runs after starting the toolkit: serves events, widgets and timers for ever.
[[noreturn]] void toolkit_idle_loop();
