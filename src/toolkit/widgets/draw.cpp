/*
 * Draws widgets straight into the window's port. A full draw goes frame, background, contents by
 * widget type, postdraw callback and last the keyboard's ring, while a change of value redraws
 * just a bar's picture or a pad's marker. Pictures take their colour effects in one scratch
 * buffer, and bars are then layered in a second one before they are shown. A pad's marker is XORed
 * over its face, and the record remembers where it lies so that it can be taken off again. Port,
 * mode and colour are shared by all drawing, so they are set anew after steps that may change
 * them.
 */
#include "toolkit/widgets/draw.h"

#include "toolkit/widgets/record.h"
#include "toolkit/window/window.h"

#include <algorithm>

namespace {

// How much further than the box an erase reaches. It has to agree with `widget_frame_depth`, or
// the outer ring of a frame would stay behind.
constexpr int frame_thickness = 3;

// Two buffers, because a bar reads a layer's effects from one while it writes its composition into
// the other.
struct Scratch {
    std::vector<Pixel> effects, composition;
};

Scratch scratch;

// The buffer grows but does not shrink here, and old pixels stay in it. Growing can move it, which
// ends the life of spans handed out earlier from the same buffer.
std::span<Pixel> at_least(std::vector<Pixel>& buffer, std::size_t count) {
    if (buffer.size() < count)
        buffer.resize(count);
    return std::span(buffer).first(count);
}

/// Combines each channel of a pixel with the same channel of a colour.
template <class Rule>
Pixel per_channel(Pixel pixel, Pixel colour, Rule rule) {
    return make_pixel(rule(pixel_red(pixel), pixel_red(colour)), rule(pixel_green(pixel), pixel_green(colour)),
                      rule(pixel_blue(pixel), pixel_blue(colour)));
}

/// Picture files may keep coverage in the top byte, which is no part of the colour.
bool has_colour(Pixel pixel, OptionalColour colour) {
    // An empty colour equals no pixel, so callers can pass an unset key or exemption without a
    // test.
    return (pixel & 0xFFFFFF) == colour;
}

void fill_box(const Rect& box, Pixel colour) {
    gfx_set_colour(colour);
    gfx_move_to(box.origin());
    gfx_fill_rect(box.width, box.height);
}

void start_drawing(const WidgetRecord& widget) {
    win_set_port(widget.window);
    gfx_set_mode(GFX_COPY);
}

void draw_face(WidgetRecord& widget, ImageSlot slot) {
    const WidgetImage& image = widget.image(slot);
    if (image.pixels.empty())
        return;
    gfx_move_to(widget.box.origin());
    const std::span<const Pixel> shown = widget_image_effects(image, widget.enabled);
    gfx_draw_pixels(image.width, image.height, shown);
    // The same address means that no effect was applied. The sharp picture holds the plain
    // colours, so under a tint or a replaced colour it would show the wrong ones and is dropped
    // instead.
    if (!image.sharp.empty() && shown.data() == image.pixels.data())
        gfx_draw_sharp(image.width, image.height, image.sharp, image.sharp_scale);
    else
        gfx_forget_sharp(image.width, image.height);
}

void draw_captions(const WidgetRecord& widget) {
    for (int index = 0; index < widget.item_count(); ++index)
        widget_draw_item(widget.handle, index);
}

/// The picture of a bar, built up in layers so that it reaches the window in one piece.
class Composition {
public:
    Composition(const WidgetRecord& bar, Size size)
        : bar(bar), whole(rect_at({}, size)), pixels(gfx_scratch2(std::size_t(size.width) * size.height)) {
        // The scratch buffer still holds an earlier bar, which would show wherever no layer covers
        // it.
        std::fill(pixels.begin(), pixels.end(), bar.background.value_or(widget_erase_colour()));
    }

    /// Lays a picture with its corner at `origin`, keeping what falls inside `part`.
    void lay(const WidgetImage& image, Point origin, const Rect& part, OptionalColour key = {}) {
        const auto source = widget_image_effects(image, bar.enabled);
        const Rect placed = rect_at(origin, {image.width, image.height});
        // Clipping to `whole` as well keeps both indices below in range when a layer is larger
        // than the bar or starts outside it.
        const Rect area = rect_intersection(rect_intersection(placed, part), whole);
        for (int y = area.y; y < area.bottom(); ++y) {
            for (int x = area.x; x < area.right(); ++x) {
                const std::size_t from = std::size_t(y - origin.y) * image.width + (x - origin.x);
                // The key is looked for in the picture as it was, since a tint would hide it.
                if (!has_colour(image.pixels[from], key))
                    pixels[std::size_t(y) * whole.width + x] = source[from];
            }
        }
    }

