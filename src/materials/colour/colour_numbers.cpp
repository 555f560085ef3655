/*
 * Converts a colour to three whole numbers for a colour model, gives their labels, and puts one
 * edited number back into the colour. An index means the same number in the labels, the numbers
 * and the edit.
 */
#include "materials/colour/colour_numbers.h"

#include "foundation/math/colour_models.h"
#include "foundation/math/numeric.h"

namespace {

int percent(double fraction) {
    return to_int(fraction * 100 + 0.5);
}

} // namespace

std::array<Msg, 3> colour_number_labels(ColourModel model) {
    switch (model) {
    case ColourModel::hsv: return {Msg::hue, Msg::saturation, Msg::value};
    case ColourModel::cmy: return {Msg::cyan, Msg::magenta, Msg::yellow};
    default: return {Msg::red, Msg::green, Msg::blue};
    }
}

std::array<int, 3> colour_numbers(RgbColour colour, ColourModel model) {
    if (model == ColourModel::hsv) {
        const Hsv hsv = rgb_to_hsv(colour);
        return {to_int(hsv.hue), percent(hsv.saturation), percent(hsv.value)};
    }
    const auto number = [model](int level) {
        return percent((model == ColourModel::cmy ? 255 - level : level) / 255.0);
    };
    return {number(colour.r), number(colour.g), number(colour.b)};
}

std::optional<RgbColour> colour_with_number(RgbColour colour, ColourModel model, int index, int number) {
    const bool is_hue = model == ColourModel::hsv && index == 0;
    // Both ends are allowed, so a hue of 360 is accepted.
    if (number < 0 || number > (is_hue ? 360 : 100))
        return std::nullopt;

    if (model == ColourModel::hsv) {
        // The two other parts keep their fractions, since they come from the colour and not from
        // the rounded numbers.
        Hsv hsv = rgb_to_hsv(colour);
        if (is_hue)
            hsv.hue = number;
        else
            (index == 1 ? hsv.saturation : hsv.value) = number / 100.0;
        return hsv_to_rgb(hsv);
    }
    // Red, green and blue round to the nearest level, while an ink is cut down before it is
    // subtracted from 255. At 50 both give 128: 12800 / 100, and 255 - 127.
    colour_channel(colour, index) = model == ColourModel::rgb ? (number * 255 + 50) / 100 : 255 - number * 255 / 100;
    return colour;
}
