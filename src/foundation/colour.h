// foundation/colour.h: the two forms of a colour.
//
// Pictures hold packed words; scenes and palettes hold three integers, which may leave 0..255 while they are worked on.
#pragma once

#include <cstdint>

/// 0x00RRGGBB. The top byte carries coverage where a format keeps it.
using Pixel = std::uint32_t;

/// Each component 0..255.
struct RgbColour {
    int r = 0, g = 0, b = 0;

    friend constexpr bool operator==(const RgbColour&, const RgbColour&) = default;
};

constexpr int pixel_alpha(Pixel pixel) {
    return static_cast<int>(pixel >> 24);
}
constexpr int pixel_red(Pixel pixel) {
    return (pixel >> 16) & 0xFF;
}
constexpr int pixel_green(Pixel pixel) {
    return (pixel >> 8) & 0xFF;
}
constexpr int pixel_blue(Pixel pixel) {
    return pixel & 0xFF;
}

/// Packs the low byte of each component.
constexpr Pixel make_pixel(int red, int green, int blue, int alpha = 0) {
    return (Pixel(alpha) & 0xFF) << 24 | (Pixel(red) & 0xFF) << 16 | (Pixel(green) & 0xFF) << 8 | (Pixel(blue) & 0xFF);
}

constexpr Pixel to_pixel(RgbColour colour) {
    return make_pixel(colour.r, colour.g, colour.b);
}
constexpr RgbColour to_rgb(Pixel pixel) {
    return {pixel_red(pixel), pixel_green(pixel), pixel_blue(pixel)};
}
