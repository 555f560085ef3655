// workbench/view/overlay.h: drawing rows of the image under the marks that tools keep on the preview window.
//
// Tools draw their marks in XOR, so a row drawn over them would ruin them. Every blit is therefore bracketed by the
// callbacks of both pairs of the toolkit's overlay stacks (toolkit/window/overlays.h), which take the marks off and put
// them back, and by the dimming outside the rendered part.
#pragma once

#include "foundation/colour.h"
#include "render/hooks.h"
#include "toolkit/window/overlays.h"

#include <span>

/// Run the callbacks of both pairs, and take off and put back the dimming outside the rendered part (frame_outline.h),
/// for a caller that draws on the preview window by itself.
void overlay_before_blit();
void overlay_after_blit();

/// Draws pixels as a row of the image into the current port, zoomed, without the callbacks.
void view_draw_row(int row, std::span<const Pixel> pixels);

/// These draw into the preview window, between the callbacks; without that window they do nothing.
void view_blit_row(int row, std::span<const Pixel> pixels);
void view_blit_image_row(int row);
void view_blit_rows();
/// What the preview window shows of the renderer's rows: a finished row, the marks of an unfinished one, or all.
void view_show_rows(RowsShown what, int row);
