// toolkit/window/tips.h: the short text that names what lies under a resting pointer.
//
// A control that shows only a picture has a tip, as the boxes of a title bar have. When the pointer rests on one for
// a moment, its tip shows beside the pointer and in the status bar, until the pointer leaves it; a press, a key or a
// menu that opens puts the tip away until the pointer has left and come back. The pump follows the pointer on each of
// its steps.
#pragma once

#include "system/geometry.h"

/// The usual pause of the desktop before a tip shows.
inline constexpr int TIP_DELAY_MS = 700;

/// Where the pointer is in the work area, and whether the button is down.
void tips_follow_pointer(Point pointer, bool button_down);
/// A key was typed, or a menu opened.
void tips_put_away();
/// The pointer has gone off the work area, where the pump no longer follows it.
void tips_pointer_left();