    void draw() const {
        gfx_move_to(bar.box.origin());
        gfx_draw_pixels(whole.width, whole.height, pixels);
    }

private:
    const WidgetRecord& bar;
    Rect whole;
    std::span<Pixel> pixels;
};

/// Where a thumb starts so that it lies inside the bar as far as it can.
int thumb_inside(int start, int thumb_extent, int bar_extent) {
    // With a bar of 100 and a thumb of 20, a start of 95 becomes 80 and one of -5 becomes 0. A
    // thumb longer than the bar starts at 0 and is cut off at the far end.
    return std::max(0, std::min(start, bar_extent - thumb_extent));
}

void draw_bar(WidgetRecord& bar) {
    const WidgetImage& track = bar.image(ImageSlot::normal);
    const WidgetImage& fill = bar.image(ImageSlot::pressed);
    const WidgetImage& thumb = bar.image(ImageSlot::thumb);
    const bool vertical = bar.type == WidgetType::vbar;
    // Pixels from the bottom or from the left. In a vertical picture 100 high, a level of 30 shows
    // the fill in rows 70 to 99 and leaves the track above them.
    const int level = vertical ? bar.y_axis.position : bar.x_axis.position;

    Rect whole{0, 0, std::max(track.width, fill.width), std::max(track.height, fill.height)};
    // Without a track there is nothing to show beyond the fill, so the picture ends at the level,
    // and at level 0 nothing is drawn.
    if (!vertical && track.pixels.empty())
        whole.width = std::min(whole.width, level);
    if (whole.empty())
        return;

    Composition composition(bar, whole.size());
    composition.lay(track, {}, whole);
    if (vertical)
        composition.lay(fill, {0, whole.height - fill.height}, {0, whole.height - level, whole.width, level});
    else
        composition.lay(fill, {}, {0, 0, level, whole.height});
    if (bar.thumb_shown) {
        // The thumb is centred on the level: 11 wide at level 30, it starts at 25 and covers 25 to
        // 35.
        const int x = vertical ? (whole.width - thumb.width) / 2 : level - thumb.width / 2;
        const int y = vertical ? whole.height - (thumb.height + 1) / 2 - level : (whole.height - thumb.height) / 2;
        const Point origin{thumb_inside(x, thumb.width, whole.width), thumb_inside(y, thumb.height, whole.height)};
        composition.lay(thumb, origin, whole, thumb.key);
    }
    composition.draw();
}

// A second call at the same point restores the pixels, provided that nothing has painted over them
// in between.
void flip_marker(Point point) {
    gfx_set_mode(GFX_XOR);
    gfx_set_colour(widget_xor_colour());
    widget_draw_plus(point.x, point.y);
    gfx_set_mode(GFX_COPY);
}

void draw_contents(WidgetRecord& widget) {
    switch (widget.type) {
    case WidgetType::button:
    case WidgetType::picture:
    case WidgetType::label:
        draw_face(widget, widget.pressed ? ImageSlot::pressed : ImageSlot::normal);
        draw_captions(widget);
        break;
    case WidgetType::vbar:
    case WidgetType::hbar: draw_bar(widget); break;
    case WidgetType::cross_pad:
    case WidgetType::round_pad:
        draw_face(widget, ImageSlot::normal);
        if (widget.type == WidgetType::cross_pad)
            draw_captions(widget);
        // Comes last, since the face would cover the marker. `widget_draw` has already cleared the
        // old one, so this call only puts one on.
        widget_draw_crosshair(widget.handle, true);
        break;
    case WidgetType::list:
        draw_face(widget, ImageSlot::normal);
        for (int index = widget.top; index < widget.item_count(); ++index)
            widget_draw_list_item(widget.handle, index);
        break;
    }
}

} // namespace

std::span<Pixel> gfx_scratch(std::size_t count) {
    return at_least(scratch.effects, count);
}

std::span<Pixel> gfx_scratch2(std::size_t count) {
    return at_least(scratch.composition, count);
}

void gfx_scratch_free() {
    scratch = {};
}

void widget_modulate_pixels(std::span<const Pixel> source, std::span<Pixel> destination, Pixel modulate,
                            OptionalColour exempt) {
    // A factor of 64 halves a channel; 200 with a factor of 192 comes to 300 and is held at 255.
    const auto scale = [](int channel, int factor) { return std::min(255, channel * factor / 128); };
    for (std::size_t i = 0; i < std::min(source.size(), destination.size()); ++i)
        destination[i] = has_colour(source[i], exempt) ? source[i] : per_channel(source[i], modulate, scale);
}

// Without an effect this returns the picture's own pixels, which `draw_face` recognises by their
// address. Otherwise the result lies in the shared buffer, and the next call overwrites it.
std::span<const Pixel> widget_image_effects(const WidgetImage& image, bool enabled) {
    const bool replacing = image.replace_from && image.replace_to;
    const bool tinting = !enabled && image.disabled_tint;
    if (!replacing && !tinting && !image.modulate)
        return image.pixels;

    // Keeps a fifth of the distance from the tint: 200 with a tint of 100 becomes 120.
    const auto fade = [](int channel, int tint) { return tint + (channel - tint) / 5; };
    const auto result = gfx_scratch(image.pixels.size());
    std::transform(image.pixels.begin(), image.pixels.end(), result.begin(), [&](Pixel pixel) {
        if (replacing && has_colour(pixel, image.replace_from))
            pixel = *image.replace_to;
        return tinting && !has_colour(pixel, image.exempt) ? per_channel(pixel, *image.disabled_tint, fade) : pixel;
    });
    // Works in place, as each pixel depends on itself alone. The exemption is compared with the
    // colours left by the steps above, not with those of the picture.
    if (image.modulate)
        widget_modulate_pixels(result, result, *image.modulate, image.exempt);
    return result;
}

