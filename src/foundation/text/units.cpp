/*
 * Formats numbers with a precision chosen from their magnitude, and reads typed lengths back; both
 * length functions pass centimetres through unscaled.
 */
#include "foundation/text/units.h"

#include "foundation/text/strings.h"

#include <cmath>

namespace {

int decimals_for(double magnitude) {
    static constexpr struct {
        double below;
        int decimals;
    } steps[] = {{0.001, 6}, {0.1, 4}, {1, 3}, {10, 2}, {1000, 1}};

    // The limits ascend, so the first one above the magnitude decides: 0.05 is below 0.1 and shows
    // as 0.0500. From 1000 on none applies, and 1234.6 shows as 1235.
    if (magnitude != std::trunc(magnitude))
        for (const auto& step : steps)
            if (magnitude < step.below)
                return step.decimals;
    return 0;
}

} // namespace

// Adding zero turns a negative zero, which would show as "-0", into a plain one.
std::string scene_number_format(double value) {
    return text_format("%.*f", decimals_for(std::abs(value)), value + 0.0);
}

std::string scene_number_format(Msg label, double value) {
    return msg_text(label) + scene_number_format(value);
}

std::string scene_length_format(double centimetres) {
    return scene_number_format(centimetres);
}

std::optional<double> scene_length_parse(std::string_view text) {
    return util_str_to_real(text);
}
