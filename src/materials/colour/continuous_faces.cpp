// The kinds of picker that mix a colour: three sliders, the disc and the image.
#include "foundation/math/colour_models.h"
#include "foundation/math/numeric.h"
#include "imagefiles/picture.h"
#include "materials/colour/colour_numbers.h"
#include "materials/colour/face.h"
#include "toolkit/interface/description.h"
#include "toolkit/widgets/draw.h"
#include "toolkit/widgets/value.h"
#include "workbench/palette/controls.h"

#include <algorithm>
#include <array>
#include <climits>
#include <numbers>
#include <utility>

namespace {

constexpr int item_value_slider = 9011, item_disc = 9012;
// The red, green and blue sliders, or those of their inks, take this item and the two after it.
constexpr int item_first_channel = 9021;
constexpr int item_image_slider = 9051, item_image = 9052;

/// Gives the colour of a slider at a value from 0 to 1.
using Ramp = std::function<RgbColour(double)>;

// A square slider counts as vertical.
bool is_horizontal(Size slider) {
    return slider.width > slider.height;
}

/// Paints a ramp into a slider's track, between its end margins, leaving `side` pixels free along both edges.
void paint_ramp(Widget slider, int side, const Ramp& ramp) {
    const Size size = widget_box(slider).size();
    const std::span<Pixel> track = widget_image_pixels(slider, ImageSlot::normal);
    const int margin = widget_margin(slider);
    // The loop below finds its pixels from the widget's box, so a picture of any other size is
    // left alone rather than written out of bounds.
    if (track.size() != pixel_count(size) || margin < 0)
        return;

    const bool horizontal = is_horizontal(size);
    const int steps = (horizontal ? size.width : size.height) - 2 * margin;
    const int thickness = horizontal ? size.height : size.width;
    for (int step = 0; step < steps; ++step) {
        // The first step gets 0 and the last one 1. A track of a single pixel has steps - 1 equal
        // to 0, and the lower limit of 1 keeps that from being a division by zero.
        const Pixel pixel = to_pixel(ramp(double(step) / std::max(steps - 1, 1)));
        // A vertical slider grows upwards while rows count downwards: with a height of 100 and a
        // margin of 10, step 0 goes to row 89 and step 79 to row 10.
        const int along = horizontal ? margin + step : size.height - 1 - margin - step;
        for (int across = side; across < thickness - side; ++across)
            track[horizontal ? across * size.width + along : along * size.width + across] = pixel;
    }
    widget_draw(slider);
}

/// A ramp over the middle half of the slider's thickness.
void colour_picker_bars(Widget slider, const Ramp& ramp) {
    const Rect box = widget_box(slider);
    // The quarter is taken from the shorter edge, whichever way the slider lies: a track 20 pixels
    // thick is painted on its rows 5 to 14.
    paint_ramp(slider, std::min(box.width, box.height) / 4, ramp);
}

struct PadAndSlider {
    Rect pad, slider;
};

/// Centres the two together: a horizontal slider above the pad, a vertical one to its right.
std::optional<PadAndSlider> arrange(const PickerSite& site, std::string_view pad_look, std::string_view slider_look,
                                    int gap) {
    const auto pad = picker_look_size(pad_look), slider = picker_look_size(slider_look);
    if (!pad || !slider)
        return std::nullopt;
    PadAndSlider boxes{site.centred(*pad), site.centred(*slider)};
    // The sum is right only along the axis on which the two follow each other, and only that
    // coordinate is taken from it below. With a pad 100 high, a slider 20 high and a gap of 5, the
    // slider starts at the top of a box of 125 and the pad 25 lower.
    const Rect both = site.centred({pad->width + gap + slider->width, slider->height + gap + pad->height});
    if (is_horizontal(*slider)) {
        boxes.slider.y = both.y;
        boxes.pad.y = boxes.slider.bottom() + gap;
    } else {
        boxes.pad.x = both.x;
        boxes.slider.x = boxes.pad.right() + gap;
    }
    return boxes;
}

/// Red, green and blue, or the inks that take them away. A slider alters only its own channel, so the others do not
/// drift by the rounding of theirs.
class ChannelFace : public PickerFace {
public:
    static constexpr std::array looks{"picker_sliderR", "picker_sliderG", "picker_sliderB"};