void widget_draw(Widget widget) {
    const auto record = widget_pin(widget);
    if (!record || !record->visible)
        return;
    start_drawing(*record);
    // The marker has to come off while the pixels that it was XORed into are still there.
    widget_draw_crosshair(widget, false);
    start_drawing(*record);
    if (record->frame)
        widget_draw_frame(record->box, *record->frame);
    if (record->background)
        fill_box(record->box, *record->background);
    draw_contents(*record);
    record->on.postdraw(widget);
    // The callback may have left another port or mode behind.
    start_drawing(*record);
    widget_draw_key_mark(*record);
}

void widget_draw_value(Widget widget) {
    const auto record = widget_pin(widget);
    if (!record || !record->visible)
        return;
    if (record->is_bar()) {
        start_drawing(*record);
        draw_bar(*record);
        widget_draw_key_mark(*record);
    }
    // Does nothing for a widget that is not a pad.
    widget_draw_crosshair(widget, true);
}

void widget_draw_window(const ToolWindow* window) {
    for (const auto& record : widget_ring(window))
        widget_draw(record->handle);
}

void widget_draw_crosshair(Widget pad, bool show) {
    const auto record = widget_pin(pad);
    if (!record || !record->visible || !record->is_pad())
        return;
    start_drawing(*record);
    // Taken off where it was drawn and not where the value is now, since the value may have
    // changed already.
    if (record->marker)
        flip_marker(*record->marker);
    record->marker.reset();
    if (show && record->thumb_shown) {
        // Values count upwards and rows downwards: in a box from row 10 with a height of 100,
        // position 30 gives row 80.
        record->marker = {record->box.x + record->x_axis.position, record->box.bottom() - record->y_axis.position};
        flip_marker(*record->marker);
    }
}

void widget_erase(WidgetRecord& widget) {
    if (!widget.visible || !widget_erase_on())
        return;
    // Comes before the port is set, because erasing the ring also redraws the widgets that it
    // crosses.
    widget_erase_key_mark(widget);
    start_drawing(widget);
    // This also forgets the marker's place; otherwise the next draw would XOR a stray marker onto
    // the erased area.
    widget_draw_crosshair(widget.handle, false);
    const int rim = widget.frame ? frame_thickness : 0;
    const Rect& box = widget.box;
    fill_box({box.x - rim, box.y - rim, box.width + 2 * rim, box.height + 2 * rim}, widget_erase_colour());
    if (std::ranges::any_of(widget.images, [](const WidgetImage& image) { return !image.sharp.empty(); })) {
        gfx_move_to(box.origin());
        gfx_forget_sharp(box.width, box.height);
    }
}

// The ring covers `width` + 1 by `height` + 1 pixels. A half without a colour is left undrawn.
void widget_draw_bevel(int x, int y, int width, int height, OptionalColour top_left, OptionalColour bottom_right) {
    if (top_left) {
        gfx_set_colour(*top_left);
        gfx_move_to(x, y);
        gfx_line_by(0, -height);
        gfx_line_by(width, 0);
    }
    if (bottom_right) {
        gfx_set_colour(*bottom_right);
        gfx_move_to(x + 1, y);
        gfx_line_by(width - 1, 0);
        // Lines leave out their end, and a hairline frame would show the gap in its top-right corner.
        gfx_line_by(0, -height - 1);
    }
}

void widget_draw_frame(const Rect& box, const BevelColours& colours) {
    // The -1 allows for that extra pixel: a box 100 wide at distance 3 passes 105 and gets a ring
    // of 106, which is 100 and 3 on either side.
    const auto ring = [&](int distance, OptionalColour top_left, OptionalColour bottom_right) {
        widget_draw_bevel(box.x - distance, box.bottom() + distance - 1, box.width + 2 * distance - 1,
                          box.height + 2 * distance - 1, top_left, bottom_right);
    };
    static_assert(widget_frame_depth == 3);
    ring(3, colours.top_outer, colours.bottom_outer);
    ring(2, colours.top_middle, colours.bottom_middle);
    ring(1, colours.top_inner, colours.bottom_inner);
}

// The strokes cover distances 2 to 5 from the point and leave the middle open. They share no
// pixel, which matters under XOR, where a pixel drawn twice would vanish.
void widget_draw_plus(int x, int y) {
    constexpr int gap = 2, stroke = 4;
    for (const Point direction : {Point{0, -1}, Point{0, 1}, Point{-1, 0}, Point{1, 0}}) {
        gfx_move_to(x + gap * direction.x, y + gap * direction.y);
        gfx_line_by(stroke * direction.x, stroke * direction.y);
    }
}
