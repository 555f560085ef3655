// toolkit/window/internal.h: what the files of the window system share and nobody else needs.
#pragma once

#include "foundation/non_copyable.h"
#include "toolkit/window/window.h"

#include <string>
#include <utility>

/// Gives a flag a value until the end of the scope, and another then.
class FlagScope : NonCopyable {
public:
    FlagScope(bool& flag, bool during, bool after) : flag_(flag), after_(after) { flag = during; }
    ~FlagScope() { flag_ = after_; }

private:
    bool& flag_;
    bool after_;
};

/// Runs one of a window's callbacks, if both exist. It runs as a copy, because it may close the window.
template <class Callback, class... Args>
void win_call(ToolWindow* window, Callback ToolWindow::*member, Args... args) {
    if (win_is_open(window) && window->*member)
        Callback(window->*member)(window, args...);
}

/// Null when no open window has the handle.
ToolWindow* win_of_handle(platform::WindowHandle handle);
int win_slot(const ToolWindow& window);
/// The port, or the window that was activated after it was set.
ToolWindow* win_drawing_target();
/// A window whose paint callback is due, or null.
ToolWindow* win_next_unpainted();
/// The user has put the window here.
void win_moved(ToolWindow& window, Point position);
/// Frees every slot without calling anybody.
void win_table_clear();
/// Tells the user that one of the fixed tables is full.
void win_report_table_full();

/// Set between `gfx_main_begin` and `gfx_main_end`, except while the pump runs other code.
bool& gfx_main_mode();

void evt_reset();
void cursors_reset();
void cursors_set_folder(std::string picture_folder);
