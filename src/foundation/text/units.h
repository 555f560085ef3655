// foundation/text/units.h: numbers and lengths as the palettes show and read them.
//
// Lengths are held, shown and typed in centimetres. A whole number has no decimals; any other has from six to none,
// fewer as it grows.
#pragma once

#include "foundation/messages.h"

#include <optional>

std::string scene_number_format(double value);
/// The message, directly followed by the number.
std::string scene_number_format(Msg label, double value);
std::string scene_length_format(double centimetres);
/// Centimetres, or nothing when the text is not a number.
std::optional<double> scene_length_parse(std::string_view text);
