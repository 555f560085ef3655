// workbench/view/frame_outline.h: what, in the view, a picture rendered to a file will hold.
//
// A picture whose proportions differ from the view's holds a band of it: a wider one loses the view's top and bottom,
// a taller one its sides. What lies outside that band is dimmed on the preview window, as a camera's frame is in other
// 3-D programs, so that its edges show over the light sky and the dark water alike. The dimming lives on the window
// alone, never in the displayed image nor in a rendered picture, and it keeps what it covers: taking it off puts those
// pixels back. So it comes off after the tools' XOR marks and goes back on before them, and every blit takes it off
// and puts it back. It is under whichever tool owns the view, so it is not on the overlay stack.
#pragma once

#include "platform/surface.h"
#include "system/geometry.h"

/// Dims anew when the view, its zoom or the picture's size has changed since.
void frame_outline_follow();

/// Around a blit, the first after the tools' marks are taken off and the second before they are put back.
void frame_outline_take_off();
void frame_outline_put_back();
/// After a blit over `area` alone, which left the dimming elsewhere as it was.
void frame_outline_put_back_in(const Rect& area);

/// The window has been painted over without the dimming being taken off: nothing of it is left on it.
void frame_outline_forget();

/// What the preview window shows, with the tools' marks but without the dimming.
platform::Surface frame_outline_picture();