    ChannelFace(PickerSite& site, Size size, bool inks) : inks(inks) {
        for (int channel = 0; channel < 3; ++channel) {
            const Widget slider =
                site.add_slider(item_first_channel + channel, looks[channel], box(site, size, channel));
            // The channel at its full value: 255, 0, 0 for the first one, or 0, 255, 255 when it
            // is an ink taken away from white.
            const Pixel pure = to_pixel(with_channel(inks ? RgbColour{255, 255, 255} : RgbColour{}, channel, 1));
            widget_set_replace_colour(slider, pure, ImageSlot::pressed, Redraw::always);
            // The callback keeps the address of this face, so a face must stay where it was built;
            // the factories below make it on the heap.
            widget_on_action(slider, [this, channel](Widget) { moved(channel); });
            sliders[channel] = slider;
        }
    }

    bool show(RgbColour shown) override {
        // The new colour has to be stored before the bars are painted, since they are drawn from
        // it.
        const bool changed = std::exchange(colour, shown) != shown;
        for (int channel = 0; channel < 3; ++channel) {
            const double level = colour_channel(colour, channel) / 255.0;
            // An ink is the complement of its channel: a red of 204 puts the red slider at 0.8 and
            // the first ink's at 0.2.
            control_set_value(sliders[channel], inks ? 1 - level : level);
        }
        paint_bars();
        return changed;
    }

    RgbColour read() const override { return colour; }

private:
    /// Stacked or side by side, with equal gaps around them.
    static Rect box(const PickerSite& site, Size size, int channel) {
        const auto spread = [channel](int room, int extent) {
            // Three sliders leave four gaps: 100 pixels with sliders of 20 give gaps of 10 and
            // offsets of 10, 40 and 70.
            const int gap = (room - 3 * extent) / 4;
            return gap + channel * (extent + gap);
        };
        Rect box = site.centred(size);
        if (is_horizontal(size))
            box.y = site.area.y + spread(site.area.height, size.height);
        else
            box.x = site.area.x + spread(site.area.width, size.width);
        return box;
    }

    RgbColour with_channel(RgbColour base, int channel, double value) const {
        // The value is a slider's, from 0 to 1. The level is a byte, and an ink at 1 leaves
        // nothing of its channel.
        const int level = to_int(value * 255);
        colour_channel(base, channel) = inks ? 255 - level : level;
        return base;
    }

    void paint_bars() const {
        // Each bar shows what the whole colour would become if its slider stood there. It
        // therefore depends on the other two channels as well, and one change repaints all three.
        for (int channel = 0; channel < 3; ++channel)
            colour_picker_bars(sliders[channel], [&](double value) { return with_channel(colour, channel, value); });
    }

    void moved(int channel) {
        // Only the slider that moved is read; the other two channels keep the bytes they have.
        colour = with_channel(colour, channel, widget_main_value(sliders[channel]));
        paint_bars();
        picker_choose(colour);
    }

    bool inks;
    RgbColour colour;
    std::array<Widget, 3> sliders;
};

/// Hue around a disc and saturation outwards; the value is on a slider, and the disc darkens with it.
class DiscFace : public PickerFace {
public:
    static constexpr std::string_view pad_look = "hls_picker", slider_look = "picker_hls_slider";
    static constexpr int gap = 5;

    DiscFace(PickerSite& site, const PadAndSlider& boxes)
        : disc(site.add_pad(item_disc, pad_look, boxes.pad, WidgetType::round_pad)),
          slider(site.add_slider(item_value_slider, slider_look, boxes.slider)) {
        widget_set_exempt_colour(disc, itf_background(site.window), ImageSlot::normal);
        widget_on_action(disc, [this](Widget) { disc_moved(); });
        widget_on_action(slider, [this](Widget) { slider_moved(); });
    }

    bool show(RgbColour colour) override {
        // Changes are compared as bytes of red, green and blue, so a difference in hue that does
        // not reach the colour, as with a black, is no change.
        const RgbColour before = read();
        hsv = rgb_to_hsv(colour);
        control_set_value(slider, hsv.value);
        paint_disc();
        paint_bar();
        return read() != before;
    }

