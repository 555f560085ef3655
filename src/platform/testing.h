// platform/testing.h: the one seam through which tests stand in for the user and for time.
//
// The program never installs a script. With one, the desktop opens off screen at 1280 x 800, and injected input takes
// the same way through the work area as that of a real mouse and keyboard. A script is the clock too, so that waiting
// and everything that the engine measures keep one time.
#pragma once

#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "system/testing.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Script : public sys::Clock {
public:
    /// The program has polled for events.
    virtual void polled() = 0;
    /// Takes the place of sleeping.
    virtual void wait(int milliseconds) = 0;

    virtual void beep(Sound sound) = 0;
    virtual void message_box(std::string_view title, std::string_view text) = 0;
    virtual std::optional<std::string> choose_file(const FileRequest& request) = 0;
    /// The PDF file that stands for the printer; none cancels the dialog.
    virtual std::optional<std::string> choose_printer() = 0;
    virtual void printed(const Surface& picture, const Rect& place, Size page) = 0;
};

/// Installs the script as the clock as well. Null gives the real clock and dialogs back.
void set_script(Script* script);
Script* script();

/// Straight into the queue.
void inject_event(Event event);
/// `kind` is one of the three mouse events.
void inject_mouse(EventKind kind, Point position, Modifiers modifiers);
void inject_key(Key key, bool down, Modifiers modifiers);
/// Presses and releases the key of one character. With Ctrl, that is a letter.
void inject_character(std::string_view character, Modifiers modifiers);
/// F1 for 1, and so on.
void inject_function_key(int number, Modifiers modifiers);
/// As the pointer goes off the work area, to the menu bar.
void inject_pointer_leaving();
void inject_drop(Point position, const std::string& path);
/// Turns the wheel by whole notches, away from the user for a positive count.
void inject_wheel(Point position, int notches, Modifiers modifiers);
/// Chooses the menu bar's entry with this label, as `shown_menus` gives it. False when there is none.
bool inject_menu_choice(std::string_view label);
/// Opens the menu with this title, as `shown_menus` gives it, and closes it again. False when there is none.
bool inject_menu_opening(std::string_view title);
void inject_close();

/// The menu bar as the desktop holds it; the About entry is a last menu without entries.
std::vector<Menu> shown_menus();
/// The main window with everything in it.
Surface desktop_picture();
Surface clipboard_picture();
bool save_png(const Surface& picture, const std::string& path);

} // namespace platform
