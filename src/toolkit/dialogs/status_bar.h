// toolkit/dialogs/status_bar.h: one line of help and alerts, and the free memory.
//
// The texts and the memory state live on while the window is closed, so any part of the program may write here
// without asking whether the bar, or any interface at all, is up.
#pragma once

#include "foundation/message_ids.h"

#include <cstdint>

struct StatusOptions {
    bool beep = false;
    bool alert = false;     ///< In the alert colours.
    bool temporary = false; ///< The text from before comes back after four seconds.
};

/// How `status_alert` shows its text.
constexpr StatusOptions status_as_alert{.beep = true, .alert = true, .temporary = true};

enum class MemoryState : std::uint8_t { normal, swapping, disk_low };

/// Shows `msg_buffer`, or the default text when that is empty.
void status_message(StatusOptions options);
void status_alert(Alert alert);
/// Stays until the next message.
void status_help(Help help);
void status_default();
/// Forgets the texts, which are in the language that is being replaced.
void status_clear();

void status_memory_colour(MemoryState state);

void status_open();
void status_close();
bool status_is_open();
/// Opens the bar unless it was closed when the program last ended.
void status_open_at_start();
