// platform/desktop.h: the main window, with its menu bar, its pointer and its sounds.
//
// The main window fills the screen. Below its menu bar lies the work area, in which the tool windows stand. Every
// position in this layer is measured from the work area's top-left corner, in pixels before the display's scaling.
// While the desktop is closed these calls do nothing.
#pragma once

#include "platform/surface.h"
#include "system/geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// On a bare 1280 x 800 display the work area is 1280 x 774; a desktop's panel and title bar take about 60 more.
inline constexpr int menu_bar_height = 26;

/// Shows the main window. Returns the reason when that is impossible.
[[nodiscard]] std::optional<std::string> desktop_open(std::string_view title);
void desktop_close();
bool desktop_is_open();

Size work_area_size();
/// The display's own pixels to a pixel of the interface, as a whole number: 2 on a screen set to 200 %, and 1 on one
/// set to 150 %, which is then left to the display's scaling. 1 while the desktop is closed.
int display_scale();
/// The rows that a notch of the wheel scrolls, as the desktop sets it: 3 where it says nothing.
int wheel_scroll_rows();
void set_main_title(std::string_view title);
void set_main_icon(const std::string& picture_file);

/// Asked when the user logs out. On true the log-out is refused and a request to quit is queued in its place.
void set_session_guard(bool (*has_open_work)());

struct MenuEntry {
    std::string label; ///< "&" marks the mnemonic and a tab starts the shortcut's name; empty for a separator.
    int command = -1;
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
};

struct Menu {
    std::string title;
    std::vector<MenuEntry> entries;
};

/// Shows these menus, followed by the About entry. An open menu stays open when only states have changed.
void set_menu_bar(const std::vector<Menu>& menus, std::string_view about_label);

enum class Pointer { arrow, working, text, forbidden, four_arrows, cross, hand };

/// Shows the picture in the file, or the system's pointer when there is no such file.
void set_pointer(Pointer pointer, const std::string& picture_file = {}, Point hot_spot = {});

enum class Sound { information, warning, question, error };

void beep(Sound sound);

/// Offers the picture to other programs. False for an empty one.
bool clipboard_set_picture(const Surface& picture);

} // namespace platform
