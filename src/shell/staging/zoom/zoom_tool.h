// shell/staging/zoom/zoom_tool.h: framing a part of the view, and having the preview show only that.
//
// A zoom sets the camera's sub-window, and further zooms narrow it. Each of the three tools borrows the view's mouse
// and keys from whatever palette is open, and gives them back when it is applied, at Esc, or as soon as the user turns
// to another window or command.
#pragma once

#include "system/geometry.h"

/// Shows a rectangle over the view: its corners resize it, its edges move it, and a click inside or Enter zooms in.
void zoom_tool_start();
/// The same over the full view, starting from the part that is shown now. Only while zoomed.
void zoom_reframe_start();
/// Waits for a click or Enter, and then goes back to the full view. Only while zoomed.
void zoom_full_view_start();

/// Ends whichever of the three is running, without applying it.
void zoom_tool_end();
/// While this holds, the preview window shows the vignette in place of the image.
bool zoom_reframing();

bool zoom_is_zoomed();
/// Gives the camera back the sub-window that it had before the first zoom. The caller recomputes the preview.
void zoom_undo();
/// Before the preview changes its size: the camera's sub-window, and the one kept for going back, are measured in its
/// pixels, and are scaled to the new size so that the preview goes on showing the same part of the view.
void zoom_preview_resizing(Size from, Size to);
