// toolkit/interface/positions.h: the places of the windows, kept from one run to the next.
//
// The preferences are read before the interface file, so the places wait here and are applied at the first load only.
#pragma once

#include "system/geometry.h"
#include "toolkit/window_ids.h"

#include <string>

/// One "-itf" line for each described window, for the preferences file.
std::string itf_save_positions();

/// The handler of the option "itf". Ids outside 0..254 are ignored.
void itf_saved_set(WindowId id, Rect place, bool open);

/// Gives the descriptions their saved positions, and the resizeable ones their sizes; acts once.
void itf_saved_apply();

/// Whether the window was open when the program last ended; `otherwise` when nothing is saved for it.
bool itf_saved_open(WindowId id, bool otherwise);

void itf_saved_reset();
