// materials/colour/colour_numbers.h: a colour as the three whole numbers of the picker's fields.
//
// A hue is in degrees and every other number in percent.
#pragma once

#include "foundation/colour.h"
#include "foundation/message_ids.h"

#include <array>
#include <optional>

enum class ColourModel { rgb, hsv, cmy };

std::array<Msg, 3> colour_number_labels(ColourModel model);
std::array<int, 3> colour_numbers(RgbColour colour, ColourModel model);
/// The colour with one of its numbers replaced; nothing when the number is out of range.
std::optional<RgbColour> colour_with_number(RgbColour colour, ColourModel model, int index, int number);

/// Red, green or blue.
constexpr int& colour_channel(RgbColour& colour, int index) {
    return index == 0 ? colour.r : index == 1 ? colour.g : colour.b;
}
