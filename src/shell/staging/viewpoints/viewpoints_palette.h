// shell/staging/viewpoints/viewpoints_palette.h: the palette in which the saved cameras are listed, edited and flown.
//
// While it is open nothing is shaded, and the view shows the navigation preview of the current viewpoint. Closing it
// makes that viewpoint the camera and computes the preview anew. Cancel puts the current viewpoint back where it was
// when it became current; names, marks, additions and deletions stay.
#pragma once

void viewpoint_window_open();
void viewpoint_window_close();
void viewpoint_window_snapshot();
void viewpoint_window_restore();

/// Changes between the window with the short list and the one with the long list.
void viewpoint_pov_switch();

/// The palette's plan view, which only opens while the palette is open.
void viewpoint_plan_open();
void viewpoint_plan_close();
bool viewpoint_plan_is_open();
