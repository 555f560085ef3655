/*
 * Plays a user at random against the running program. `act` first reports and counts what the last
 * event left behind, gives the program a random number of steps, and then draws one habit from a
 * weighted table. The habits get their targets from `any_window`, `any_spot` and `any_file`, and
 * file dialogs that open on the way are answered by `choose_file`. A button or key may stay down
 * from one event to the next, so the gestures look at `button_held_` and `key_held_` before they
 * act. `calm_down` undoes all this and brings the program back to rest.
 */
#include "monkey.h"

#include "foundation/files/path.h"
#include "foundation/message_ids.h"
#include "foundation/messages.h"
#include "foundation/text/format.h"
#include "foundation/text/strings.h"
#include "platform/window_stack.h"
#include "render/flags.h"
#include "scene/geometry/databases.h"
#include "shell/app/flags.h"
#include "shell/rendering/job.h"
#include "support/cadimport/drawings.h"
#include "toolkit/dialogs/dialogs.h"
#include "toolkit/interface/windows.h"
#include "toolkit/menu/menus.h"
#include "toolkit/widgets/record.h"
#include "workbench/view/preview_window.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace {

/// The pump steps that the program gets after an input: few enough to catch it at work, or enough to finish.
constexpr std::array patiences{0, 1, 2, 5, 20, 60, 300, 300};
// Past this many events in a row during one render, `act` backs out with every second event, so
// that a run is not spent on a single picture.
constexpr int longest_render_in_events = 15;

// Enter stands here twice and so comes up in two of six draws.
constexpr std::array editing_keys{EVT_ENTER, EVT_ENTER, EVT_ESCAPE, EVT_TAB, EVT_BACKSPACE, EvtCode{' '}};
constexpr std::array repeating_keys{EVT_DOWN,   EVT_UP,        EVT_LEFT,    EVT_RIGHT, EVT_DELETE,
                                    EVT_INSERT, EVT_PAGE_DOWN, EVT_PAGE_UP, EVT_END,   EVT_BACK_TAB};
// Besides plain numbers and words, there are values at or beyond the range of common number types,
// text that is no number, format directives, a quote, path characters and letters outside ASCII.
constexpr std::array texts{"0",
                           "1",
                           "-1",
                           "2",
                           "7",
                           "45",
                           "90",
                           "180",
                           "0.5",
                           "1e-30",
                           "1e38",
                           "-1e308",
                           "nan",
                           "99999999999",
                           ".",
                           "-",
                           "Hall",
                           "a b",
                           "\"",
                           "%s%n",
                           "#",
                           "../up",
                           "\\",
                           "é€",
                           "show",
                           "pixel",
                           "shaders",
                           "list",
                           "a name that is a good deal longer than any field"};

template <class... Args>
void tell(std::string_view format, const Args&... args) {
    // Flushing each line gets it out before the event is sent. A crash would lose whatever is
    // still in the buffer, and with it the event that caused it.
    std::puts(text_format(format, args...).c_str());
    std::fflush(stdout);
}

AppSetup playground() {
    AppSetup setup{.preview{96, 72}, .with_library = true};
    // Good files are mixed with ones that must fail: bad.dxf is no drawing, lost.opt names a
    // database that is not provided, and empty.tga has no contents.
    setup.files = {{"cad/cube.dxf", dxf_drawing(dxf_cube())},
                   {"cad/bad.dxf", "not a drawing\n"},
                   {"cad/wall.gs1", "title\n1 0 0 5\n0 0 0 0\n1 0 0 0\n1 1 0 0\n1 1 0 1\n1 0 1 1\n"},
                   {"cad/wall.syn", "0 0 0 0 1 25\n0 0 0 1 0 0\n100 0 0 1 0 0\n100 100 0 1 0 0\n0 100 100 1 0 0\n"},
                   {"jobs/hall.db", room::database()},
                   {"jobs/hall.opt", "-dbfile \"hall.db\"\n-resolution 32 24\n"
                                     "-mpov \"View\" 0 200 -750  0 100 0  0 1 0  0 0 0  1 0 0  0 55 0\n"},
                   {"jobs/lost.opt", "-dbfile \"lost.db\"\n"},
                   {"collection/gold.ash", read_file(source_path("shaders/brass.ash"))}};
    setup.before_start = [] {
        write_file("pictures/empty.tga", "");
        for (const char* name : {"pictures/a.tga", "pictures/b.bmp", "pictures/c.tga"})
            EXPECT_TRUE(picture_save(name, Picture(40, 30, 0x336699)));
    };
    return setup;
}

