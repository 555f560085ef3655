// toolkit/widgets/draw.h: how widgets are drawn.
//
// Drawing is immediate: a widget that changes makes its window the port and paints itself, frame first, then the
// background, the face of its state and its text. Pictures pass through two shared scratch buffers, for their colour
// effects and for the composition of bars, so that each reaches the window in one piece and nothing is allocated.
#pragma once

#include "toolkit/widgets/widget.h"

#include <cstddef>
#include <span>

/// Draws a visible widget in full, then its postdraw callback.
void widget_draw(Widget widget);
/// Redraws only what a new value alters: the picture of a bar or the marker of a pad.
void widget_draw_value(Widget widget);
/// Draws all widgets of a window, newest first, so that the oldest ends on top.
void widget_draw_window(const ToolWindow* window);
/// Moves a pad's marker to its value, or takes it off the face.
void widget_draw_crosshair(Widget pad, bool show);

/// One ring of a frame, in the port. (x, y) is its bottom-left corner.
void widget_draw_bevel(int x, int y, int width, int height, OptionalColour top_left, OptionalColour bottom_right);
/// How far a widget's frame reaches out of its box.
constexpr int widget_frame_depth = 3;
/// All three rings of a frame around a box, in the port.
void widget_draw_frame(const Rect& box, const BevelColours& colours);
/// The marker's four strokes around a point, in the port's colour and mode.
void widget_draw_plus(int x, int y);

/// Multiplies pixels by a colour whose channels count 128 as one. Source and destination may be the same.
void widget_modulate_pixels(std::span<const Pixel> source, std::span<Pixel> destination, Pixel modulate,
                            OptionalColour exempt);

/// The shared buffers. Their content lasts until the next request or the next drawing of a widget.
std::span<Pixel> gfx_scratch(std::size_t count);
std::span<Pixel> gfx_scratch2(std::size_t count);
/// Gives their memory back.
void gfx_scratch_free();
