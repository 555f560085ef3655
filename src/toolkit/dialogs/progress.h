// toolkit/dialogs/progress.h: the one window in which long operations show how far they are.
//
// It is the engine's progress display (`foundation/progress.h`), installed when the window system starts: besides its
// bars it serves the event pump and the timers between slices of work, writes the status line, shows the busy
// pointer and greys the commands. Esc in the window raises `progress_cancelled`, which the operation polls. While
// the window is closed (no interface is loaded, or the user has closed it) the bars do nothing.
#pragma once

#include "foundation/progress.h"

/// The display over the progress window, the pump, the status line, the pointer and the menus.
ProgressDisplay& progress_window_display();
