// toolkit/window/tips.h: the short text that names what lies under a resting pointer.
//
// A control that shows only a picture has a tip, as the zoom box of a title bar has. When the pointer rests on one
// for a moment, its tip shows beside the pointer and in the status bar, until the pointer leaves it; a press or a key
// puts the tip away until the pointer has left and come back. The pump follows the pointer on each of its steps.
#pragma once

#include "system/geometry.h"

/// The usual pause of the desktop before a tip shows.
inline constexpr int TIP_DELAY_MS = 700;

/// Where the pointer is in the work area, and whether the button is down.
void tips_follow_pointer(Point pointer, bool button_down);
/// A key was typed.
void tips_put_away();
