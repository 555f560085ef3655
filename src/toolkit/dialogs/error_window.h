// toolkit/dialogs/error_window.h: the modal window in which errors are shown once the interface is up.
#pragma once

#include "toolkit/window_ids.h"

#include <string_view>

/// Shows the text and waits until the user has closed the window, or for ten seconds during a batch. False when the
/// window cannot be opened.
bool err_window_show(std::string_view text);

/// Lays a text out over consecutive items of an open window, a label for each line, and returns the number of lines.
/// What does not fit the last item is not shown.
int err_wrap_text(WindowId window, int first_item, int last_item, std::string_view text);
