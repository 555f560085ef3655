// shell/staging/viewpoints/nav_preview.h: moving the current viewpoint about, over a line drawing in the view.
//
// The mouse is a joystick: while the button is held the camera keeps turning, the faster the farther the mouse is from
// where it was pressed. Alt orbits the target instead, Ctrl walks forwards and Ctrl+Shift backwards. The arrow keys
// turn it by half a degree, and "+" and "-" change the length of a stride.
#pragma once

#include "shell/staging/viewpoints/nav_drawing.h"
#include "toolkit/window/keys.h"

/// Tells the owner what the user does to the current viewpoint.
struct NavListener {
    void (*pressed)();
    void (*moved)();
    void (*released)();
};

/// Takes over the view's mouse and keys, and lights the scene, which may serve events. Nothing when it is prepared.
void nav_preview_prepare(const NavListener& listener);
/// Gives the mouse back to picking, and the keys to the application.
void nav_preview_free();

/// The keys of the view, for a window that passes on those it has no use for: the arrows turn, "+" and "-" change
/// the stride. True when it used the key; false unless prepared.
bool nav_preview_key(EvtCode key);

/// Draws the current viewpoint anew; nothing unless prepared.
void nav_preview_draw();
/// Shows the last drawing again. False unless prepared.
bool nav_preview_blit();

/// Lasts from one preparation to the next.
NavMode& nav_preview_mode();