bool at_rest() {
    // No single flag tells that the program is idle. A render, a pre-pass, a held main loop, an
    // open dialog and a modal window each count as busy, and so does a state in which the preview
    // cannot be recomputed.
    const auto is_modal = [](const ToolWindow* window) { return window->modal; };
    return !render_flags().job_running && !render_flags().prepass_running && !app_flags().main_loop_hold &&
           !dialog_is_open() && std::ranges::none_of(win_all(), is_modal) &&
           command_is_enabled(Command::recompute_preview);
}

} // namespace

Monkey::Monkey(unsigned seed) : App(playground()), random_(seed) {}

void Monkey::act() {
    // The weights must add up to 100, the bound of the draw in `act`. With a smaller sum, some
    // draws would do nothing; with a larger one, the last habits would lose their share.
    static constexpr struct {
        int weight;
        void (Monkey::*perform)();
    } habits[] = {{39, &Monkey::click_somewhere}, {5, &Monkey::double_click_somewhere},
                  {12, &Monkey::drag_somewhere},  {2, &Monkey::press_or_release},
                  {2, &Monkey::handle_a_frame},   {8, &Monkey::press_a_key},
                  {2, &Monkey::hold_a_key},       {7, &Monkey::type_a_text},
                  {3, &Monkey::hold_modifiers},   {8, &Monkey::give_a_command},
                  {5, &Monkey::drag_a_shader},    {2, &Monkey::press_a_shortcut},
                  {1, &Monkey::drop_a_file},      {4, &Monkey::wait_a_while}}; // In hundredths.

    // Errors are expected from random input, so they are only printed. The exchange empties the
    // list, and each error is told once.
    for (const ErrorReport& error : std::exchange(errors, {}))
        tell("  error: %s", error.text);
    for (const WindowId window : itf_open_windows())
        ++events_with_window[static_cast<int>(window)];
    events_during_prepass += render_flags().prepass_running;
    events_during_render += render_flags().job_running;
    // Counts events in a row with a job running and falls back to 0 as soon as one finds none.
    events_in_this_render_ = render_flags().job_running ? events_in_this_render_ + 1 : 0;
    settle_within(any_of(patiences));
    if (events_in_this_render_ > longest_render_in_events && one_in(2))
        return back_out();
    // Much of the program needs a scene, so an empty one does not last: each event has a chance of
    // one in twenty to ask for a file.
    if (db_count() == 0 && one_in(20)) {
        tell("open");
        return command(Command::open);
    }
    // Each weight is taken off the draw until it falls below zero. A draw of 41 becomes 2 after
    // the clicks and -3 after the double clicks, so it double-clicks; draws 0 to 38 click.
    int lot = below(100);
    for (const auto& habit : habits)
        if ((lot -= habit.weight) < 0)
            return (this->*habit.perform)();
}

bool Monkey::calm_down() {
    tell("calm down");
    settle_within(patiences.back());
    // Modifiers, key and button are let go first, since a held one would alter the Escapes and
    // clicks of `back_out`.
    hold({});
    if (key_held_)
        key_up(*std::exchange(key_held_, std::nullopt));
    if (std::exchange(button_held_, false))
        release();
    // Backing out of one thing may uncover another, so this goes on until all is at rest and no
    // event is waiting. The limit of 100 tries turns a program that never calms down into a false
    // result and not an endless loop.
    for (int tries = 0; tries < 100 && !ended(); ++tries) {
        advance(100);
        if (at_rest() && !platform::events_pending()) {
            // What the random events provoked is dropped here, so that the caller can take later
            // errors for its own.
            errors.clear();
            settle_within(std::nullopt);
            command(Command::cancel_edit);
            return true;
        }
        back_out();
    }
    return false;
}

