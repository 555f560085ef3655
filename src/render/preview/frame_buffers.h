// render/preview/frame_buffers.h: the displayed image, the preview as it has been shaded so far.
//
// The window is only a view of this image: tools draw over the window, and the image puts it right again.
#pragma once

#include "foundation/colour.h"

#include <span>

/// What the preview shows where nothing has been drawn.
constexpr Pixel preview_blank_colour = 0xCCCCCC;

/// Puts the requested preview size in force at the display's scale (`win_display_scale`), with a blank image. What
/// the preview knew of the scene is freed, so a pre-pass must follow.
void frame_buffers_create(int display_scale);
void frame_buffers_free();
bool frame_buffers_exist();

/// A row of the image, counted from the bottom. The span lasts until the buffers are made anew.
std::span<Pixel> displayed_row(int row);
