/*
 * Turns one slider value into a highlight grey and a reflection grey, and reads the value back
 * from those two colours.
 */
#include "materials/editing/finish.h"

#include "scene/material/accessors.h"

#include <algorithm>
#include <cmath>

namespace {

RgbColour grey(double level) {
    const auto value = static_cast<decltype(RgbColour::r)>(std::clamp(level, 0.0, 255.0));
    return {value, value, value};
}

} // namespace

bool material_finish_set(double finish, double brightest_specular) {
    const double sine = std::sin(finish);
    material_specular_set(grey(sine * sine * brightest_specular));
    material_reflection_set(grey((finish - finish_mirror_start) * finish_grey_per_unit));
    return finish > finish_mirror_start;
}

double material_finish_get(double brightest_specular) {
    // Any reflection decides the value alone, since the highlight falls again past pi / 2: a red
    // of 89.25 gives 1.5 + 0.5.
    if (const double reflection = material_reflection_get().r; reflection > 0)
        return finish_mirror_start + reflection / finish_grey_per_unit;
    return std::asin(std::sqrt(std::clamp(material_specular_get().r / brightest_specular, 0.0, 1.0)));
}
