/*
 * Draws into the pixels of the port window, or as a rubber band on the desktop while main mode is
 * on. Each window slot keeps its own pen, and calls set that pen up before a shape is drawn from
 * it. Fills, lines, pixel blocks and text masks go through `patch_of`, which clips them to the
 * window and reports the change before a pixel is written. Text also records what lay under it, so
 * that repeating it gives the same pixels. The XOR outline is built from the public pen calls and
 * removed by drawing it a second time.
 */
#include "toolkit/window/drawing.h"

#include "platform/text.h"
#include "platform/windows.h"
#include "toolkit/window/events.h"
#include "toolkit/window/internal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

using platform::Surface;

constexpr Pixel colour_bits = 0xFFFFFF;
// Inverts all the colour bits, so a second pass restores the pixel exactly.
constexpr Pixel xor_box_colour = 0xFFFFFF;

/// Far outside any window, yet a sum of a few such coordinates still fits an int.
constexpr std::int64_t farthest = 1 << 28;

struct Pen {
    Point at;
    GfxMode mode = GFX_COPY;
    Pixel colour = 0;
    Pixel back_colour = WIN_BACKGROUND;
};

/// A pixel that text was blended into. While it still shows the result, new text is blended with what lay beneath.
struct TextPixel {
    Pixel beneath = 0;
    // All bits set matches no colour cut to `colour_bits`, so the first text on such a pixel takes
    // what it finds there as the ground.
    Pixel result = ~Pixel{0};
};

/// What drawing keeps for each window.
struct Canvas {
    platform::WindowHandle handle{};
    Pen pen;
    std::vector<TextPixel> text_pixels;
};

struct Drawing {
    std::array<Canvas, MAX_WINDOWS> canvases;
    Pen main_pen;
    bool main_mode = false;

    Size xor_box_size;
    Point xor_box_place;
    bool xor_box_shown = false;
} drawing;

// Slots are reused. A different handle means another window has moved in, so the pen and the text
// record start afresh.
Canvas& canvas_of(const ToolWindow& window) {
    Canvas& canvas = drawing.canvases[win_slot(window)];
    if (canvas.handle != window.handle)
        canvas = {window.handle};
    return canvas;
}

// Main mode has a pen of its own, so moving it about leaves the port's pen as it was. The same pen
// takes the settings made without a port.
Pen& pen() {
    return win_port() && !drawing.main_mode ? canvas_of(*win_port()).pen : drawing.main_pen;
}

int bounded(std::int64_t coordinate) {
    return static_cast<int>(std::clamp(coordinate, -farthest, farthest));
}

/// The part of an area that lies in the window being drawn in; noted as changed.
struct Patch {
    Surface& surface;
    Rect area;
};

// Empty when there is no window or nothing of the area shows, and callers then stop. The clipped
// area is reported as changed here, so callers must write only inside it.
std::optional<Patch> patch_of(const Rect& area) {
    const ToolWindow* window = win_drawing_target();
    if (!window)
        return std::nullopt;
    Surface& surface = *platform::window_surface(window->handle);
    const Rect clipped = rect_intersection(area, surface.bounds());
    if (clipped.empty())
        return std::nullopt;
    platform::window_changed(window->handle, clipped);
    return Patch{surface, clipped};
}

Pixel combined(Pixel old, Pixel colour, GfxMode mode) {
    switch (mode) {
    case GfxMode::copy: break;
    case GfxMode::merge: return old | colour;
    case GfxMode::exclusive_or: return old ^ colour;
    case GfxMode::clear: return old & ~colour;
    }
    return colour;
}

void fill_area(const Rect& area, Pixel colour, GfxMode mode) {
    const std::optional<Patch> patch = patch_of(area);
    if (!patch)
        return;
    for (int y = patch->area.y; y < patch->area.bottom(); ++y)
        for (Pixel& pixel : std::span(patch->surface.row(y) + patch->area.x, patch->area.width))
            pixel = combined(pixel, colour, mode);
}

