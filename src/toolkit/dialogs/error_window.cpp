/*
 * Shows an error in a window and holds the caller in a nested loop until it is closed or, when
 * unattended, time runs out. The sink passes error reports to err_window_show, which wraps the
 * text, fits and opens the window, fills it and waits. An Interruption spans all of this and puts
 * the caller's surroundings back at the end. The wrapping also serves the other dialogs.
 */
#include "toolkit/dialogs/error_window.h"

#include "foundation/errors.h"
#include "foundation/folders.h"
#include "foundation/text/strings.h"
#include "system/machine.h"
#include "toolkit/dialogs/kit.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/hooks.h"
#include "toolkit/interface/windows.h"
#include "toolkit/menu/menus.h"
#include "toolkit/window/cursors.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int item_first_line = 0, item_last_line = 5, item_ok = 10;
constexpr int batch_patience_ms = 10'000;

bool unattended = false;

// The default argument lets one function serve as window callback and as plain call.
void err_window_close(ToolWindow* = nullptr) {
    dialog_close_window(WindowId::error);
}

void err_window_ok() {
    err_window_close();
}

void err_window_key(ToolWindow*, EvtCode key) {
    if (key == EVT_ENTER || key == EVT_ESCAPE)
        err_window_close();
    else
        toolkit_hooks().on_key_unused(key);
}

/// As many words as fit; of a first word that is too wide, as many characters.
std::string_view first_line(std::string_view text, const FontMetrics* font, int width) {
    while (!text.empty() && gfx_text_width(text, font) > width) {
        const std::size_t blank = text.rfind(' ');
        // Drops the last word, so "file not found" shrinks to "file not" and then "file". Only the
        // size of the copy is used, so the view still points into the caller's text.
        text = text.substr(0, blank != text.npos ? blank : util_str_copy(text, text.size() - 1).size());
    }
    return text;
}

/// An error can strike in the middle of drawing or saving, which goes on afterwards as it was.
class Interruption {
public:
    // The members are set up before this body runs, so the port is noted first. On the way out the
    // port is restored before the guards unwind.
    Interruption() { win_busy_cursor(false); }
    ~Interruption() { win_set_port(port); }

private:
    ToolWindow* port = win_port();
    CurrentFolderGuard folder;
    BusySection busy;
    /// The window is modal: the menus are out of reach until it closes, as the windows under it are.
    CommandsSuspended commands;
};

class WindowSink final : public ErrorSink {
public:
    bool show(const ErrorReport& report) override { return err_window_show(report.text); }
    void beep() override { win_beep(); }
};

} // namespace

bool& err_window_unattended() {
    return unattended;
}

ErrorSink& error_window_sink() {
    static WindowSink sink;
    return sink;
}

bool err_window_show(std::string_view text) {
    // Checked before the interruption starts, so that a missing description disturbs nothing.
    if (!itf_find(WindowId::error))
        return false;
    const Interruption interruption;
    const std::vector<std::string> lines = err_wrap_lines(WindowId::error, item_first_line, item_last_line, text);
    dialog_fit_lines(WindowId::error, item_first_line, item_last_line, static_cast<int>(lines.size()));
    if (!dialog_open_window(WindowId::error, {.close_me = err_window_close, .close = err_window_close}, err_window_key))
        return false;
    for (int line = 0; line < std::ssize(lines); ++line)
        dialog_add_line(WindowId::error, item_first_line + line, lines[line]);
    dialog_add_button(WindowId::error, item_ok, err_window_ok);
    win_beep();
    status_help(Help::error_window);

    const std::int64_t deadline = sys::clock_ms() + batch_patience_ms;
    // The flag is read on each turn, so setting it while the window is open still counts.
    const auto timed_out = [&] { return unattended && sys::clock_ms() > deadline; };
    dialog_run_while([&] { return itf_window(WindowId::error) && !timed_out(); });
    // Nobody may have seen it.
    if (itf_window(WindowId::error))
        err_log(text);
    // Needed after a timeout, when the window is still open.
    err_window_close();
    status_default();
    return true;
}

std::vector<std::string> err_wrap_lines(WindowId window, int first_item, int last_item, std::string_view text) {
    std::string words = util_str_copy(text);
    // Line breaks and tabs become blanks, the only place where first_line splits.
    std::ranges::replace_if(words, char_is_space, ' ');
    std::string_view rest = util_str_trim(words);
    std::vector<std::string> lines;
    int item = first_item;
    // Runs at least once, so even empty text gives one line. Items 0 to 5 give at most six, and
    // what is left over is not returned.
    do {
        const int width = itf_item_size(window, item).value_or(Size{}).width;
        const std::string_view line = first_line(rest, itf_item_font(window, item), width);
        lines.emplace_back(line);
        rest = util_str_trim(rest.substr(line.size()));
    } while (++item <= last_item && !rest.empty());
    return lines;
}