void Monkey::back_out() {
    tell("back out");
    // A modal window that is active gets the Escape at once. Otherwise the job window may be
    // closed by its box, or a click in the corner of some window makes it active before the key is
    // sent.
    if (!win_active() || !win_active()->modal) {
        if (job_window() && one_in(2)) {
            win_to_front(job_window()); // A user would drag aside what hides it.
            return click_close_box(job_window());
        }
        // Keys go to the active window, which need not be the one that waits for them.
        if (const ToolWindow* window = any_window())
            click(Spot(window, 1, 1));
    }
    key(EVT_ESCAPE);
}

std::optional<std::string> Monkey::choose_file(const platform::FileRequest& request) {
    // With answers switched off, the prepared name serves a single dialog. The exchange empties
    // it, so a second dialog gets no file and not the same one again.
    if (!answers_dialogs)
        return std::exchange(next_answer, std::nullopt);
    if (one_in(8))
        return std::nullopt;
    // With any other library, the browser and the panels would be out of reach for the rest of the run.
    if (request.title == msg_text(Msg::title_shaders_folder) && !one_in(10))
        return path("app/shaders/brass.ash");
    constexpr std::array new_names{"scenes/new.db", "scenes/room.db", "jobs/a b", "scenes/x.opt", "cad/100%s.db"};
    // The test for an empty list comes first because it protects `filters[0]`. One request in
    // eight ignores the patterns, so that files of the wrong kind get opened too.
    const std::string answer = request.choice == platform::FileChoice::save
                                   ? path(any_of(new_names))
                                   : any_file(request.filters.empty() || one_in(8) ? "" : request.filters[0].patterns);
    tell("  \"%s\": %s", request.title, answer);
    return answer;
}

std::optional<std::string> Monkey::choose_printer() {
    // Dropping the pages of earlier print jobs keeps them from piling up over a long run.
    pages.clear();
    return one_in(4) ? std::optional(path("printed.pdf")) : std::nullopt;
}

/// One that suits the patterns, if there is any. The program's own folder is not on offer.
std::string Monkey::any_file(std::string_view patterns) {
    // The fixed first entry keeps `all` from being empty even if the folders are. `any_of` must
    // not get an empty range, since it would divide by zero.
    std::vector<std::string> all{path("scenes/room.opt")}, suitable;
    const auto upper = [](std::string text) {
        std::ranges::transform(text, text.begin(), char_upper);
        return text;
    };
    for (const char* folder : {"scenes", "jobs", "cad", "pictures", "collection"})
        for (const std::string& name : list_files(path(folder))) {
            all.push_back(path_join(path(folder), name));
            const std::size_t dot = name.rfind('.');
            // The extension with its dot is searched in the patterns, both in upper case: "a.TGA"
            // suits "*.tga;*.bmp". Names without a dot are never suitable, and empty patterns suit
            // nothing, which leaves the choice among all files.
            if (dot != name.npos && upper(std::string(patterns)).find(upper(name.substr(dot))) != name.npos)
                suitable.push_back(all.back());
        }
    return any_of(suitable.empty() ? all : suitable);
}

const ToolWindow* Monkey::any_window() {
    const std::vector<ToolWindow*> windows = win_all();
    // An active modal window is chosen at once seven times in eight, any other active one once in
    // three. Failing that, every window has the same chance, the active one included. The result
    // is null when none is open.
    if (win_is_open(win_active()) && (win_active()->modal ? !one_in(8) : one_in(3)))
        return win_active();
    return windows.empty() ? nullptr : any_of(windows);
}

Point Monkey::any_point(const Rect& box) {
    // `below` needs a bound of at least 1, so an empty box yields its own corner. The far edges
    // are excluded: {-40, -40, 81, 81} gives offsets from -40 to 40.
    return {box.x + below(std::max(box.width, 1)), box.y + below(std::max(box.height, 1))};
}