/// Steps along the longer axis, and only where that is inside the window: a plan's line may be miles long.
void draw_line(Point from, Point to, const Pen& with) {
    const Point delta = to - from;
    // The added 1 gives a level or upright line a box one pixel thick, which would otherwise be
    // empty.
    const std::optional<Patch> patch =
        patch_of({std::min(from.x, to.x), std::min(from.y, to.y), std::abs(delta.x) + 1, std::abs(delta.y) + 1});
    // Equal ends must stop here, as the slope below would divide 0 by 0.
    if (!patch || from == to)
        return;
    const Rect& area = patch->area;
    const bool flat = std::abs(delta.x) >= std::abs(delta.y);
    const double slope = flat ? static_cast<double>(delta.y) / delta.x : static_cast<double>(delta.x) / delta.y;
    const auto rise = [slope](int run) { return static_cast<int>(std::lround(slope * run)); };
    // Places are worked out from the unclipped start, so clipping never shifts the line. From (0,
    // 0) to (4, 2) the slope is 0.5 and the pixels are (0, 0), (1, 1), (2, 1) and (3, 2); the end
    // is skipped.
    for (int along = flat ? area.x : area.y; along < (flat ? area.right() : area.bottom()); ++along) {
        const Point point =
            flat ? Point{along, from.y + rise(along - from.x)} : Point{from.x + rise(along - from.y), along};
        if (point != to && area.contains(point)) {
            Pixel& pixel = patch->surface.row(point.y)[point.x];
            pixel = combined(pixel, with.colour, with.mode);
        }
    }
}

Pixel blended(Pixel beneath, Pixel colour, unsigned coverage) {
    Pixel result = 0;
    for (const int shift : {0, 8, 16}) {
        // Adding 127 rounds to the nearest step. A channel of 200 under colour 0 at coverage 64
        // gives 200 * 191 + 127 = 38327, and 38327 / 255 = 150.
        const unsigned sum = (beneath >> shift & 0xFF) * (255 - coverage) + (colour >> shift & 0xFF) * coverage;
        result |= (sum + 127) / 255 << shift;
    }
    return result;
}

void draw_mask(const platform::TextMask& mask, Point origin, Pixel colour) {
    const Rect place = rect_moved(mask.area, origin);
    const std::optional<Patch> patch = patch_of(place);
    if (!patch)
        return;
    std::vector<TextPixel>& text_pixels = canvas_of(*win_drawing_target()).text_pixels;
    text_pixels.resize(patch->surface.pixels.size());
    for (int y = patch->area.y; y < patch->area.bottom(); ++y) {
        for (int x = patch->area.x; x < patch->area.right(); ++x) {
            // Counted from the unclipped place, so text that begins left of or above the window
            // still uses the right part of its mask.
            const unsigned coverage = mask.coverage[(y - place.y) * place.width + x - place.x];
            if (coverage == 0)
                continue;
            Pixel& pixel = patch->surface.row(y)[x];
            TextPixel& text = text_pixels[y * patch->surface.width + x];
            // A pixel that no longer shows the recorded result was drawn over, and becomes the new
            // ground. Otherwise the old ground is kept: black on white at coverage 128 gives 127
            // each time, where blending onto the 127 would darken it to 63.
            if (pixel != text.result)
                text.beneath = pixel;
            pixel = text.result = blended(text.beneath, colour, coverage);
        }
    }
}

std::string_view fitting_start(const platform::Font& font, std::string_view text, int width) {
    const auto fits = [&](std::size_t length) {
        return platform::text_size(font, text.substr(0, length)).width <= width;
    };
    if (fits(text.size()))
        return text;
    // Collects the byte offset after each character, so a cut never splits one. The binary search
    // over them relies on a longer start never being narrower than a shorter one.
    std::vector<std::size_t> ends;
    for (std::size_t end = 0; end < text.size();)
        ends.push_back(end += platform::character_length(text.substr(end)));
    const auto first_too_wide = std::ranges::partition_point(ends, fits);
    return text.substr(0, first_too_wide == ends.begin() ? 0 : first_too_wide[-1]);
}

