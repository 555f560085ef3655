// render/shade/colour_math.h: the integer colour arithmetic of the shading.
//
// A product of two colour values is shifted right by 8, not divided by 255, so white times white is 254. Stored shaders
// were tuned under that rule.
#pragma once

#include "foundation/colour.h"

#include <algorithm>

constexpr RgbColour colour_white{255, 255, 255};

constexpr RgbColour operator+(RgbColour a, RgbColour b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
constexpr RgbColour& operator+=(RgbColour& a, RgbColour b) {
    return a = a + b;
}

constexpr RgbColour colour_product(RgbColour a, RgbColour b) {
    return {a.r * b.r >> 8, a.g * b.g >> 8, a.b * b.b >> 8};
}
/// Times `weight` / 256.
constexpr RgbColour colour_weighted(RgbColour colour, int weight) {
    return colour_product(colour, {weight, weight, weight});
}

constexpr RgbColour colour_clamped(RgbColour colour) {
    return {std::clamp(colour.r, 0, 255), std::clamp(colour.g, 0, 255), std::clamp(colour.b, 0, 255)};
}

constexpr int colour_largest(RgbColour colour) {
    return std::max(colour.r, std::max(colour.g, colour.b));
}
constexpr int colour_smallest(RgbColour colour) {
    return std::min(colour.r, std::min(colour.g, colour.b));
}

/// Truncates toward zero. Far outside the range of colours, and for what is not a number, the result is merely defined.
constexpr int colour_level(double value) {
    constexpr double limit = 32767;
    return static_cast<int>(value > -limit ? (value < limit ? value : limit) : -limit);
}

constexpr RgbColour colour_scaled(RgbColour colour, double factor) {
    return {colour_level(colour.r * factor), colour_level(colour.g * factor), colour_level(colour.b * factor)};
}
