// toolkit/window/drawing.h: lines, rectangles, pixels and text in the port window.
//
// Callers choose the port (`win_set_port`), a colour and a mode, move the pen and draw, in the port's client
// coordinates. Drawing goes to the window's own picture at once and is clipped to it; without a port it does nothing.
// A window at a scaled display's own pixels is drawn in those, and its texts come at that many times their font's size.
#pragma once

#include "foundation/colour.h"
#include "system/geometry.h"
#include "toolkit/window/fonts.h"

#include <span>
#include <string_view>

struct ToolWindow;

/// How lines and fills meet what is there. Pixel blocks and text ignore the mode.
enum class GfxMode { copy, merge, exclusive_or, clear };
inline constexpr GfxMode GFX_COPY = GfxMode::copy;
inline constexpr GfxMode GFX_OR = GfxMode::merge;
inline constexpr GfxMode GFX_XOR = GfxMode::exclusive_or;
inline constexpr GfxMode GFX_CLEAR = GfxMode::clear; ///< Clears the bits that are set in the colour.

/// The numbers are those of the interface file; any other is centred.
enum class TextAlign { centre = 1, left = 2, right = 3 };

/// As the width or height of a text box: whatever the text needs.
inline constexpr int GFX_FIT_TEXT = -1;

void gfx_set_colour(Pixel colour);
/// The colour that fills text boxes.
void gfx_set_back_colour(Pixel colour);
void gfx_set_mode(GfxMode mode);

void gfx_move_to(int x, int y);
void gfx_move_by(int dx, int dy);
inline void gfx_move_to(Point point) {
    gfx_move_to(point.x, point.y);
}

/// A line leaves out its end point, where the pen stops, so the corners of an XOR outline are drawn once.
void gfx_line_to(int x, int y);
void gfx_line_by(int dx, int dy);

/// Rectangles, blocks and text boxes have their top-left pixel at the pen, which stays. A 1 x 1 outline is empty.
void gfx_frame_rect(int width, int height);
void gfx_fill_rect(int width, int height);

/// Copies rows of pixels, the top one first. Rows that the span does not hold are left out.
void gfx_draw_pixels(int width, int height, std::span<const Pixel> pixels);
/// The same with each pixel repeated `factor` times on both axes.
void gfx_draw_pixels_scaled(int width, int height, std::span<const Pixel> pixels, int factor);

/// Lays a picture that has `scale` pixels to each of the port's, along each axis, over the `width` x `height` pixels at
/// the pen, which show it reduced: the screen shows it at a scaled display's own pixels, for as long as those pixels
/// are not drawn over. Nothing is drawn in the port's own picture.
void gfx_draw_sharp(int width, int height, std::span<const Pixel> pixels, int scale);
/// Takes away what `gfx_draw_sharp` laid over any part of the rectangle at the pen.
void gfx_forget_sharp(int width, int height);

/// 0 without a font.
int gfx_text_width(std::string_view text, const FontMetrics* font);

/// Draws as many characters as fit the box, centred vertically, after filling the box with the back colour if asked.
/// Drawing a text over itself does not thicken it. Returns the height of the line; 0 without a font.
int gfx_draw_text(std::string_view text, const FontMetrics* font, int width, int height, TextAlign align, bool fill);

/// Between these two the pen moves in the work area and `gfx_frame_rect` shows a rubber band across all windows,
/// which drawing it again removes. The first runs one pump step.
void gfx_main_begin();
void gfx_main_end();

/// The size of the outline that `util_xor_box` shows.
Size& xor_box_size();

/// Moves the XOR outline of a dragged item so that it is centred on a point of the window, or removes it. An x of -1
/// means the last place. Leaves the window the port, in copy mode.
void util_xor_box(ToolWindow* window, int x, int y, bool show);
