#include "render/shade/background.h"

#include "foundation/math/numeric.h"
#include "render/shade/colour_math.h"
#include "scene/stage/camera.h"

namespace {

/// The shares of the bottom colour and of the top colour.
struct GradientShares {
    double bottom, top;
};

GradientShares gradient_shares(const BackgroundSettings& background, double height) {
    if (background.bg_power == 1) {
        const double top = (std::clamp(3 * height, -1.0, 1.0) + 1) / 2;
        return {1 - top, top};
    }
    const double from_level = std::abs(background.bg_level - height);
    const double bottom = from_level > 1 ? 0 : util_fast_pow(1 - from_level, background.bg_power);
    return {bottom, 1 - bottom};
}

/// The angle, 0..359, by which `side` turns about `sight`, right-handed, to point along `up` in the picture plane.
int dial_angle(const Vec3& sight, const Vec3& side, const Vec3& up) {
    const double sine = dot(cross(sight, side), up), cosine = dot(side, up);
    // An up vector that is unset, or has no direction in the picture, is at right angles to the side.
    if (sine == 0 && cosine == 0)
        return 90;
    return (to_int(std::round(std::atan2(sine, cosine) / radians_per_degree)) + 360) % 360;
}

} // namespace

void background_prepare() {
    BackgroundSettings& background = background_settings();
    background.bg_uniform = background.bg_top == background.bg_bottom;

    const Vec3 sight = camera().direction;
    Vec3 across = cross(sight, {1, 0, 0});
    if (dot(across, across) == 0)
        across = cross(sight, {0, 1, 0});
    background.bg_side = normalised(cross(sight, normalised(across)));
    // Until a gradient is given a direction, it runs up the picture, so that the top colour shows at the top: along
    // the camera's up, or at right angles to the side where that has no direction in the picture.
    if (background.bg_up == Vec3{} && !background.bg_uniform) {
        const Vec3 up = camera().up - dot(camera().up, sight) * sight;
        background.bg_up = dot(up, up) > 0 ? normalised(up) : cross(sight, background.bg_side);
    }
    const Vec3 up = background.bg_up == Vec3{} ? camera().up : background.bg_up;
    background.bg_dial = dial_angle(sight, background.bg_side, up);
}

RgbColour background_colour(Vec3 dir, const BackgroundSettings& background, const AtmosphereSettings& atmosphere) {
    if (atmosphere.atm_on)
        return atmosphere.atm_colour;
    if (background.bg_top == background.bg_bottom)
        return background.bg_top;

    const GradientShares shares = gradient_shares(background, dot(dir, background.bg_up));
    const int top = colour_level(shares.top * 255), bottom = colour_level(shares.bottom * 255);
    if (top >= 255)
        return background.bg_top;
    if (bottom >= 255)
        return background.bg_bottom;
    return colour_clamped(colour_weighted(background.bg_top, top) + colour_weighted(background.bg_bottom, bottom));
}
