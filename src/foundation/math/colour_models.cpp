/*
 * Converts between RGB and the hue models, with red at 0 degrees, green at 120 and blue at 240.
 * From RGB, Extremes gives brightness and saturation, and hue_of the angle. The way back derives a
 * highest and a lowest level and places each channel at or between them. Greys are sorted out
 * first, since they have no hue.
 */
#include "foundation/math/colour_models.h"

#include "foundation/math/numeric.h"

#include <algorithm>

namespace {

constexpr double grey_saturation = 1e-05;
constexpr double per_sector = 1.0 / 60;

RgbColour truncated(double red, double green, double blue) {
    return {to_int(red), to_int(green), to_int(blue)};
}

// std::fmod keeps the sign, so -390 becomes -30 and then 330. A tiny negative hue can round up to
// 360 itself.
double within_turn(double hue) {
    hue = std::fmod(hue, 360);
    return hue < 0 ? hue + 360 : hue;
}

struct Extremes {
    int max, min;

    explicit Extremes(RgbColour colour)
        : max(std::max({colour.r, colour.g, colour.b})), min(std::min({colour.r, colour.g, colour.b})) {}
    double spread() const { return static_cast<double>(max) - min; }
};

/// Of a colour that is not grey.
double hue_of(RgbColour colour, Extremes extremes) {
    // From 0 for the largest component to 1 for the smallest; a grey would divide by zero here.
    const auto lack = [&](double component) { return (extremes.max - component) / extremes.spread(); };
    const double red = lack(colour.r), green = lack(colour.g), blue = lack(colour.b);
    // With red largest the sector can be negative: (200, 0, 100) gives 0.5 - 1 = -0.5, so -30
    // degrees, which wraps to 330.
    const double sector = colour.b == extremes.max   ? green + 4 - red
                          : colour.g == extremes.max ? red + 2 - blue
                                                     : blue - green;
    return within_turn(sector * 60);
}

double hls_component(double low, double high, double hue) {
    hue = within_turn(hue);
    if (hue < 60)
        return low + (high - low) * hue / 60;
    if (hue < 180)
        return high;
    return hue < 240 ? low + (high - low) * (240 - hue) / 60 : low;
}

} // namespace

RgbColour hsv_to_rgb(Hsv colour) {
    const double top = colour.value * 255, saturation = colour.saturation;
    if (saturation < grey_saturation)
        return truncated(top, top, top);
    const double position = within_turn(colour.hue) * per_sector;
    const int sector = to_int(position);
    const double fraction = position - sector;
    const double bottom = top * (1 - saturation);
    const double falling = top * (1 - saturation * fraction), rising = top * (1 - saturation * (1 - fraction));
    // Hue 90 at full saturation and value is sector 1, fraction 0.5, and gives (127, 255, 0). The
    // default serves sector 0, and also 6 when the hue has rounded up to 360.
    switch (sector) {
    case 1: return truncated(falling, top, bottom);
    case 2: return truncated(bottom, top, rising);
    case 3: return truncated(bottom, falling, top);
    case 4: return truncated(rising, bottom, top);
    case 5: return truncated(top, bottom, falling);
    default: return truncated(top, rising, bottom);
    }
}

Hsv rgb_to_hsv(RgbColour colour) {
    const Extremes extremes(colour);
    const double saturation = extremes.max != 0 ? extremes.spread() / extremes.max : 0;
    return {saturation < grey_saturation ? 0 : hue_of(colour, extremes), saturation, extremes.max / 255.0};
}

RealRgb hls_to_rgb_real(Hls colour) {
    const auto [hue, lightness, saturation] = colour;
    if (saturation < grey_saturation)
        return {lightness, lightness, lightness};
    // Both levels lie equally far from the lightness: 0.25 with saturation 0.5 gives 0.375 and
    // 0.125. The two formulas meet at 0.5.
    const double high =
        lightness > 0.5 ? lightness + saturation - lightness * saturation : lightness * (1 + saturation);
    const double low = 2 * lightness - high;
    return {hls_component(low, high, hue + 120), hls_component(low, high, hue), hls_component(low, high, hue - 120)};
}

RgbColour hls_to_rgb(Hls colour) {
    const RealRgb real = hls_to_rgb_real(colour);
    return truncated(real.r * 255, real.g * 255, real.b * 255);
}

Hls rgb_to_hls(RgbColour colour) {
    const Extremes extremes(colour);
    const double sum = static_cast<double>(extremes.max) + extremes.min;
    const double lightness = std::trunc(sum / 2) / 255;
    if (extremes.spread() == 0)
        return {0, lightness, 0};
    // The divisor is the widest spread possible at this sum, so (255, 255, 254) has saturation 1.
    return {hue_of(colour, extremes), lightness, extremes.spread() / std::max(sum < 256 ? sum : 510 - sum, 1.0)};
}
