// toolkit/dialogs/kit.h: what the toolkit's own windows are made of.
#pragma once

#include "toolkit/interface/windows.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

/// Before the window opens: takes out of it the room of the message lines that its text leaves empty, so that no band
/// shows between the text and the buttons. Whatever lies below the last line moves up, and the window is that much less
/// high; a field on an item given here, and the pictures, count as text. The window is as it was described when it
/// closes, and before it is fitted again.
void dialog_fit_lines(WindowId window, int first_line_item, int last_line_item, int lines_used,
                      std::optional<int> field_item = std::nullopt);

/// Opens a window that interrupts the user's work, in front of the others.
bool dialog_open_window(WindowId window, ItfCallbacks callbacks, EventCallback on_key);
/// Closes it and gives the keyboard back to the window that had it before.
bool dialog_close_window(WindowId window);

/// Shows a line of text on an item.
void dialog_add_line(WindowId window, int item, std::string_view text);

/// Shows a push button with its item's caption. Where `is_default` is given, the button is or is not the window's
/// default, which wears the accent, in place of the one that the window's description draws so: so a window can
/// accent whichever button Enter presses.
void dialog_add_button(WindowId window, int item, std::function<void()> on_click,
                       std::optional<bool> is_default = std::nullopt);

/// Serves events, widgets and timers, sleeping in between, for as long as the condition holds.
void dialog_run_while(const std::function<bool()>& condition);

/// Offers a key to the application; true when it is an Esc that the application has not taken.
bool dialog_key_is_stop(EvtCode key);
/// Until this time on the clock the application takes every key for itself, Esc too, as it does while a typed
/// command is being collected.
std::int64_t& dialog_keys_taken_until_ms();