/// Mostly on a control that is alive.
Spot Monkey::any_spot() {
    const ToolWindow* window = any_window();
    // Without a window, or once in thirty, the point is anywhere in the main window or up to 20
    // beyond its edges.
    if (!window || one_in(30))
        return Spot(any_point({-20, -20, win_main_right() + 40, win_main_bottom() + 40}));
    std::vector<Rect> controls;
    for (const WidgetPin& widget : widget_ring(window))
        if (widget->visible && widget->enabled)
            controls.insert(controls.end(), widget->is_list() && widget->item_count() > 3 ? 4 : 1, widget->box);
    return {window, any_point(controls.empty() || one_in(6) ? rect_at({}, win_size(window)) : any_of(controls))};
}

void Monkey::click_somewhere() {
    const Spot spot = any_spot();
    tell("click %d %d", spot.point.x, spot.point.y);
    // With the button already down, a click can only be its release. Clearing the flag in the same
    // step keeps it in line with what was sent.
    if (std::exchange(button_held_, false))
        release(spot);
    else
        click(spot);
}

void Monkey::double_click_somewhere() {
    if (button_held_)
        return press_or_release();
    const Spot spot = any_spot();
    tell("double click %d %d", spot.point.x, spot.point.y);
    double_click(spot);
}

void Monkey::drag_somewhere() {
    const Spot from = any_spot();
    // Half of the drags are short, at most 40 in each direction, and may well end on the control
    // where they began.
    const Spot to = one_in(2) ? any_spot() : Spot(from.point + any_point({-40, -40, 81, 81}));
    tell("drag %d %d to %d %d", from.point.x, from.point.y, to.point.x, to.point.y);
    if (button_held_)
        move(to);
    else
        drag(from, to);
}

/// Chance alone would seldom get a shader onto a material, and so to the panels.
void Monkey::drag_a_shader() {
    const ToolWindow* browser = itf_window(WindowId::shader_browser);
    if (!browser && one_in(4)) {
        tell("open the browser");
        return command(Command::shader_browser);
    }
    // Both windows must exist and the button must be up, or there is no such drag to make. Two of
    // three drops are aimed at the preview.
    if (!browser || !preview_window() || button_held_)
        return click_somewhere();
    const Spot from(browser, any_point(rect_at({}, win_size(browser))));
    const Spot to = one_in(3) ? any_spot() : Spot(preview_window(), any_point(rect_at({}, win_size(preview_window()))));
    tell("drag a shader %d %d to %d %d", from.point.x, from.point.y, to.point.x, to.point.y);
    drag(from, to);
}

/// What follows a press happens in the middle of the gesture.
void Monkey::press_or_release() {
    const Spot spot = any_spot();
    // The flag is turned over first, so the lines below read the new state: true means that this
    // event is the press.
    button_held_ = !button_held_;
    tell("%s %d %d", button_held_ ? "press" : "release", spot.point.x, spot.point.y);
    if (button_held_)
        press(spot);
    else
        release(spot);
}

void Monkey::handle_a_frame() {
    const ToolWindow* window = any_window();
    if (!window || button_held_)
        return press_or_release();
    const platform::Window& frame = *platform::find_window(window->handle);
    // A square of 4 by 4 that begins 6 inside the lower right corner of the client area.
    const Rect grow_corner{frame.client.right() - 6, frame.client.bottom() - 6, 4, 4};
    const Rect part = any_of(std::array{platform::close_box_rect(frame), platform::zoom_box_rect(frame),
                                        platform::title_bar_rect(frame), grow_corner});
    // Equal ends make a plain click on the box or title, and otherwise the drag goes up to 200
    // each way. These points come from the frame and not from the window's inside, so the spots
    // name no window.
    const Point from = any_point(part), to = one_in(2) ? from : from + any_point({-200, -200, 401, 401});
    tell("frame of \"%s\": %d %d to %d %d", frame.title, from.x, from.y, to.x, to.y);
    drag(Spot(from), Spot(to));
}

