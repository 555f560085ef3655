// toolkit/window/session.h: bringing the desktop and the window system up and down.
//
//     if (const auto failure = win_init()) { report *failure; return 1; }
//     ...once the resource folder is known: win_load_pictures(folder);
//     ...
//     win_exit();
#pragma once

#include <optional>
#include <string>

/// Shows the main window, starts the window system and makes the progress window the display of long work; returns the
/// reason when that is impossible. A second call only empties the font table and shows the arrow.
[[nodiscard]] std::optional<std::string> win_init();

/// Takes the program's icon and the pictures of the cursors from the resource folder.
void win_load_pictures(const std::string& resource_folder);

/// Closes every window, without its callbacks, and the main window. Does nothing when they are closed.
void win_exit();

/// Warns that the display cannot be used, and returns the text for the error log.
std::string win_driver_error();