/// A window drawn at a scaled display's own pixels gets its texts at as many times their size, so that they read as in
/// any other window, and sharply.
platform::Font face_of(const FontMetrics& font) {
    platform::Font face = font_of(font);
    if (const ToolWindow* window = win_drawing_target())
        face.pixel_size *= window->scale;
    return face;
}

// Draws or removes the outline, whichever is due, and relies on the caller having set XOR mode.
// The size is read at each call, so it must not change while the outline is shown. A 5 x 5 box
// centred on (10, 10) starts at (8, 8).
void flip_xor_box() {
    const Size size = drawing.xor_box_size;
    gfx_move_to(drawing.xor_box_place);
    gfx_move_by(-(size.width / 2), -(size.height / 2));
    gfx_frame_rect(size.width, size.height);
    drawing.xor_box_shown = !drawing.xor_box_shown;
}

} // namespace

void gfx_set_colour(Pixel colour) {
    pen().colour = colour & colour_bits;
}

void gfx_set_back_colour(Pixel colour) {
    pen().back_colour = colour & colour_bits;
}

void gfx_set_mode(GfxMode mode) {
    pen().mode = mode;
}

void gfx_move_to(int x, int y) {
    pen().at = {bounded(x), bounded(y)};
}

void gfx_move_by(int dx, int dy) {
    // Both parts are bounded before they are added, so the sum fits an int; `gfx_move_to` then
    // bounds the result again.
    gfx_move_to(pen().at + Point{bounded(dx), bounded(dy)});
}

void gfx_line_to(int x, int y) {
    const Point from = pen().at;
    gfx_move_to(x, y);
    draw_line(from, pen().at, pen());
}

void gfx_line_by(int dx, int dy) {
    gfx_line_to(pen().at.x + bounded(dx), pen().at.y + bounded(dy));
}

void gfx_frame_rect(int width, int height) {
    const Rect rect = rect_at(pen().at, {bounded(width), bounded(height)});
    if (drawing.main_mode)
        return platform::toggle_rubber_band(rect);
    // Each side leaves its last pixel to the next one. A 3 x 3 outline is four lines of two
    // pixels, 8 in all with none drawn twice, and the last line brings the pen back.
    gfx_line_to(rect.right() - 1, rect.y);
    gfx_line_to(rect.right() - 1, rect.bottom() - 1);
    gfx_line_to(rect.x, rect.bottom() - 1);
    gfx_line_to(rect.x, rect.y);
}

void gfx_fill_rect(int width, int height) {
    fill_area(rect_at(pen().at, {width, height}), pen().colour, pen().mode);
}

void gfx_draw_pixels(int width, int height, std::span<const Pixel> pixels) {
    gfx_draw_pixels_scaled(width, height, pixels, 1);
}

void gfx_draw_pixels_scaled(int width, int height, std::span<const Pixel> pixels, int factor) {
    if (width <= 0 || height <= 0 || factor <= 0)
        return;
    // Only whole rows count: 25 pixels at width 10 make 2 rows, and the other 5 are left out.
    const std::int64_t rows = std::min<std::int64_t>(height, std::ssize(pixels) / width);
    const Point origin = pen().at;
    const std::optional<Patch> patch =
        patch_of(rect_at(origin, {bounded(std::int64_t{width} * factor), bounded(rows * factor)}));
    if (!patch)
        return;
    const Rect& area = patch->area;
    for (int y = area.y; y < area.bottom(); ++y) {
        // With factor 3 and the pen at y = 5, window row 9 reads source row (9 - 5) / 3 = 1.
        const Pixel* from = pixels.data() + static_cast<std::size_t>((y - origin.y) / factor) * width;
        Pixel* to = patch->surface.row(y);
        for (int x = area.x; x < area.right(); ++x)
            to[x] = from[factor == 1 ? x - origin.x : (x - origin.x) / factor] & colour_bits;
    }
}

