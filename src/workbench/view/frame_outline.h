// workbench/view/frame_outline.h: the edges, in the view, of what a picture rendered to a file will hold.
//
// A picture whose proportions differ from the view's holds a band of it: a wider one loses the view's top and bottom,
// a taller one its sides. The edges of that band are drawn in XOR on the preview window like the tools' marks, but
// under whichever tool owns the view, so they are not on the overlay stack: every blit takes them off and puts them
// back with the tools' marks. They live on the window alone, never in the displayed image nor in a rendered picture.
#pragma once

#include "system/geometry.h"

/// Draws the edges anew when the view, its zoom or the picture's size has changed since they were drawn.
void frame_outline_follow();

/// Around a blit, and for whoever reads the window as a picture.
void frame_outline_take_off();
void frame_outline_put_back();
/// After a blit over `area` alone, which left the edges elsewhere as they were.
void frame_outline_put_back_in(const Rect& area);

/// The window has been painted over without its marks being taken off: nothing of the edges is left on it.
void frame_outline_forget();
