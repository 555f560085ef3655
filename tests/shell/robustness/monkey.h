// shell/robustness/monkey.h: a user who does anything at any time.
//
// Every choice comes from one seeded generator and time is virtual, so a seed replays its run exactly. Each event is
// printed before it is sent: the last lines of a run that crashed are the way to the crash.
#pragma once

#include "support/shell/app.h"

#include <random>

class Monkey : public App {
public:
    /// With the shader library, drawings to import and pictures to view and convert.
    explicit Monkey(unsigned seed);

    /// One click, drag, key, command or drop. The program may be left in the middle of its work.
    void act();
    /// Lets go of everything and backs out of whatever is open or running. False when the program stays busy.
    [[nodiscard]] bool calm_down();

    /// While false, a file dialog gets `next_answer`.
    bool answers_dialogs = true;
    std::optional<std::string> next_answer;

    int events_during_prepass = 0, events_during_render = 0;
    std::map<int, int> events_with_window; ///< By its number: shows where the monkey has been.

private:
    std::optional<std::string> choose_file(const platform::FileRequest& request) override;
    std::optional<std::string> choose_printer() override;

    int below(int bound) { return static_cast<int>(random_() % static_cast<unsigned>(bound)); }
    bool one_in(int times) { return below(times) == 0; }
    template <class Range>
    auto any_of(const Range& range) {
        return std::data(range)[below(static_cast<int>(std::size(range)))];
    }

    const ToolWindow* any_window();
    Point any_point(const Rect& box);
    Spot any_spot();
    std::string any_file(std::string_view patterns);

    void back_out();
    void click_somewhere();
    void double_click_somewhere();
    void drag_somewhere();
    void drag_a_shader();
    void press_or_release();
    void handle_a_frame();
    void press_a_key();
    void hold_a_key();
    void type_a_text();
    void hold_modifiers();
    void give_a_command();
    void press_a_shortcut();
    void drop_a_file();
    void wait_a_while();

    std::mt19937 random_;
    std::optional<EvtCode> key_held_;
    bool button_held_ = false;
    int events_in_this_render_ = 0;
};