void gfx_draw_sharp(int width, int height, std::span<const Pixel> pixels, int scale) {
    const ToolWindow* window = win_drawing_target();
    // Main mode is refused because `pen()` would then give a place in the work area instead of the
    // window. The pixel count is worked out in 64 bits and must be covered in full, as `first`
    // below requires.
    if (!window || drawing.main_mode || width <= 0 || height <= 0 || scale <= 1 ||
        std::ssize(pixels) < std::int64_t{width} * scale * height * scale)
        return;
    Surface picture({width * scale, height * scale}, 0);
    std::ranges::transform(pixels.first(picture.pixels.size()), picture.pixels.begin(),
                           [](Pixel pixel) { return pixel & colour_bits; });
    platform::window_lay_sharp(window->handle, rect_at(pen().at, {width, height}), std::move(picture), scale);
}

void gfx_forget_sharp(int width, int height) {
    if (const ToolWindow* window = win_drawing_target(); window && !drawing.main_mode)
        platform::window_forget_sharp(window->handle, rect_at(pen().at, {width, height}));
}

int gfx_text_width(std::string_view text, const FontMetrics* font) {
    return font ? platform::text_size(face_of(*font), text).width : 0;
}

int gfx_draw_text(std::string_view text, const FontMetrics* font, int width, int height, TextAlign align, bool fill) {
    if (!font)
        return 0;
    const platform::Font face = face_of(*font);
    const Size whole = platform::text_size(face, text);
    const Rect box = rect_at(pen().at, {width == GFX_FIT_TEXT ? whole.width : bounded(width),
                                        height == GFX_FIT_TEXT ? whole.height : bounded(height)});
    const std::string_view kept = fitting_start(face, text, box.width);
    const int spare = box.width - platform::text_size(face, kept).width;
    // A box of 100 with a text of 60 has 40 to spare, giving an indent of 0, 20 or 40 for left,
    // centred and right.
    const int indent = align == TextAlign::left ? 0 : align == TextAlign::right ? spare : spare / 2;
    if (fill)
        fill_area(box, pen().back_colour, GFX_COPY);
    // The shift rounds down for a text taller than its box too: 10 - 13 = -3 becomes -2.
    draw_mask(platform::text_mask(face, kept), {box.x + indent, box.y + ((box.height - whole.height) >> 1)},
              pen().colour);
    return whole.height;
}

void gfx_main_begin() {
    // Pumps before the flag is set, so pending paints are served first.
    evt_step();
    drawing.main_mode = true;
}

void gfx_main_end() {
    drawing.main_mode = false;
}

// Gives out the flag itself, so that `evt_step` can hold it at false while it serves windows and
// their callbacks draw as usual.
bool& gfx_main_mode() {
    return drawing.main_mode;
}

Size& xor_box_size() {
    return drawing.xor_box_size;
}

void util_xor_box(ToolWindow* window, int x, int y, bool show) {
    const Point place = x == -1 ? drawing.xor_box_place : Point{x, y};
    // Showing the box where it already stands is skipped, as it would only be removed and drawn
    // again.
    if (!win_is_open(window) || (show && drawing.xor_box_shown && place == drawing.xor_box_place))
        return;
    // The port comes first because the mode and colour go to the port's own pen.
    win_set_port(window);
    gfx_set_mode(GFX_XOR);
    gfx_set_colour(xor_box_colour);
    // The old outline must go before the place is overwritten, since `flip_xor_box` finds it by
    // that place.
    if (drawing.xor_box_shown)
        flip_xor_box();
    if (show) {
        drawing.xor_box_place = place;
        flip_xor_box();
    }
    // Only the mode is put back; the pen keeps the box's colour and its last position.
    gfx_set_mode(GFX_COPY);
}