    RgbColour read() const override { return hsv_to_rgb(hsv); }

private:
    void paint_disc() const {
        // The shade depends on the value alone and runs from 0 for black to 127 at full value.
        const int grey = to_int(hsv.value * 255) / 2;
        // Only the marker is rounded to whole degrees; the stored hue keeps its fraction.
        const SinCos hue = util_sincos_deg(to_int(hsv.hue));
        widget_set_modulate(disc, make_pixel(grey, grey, grey), ImageSlot::normal);
        // The disc's vertical axis points down, hence the minus: a hue of 90 at full saturation
        // puts the marker at 0, -1. It moves without a report, which would replace the stored hue
        // by the rounded one.
        widget_set_values(disc, hue.cos * hsv.saturation, -hue.sin * hsv.saturation, Redraw::never, Notify::never);
        widget_draw(disc);
    }

    void paint_bar() const {
        // The bar does not depend on the current value, so it is repainted only when hue or
        // saturation change.
        colour_picker_bars(slider, [&](double value) { return hsv_to_rgb({hsv.hue, hsv.saturation, value}); });
    }

    void disc_moved() {
        const double right = widget_x_value(disc), down = widget_y_value(disc);
        // The inverse of paint_disc: a marker at 0, -1 has an angle of -90 degrees, which makes
        // 450 and then 90. The remainder brings the sum, which lies between 180 and 540, back
        // below 360.
        hsv.hue = std::fmod(360 - std::atan2(down, right) / std::numbers::pi * 180, 360);
        // A marker outside the unit circle, as in a corner of the square range, counts as one on
        // the rim.
        hsv.saturation = std::min(std::hypot(right, down), 1.0);
        paint_bar();
        picker_choose(read());
    }

    void slider_moved() {
        hsv.value = widget_main_value(slider);
        // At black the hue and saturation are given up too, so raising the slider again does not
        // bring the earlier hue back. The bar shows both and has to follow.
        if (hsv.value == 0) {
            hsv = {};
            paint_bar();
        }
        // This darkens the disc and also puts the marker where the stored hue and saturation are,
        // which matters after the reset above.
        paint_disc();
        picker_choose(read());
    }

    Widget disc, slider;
    Hsv hsv;
};

/// Hue and lightness come from the pixels of a picture. The slider varies the saturation, or the lightness of a grey.
class ImageFace : public PickerFace {
public:
    static constexpr std::string_view pad_look = "korvel_picker", slider_look = "korvel_pickerb";
    static constexpr int gap = 1;

    ImageFace(PickerSite& site, const PadAndSlider& boxes)
        : image(site.add_pad(item_image, pad_look, boxes.pad, WidgetType::cross_pad)),
          slider(site.add_slider(item_image_slider, slider_look, boxes.slider)), size(boxes.pad.size()),
          inset(widget_margin(image)), usable{size.width - 2 * inset, size.height - 2 * inset} {
        widget_on_action(image, [this](Widget) { marker_moved(); });
        widget_on_action(slider, [this](Widget) { slider_moved(); });
    }

    bool show(RgbColour colour) override {
        const RgbColour before = read();
        // The picture need not contain the colour. The marker goes to the closest pixel, while the
        // face keeps the exact colour it was given.
        const Point nearest = nearest_pixel(colour);
        // Rows count from the top and the pad from the bottom. A report from here would make
        // marker_moved put the pixel's colour in place of the one being shown.
        widget_set_values(image, nearest.x, usable.height - nearest.y, Redraw::always, Notify::never);
        hls = rgb_to_hls(colour);
        grey = hls.saturation < grey_below;
        show_slider();
        return read() != before;
    }

    RgbColour read() const override { return hls_to_rgb(hls); }

private:
    static constexpr double grey_below = 0.08;

    RgbColour pixel_at(std::span<const Pixel> pixels, Point point) const {
        // The point counts from the top left of what the margin leaves, the index from that of the
        // whole picture: with a margin of 4 and a width of 100, the point 10, 2 is pixel 6 * 100 +
        // 14 = 614.
        const auto index = std::size_t(inset + point.y) * size.width + inset + point.x;
        return index < pixels.size() ? to_rgb(pixels[index]) : RgbColour{};
    }