void Monkey::press_a_key() {
    // Half of the keys are editing keys, a quarter repeating ones and a quarter letters from a to
    // p.
    const EvtCode code = one_in(2) ? any_of(editing_keys) : one_in(2) ? any_of(repeating_keys) : 'a' + below(16);
    tell("key %d", code);
    key(code);
}

void Monkey::hold_a_key() {
    if (key_held_) {
        tell("key %d up", *key_held_);
        return key_up(*std::exchange(key_held_, std::nullopt));
    }
    key_held_ = any_of(repeating_keys);
    tell("key %d down", *key_held_);
    key_down(*key_held_);
    advance(below(200));
    // Calling itself with the key down takes the branch above, which releases it. Once in four the
    // key stays down until the next turn of this habit or until `calm_down`.
    if (!one_in(4))
        hold_a_key();
}

void Monkey::type_a_text() {
    const std::string text = any_of(texts);
    tell("type %s", text);
    // Modifiers left from `hold_modifiers` would turn letters into shortcuts. The backspaces then
    // clear a short entry three times in four; otherwise the text is added to what is there.
    hold({});
    if (!one_in(4))
        type("\b\b\b\b\b\b");
    type(text);
    type(any_of(std::array{"", "\t", "\n"}));
}

void Monkey::hold_modifiers() {
    const platform::Modifiers held{.shift = one_in(3), .ctrl = one_in(4), .alt = one_in(4)};
    tell("shift %d, ctrl %d, alt %d", int{held.shift}, int{held.ctrl}, int{held.alt});
    hold(held);
}

void Monkey::give_a_command() {
    // The tools come oftener than their share, since most of the program lies behind them.
    constexpr std::array favourites{Command::tool_material,   Command::tool_lights,     Command::tool_viewpoints,
                                    Command::tool_atmosphere, Command::material_editor, Command::shader_browser,
                                    Command::tool_assign,     Command::render_to_file,  Command::toggle_expert};
    if (one_in(100)) {
        tell("about");
        return about();
    }
    // A quarter are favourites, one in twenty of the rest picks a material, and `none` leaves the
    // choice to the loop below.
    Command chosen = one_in(4) ? any_of(favourites) : one_in(20) ? command_of_material(below(12)) : Command::none;
    // Enabling a command as it is changes nothing, and tells whether a menu has it.
    for (int tries = 0; chosen == Command::none; ++tries) {
        const auto drawn = static_cast<Command>(below(static_cast<int>(Command::convert_to_prw) + 1));
        // After eleven draws that no menu has, the twelfth is taken as it is, so commands without
        // a menu entry are tried now and then.
        if (command_enable(drawn, command_is_enabled(drawn)) || tries > 10)
            chosen = drawn;
    }
    tell("command %d", static_cast<int>(chosen));
    command(chosen);
}

void Monkey::press_a_shortcut() {
    const char letter = static_cast<char>('A' + below(26));
    tell("ctrl %c", letter);
    // A shortcut that quits would end the run early, so it is printed but not sent.
    if (menu_shortcut({.character = letter, .ctrl = true}) != Command::quit)
        shortcut(letter);
}

void Monkey::drop_a_file() {
    // Three of four drops go to the preview if it is open, and three of four files are of a kind
    // named in the patterns.
    const Spot spot = preview_window() && !one_in(4) ? Spot(preview_window(), 5, 5) : any_spot();
    const std::string file = any_file(one_in(4) ? "" : "*.opt;*.db;*.dxf;*.gs1;*.syn");
    tell("drop %s at %d %d", file, spot.point.x, spot.point.y);
    drop(spot, file);
}

void Monkey::wait_a_while() {
    const int milliseconds = one_in(10) ? below(3000) : below(100);
    tell("wait %d", milliseconds);
    // Unlike `advance`, this also ends when the program works without looking at the clock.
    const std::int64_t last_step = steps() + patiences.back();
    run_until([&] { return steps() > last_step; }, milliseconds);
}
