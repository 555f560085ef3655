// toolkit/dialogs/error_window.h: the modal window in which errors are shown once the interface is up.
#pragma once

#include "foundation/errors.h"
#include "toolkit/window_ids.h"

#include <string>
#include <string_view>
#include <vector>

/// Shows the text and waits until the user has closed the window, or for ten seconds while unattended. False when the
/// window cannot be opened.
bool err_window_show(std::string_view text);

/// Set while nobody is expected to watch, as during a batch of renders: an error window then closes by itself.
bool& err_window_unattended();

/// The window as the foundation's error sink, with the desktop's beep.
ErrorSink& error_window_sink();

/// Breaks a text into the lines that consecutive items of a window hold, at least one; what does not fit the last item
/// is left out. The window need not be open.
std::vector<std::string> err_wrap_lines(WindowId window, int first_item, int last_item, std::string_view text);