    // Tries every pixel inside the margin and adds up the differences of the three channels, so
    // 10, 20, 30 and 12, 20, 25 are 7 apart.
    Point nearest_pixel(RgbColour colour) const {
        const std::span<const Pixel> pixels = widget_image_pixels(image, ImageSlot::normal);
        Point nearest;
        int least = INT_MAX;
        for (int y = 0; y < usable.height; ++y) {
            for (int x = 0; x < usable.width; ++x) {
                const auto [r, g, b] = pixel_at(pixels, {x, y});
                const int distance = std::abs(r - colour.r) + std::abs(g - colour.g) + std::abs(b - colour.b);
                // Of equally close pixels the first one wins, from the top row down and from left
                // to right, so the same colour gets the same place each time.
                if (distance < least) {
                    least = distance;
                    nearest = {x, y};
                }
            }
        }
        return nearest;
    }

    Hls with_slider_at(double value) const {
        // Hue, lightness, saturation: the slider replaces the second for a grey and the third for
        // a colour.
        return grey ? Hls{hls.hue, value, hls.saturation} : Hls{hls.hue, hls.lightness, value};
    }

    void show_slider() const {
        // The mode in grey has to be settled before this, as it decides both where the thumb goes
        // and what the ramp shows.
        control_set_value(slider, grey ? hls.lightness : hls.saturation);
        paint_ramp(slider, widget_margin(slider), [&](double value) { return hls_to_rgb(with_slider_at(value)); });
    }

    void marker_moved() {
        // The far ends of the ranges lie one past the last pixel. A marker at the very bottom has
        // the value 0, which gives the row usable.height, and is taken back to the last row.
        const Point point{std::min(to_int(widget_x_value(image) + 0.5), usable.width - 1),
                          std::min(usable.height - to_int(widget_y_value(image) + 0.5), usable.height - 1)};
        Hls picked = rgb_to_hls(pixel_at(widget_image_pixels(image, ImageSlot::normal), point));
        // Between two coloured pixels the slider's saturation is kept: at 0.3 it stays 0.3 even if
        // the new pixel has 0.9. Coming from a grey, or going to one, the pixel's own saturation
        // is taken.
        const bool was_grey = std::exchange(grey, picked.saturation < grey_below);
        // The slider of a grey stood for a lightness, which is no saturation to carry over.
        if (!grey && !was_grey)
            picked.saturation = hls.saturation;
        hls = picked;
        show_slider();
        picker_choose(read());
    }

    void slider_moved() {
        // The mode stays as it is here, so a saturation dragged down to 0 does not turn the slider
        // into one for lightness under the user's hand.
        hls = with_slider_at(widget_main_value(slider));
        picker_choose(read());
    }

    Widget image, slider;
    Size size;
    int inset;
    // Computed from the size and the margin in the constructor's list, so it must stay declared
    // after both.
    Size usable;
    Hls hls;
    bool grey = true;
};

std::unique_ptr<PickerFace> channel_face(PickerSite& site, bool inks) {
    // The first look's size serves all three sliders. Without a usable size there is no face, and
    // the caller gets null.
    const auto size = picker_look_size(ChannelFace::looks[0]);
    return size ? std::make_unique<ChannelFace>(site, *size, inks) : nullptr;
}

// A face fits here when it names its two looks and its gap and can be built from the site and the
// two boxes. The result is null when either look has no usable size.
template <class Face>
std::unique_ptr<PickerFace> pad_and_slider_face(PickerSite& site) {
    const auto boxes = arrange(site, Face::pad_look, Face::slider_look, Face::gap);
    return boxes ? std::make_unique<Face>(site, *boxes) : nullptr;
}

} // namespace

std::unique_ptr<PickerFace> picker_face_rgb(PickerSite& site) {
    return channel_face(site, false);
}

std::unique_ptr<PickerFace> picker_face_cmy(PickerSite& site) {
    return channel_face(site, true);
}

std::unique_ptr<PickerFace> picker_face_disc(PickerSite& site) {
    return pad_and_slider_face<DiscFace>(site);
}

std::unique_ptr<PickerFace> picker_face_image(PickerSite& site) {
    return pad_and_slider_face<ImageFace>(site);
}
