// materials/layers/layers_button.h: the band at the foot of a material's palette, whose button opens the material
// editor.
//
// The band is described once, in the default shader panel's window, and is added to each host's description when
// that is about to open. There is one button at a time.
#pragma once

#include "toolkit/window_ids.h"

/// Before the host opens: makes it its base size plus the band.
void layers_button_layout(WindowId host);
/// Once it is open.
void layers_button_create(WindowId host);
/// Shows whether the current material has layers.
void layers_button_update();
void layers_button_destroy();
