// foundation/math/colour_models.h: HSV, HLS and CMY, for the colour pickers and the CAD colour tables.
//
// Hues are in degrees and the other components run from 0 to 1. Conversions to RGB truncate, so a round trip may
// drift by a step; stored palettes were made that way.
#pragma once

#include "foundation/colour.h"

struct Hsv {
    double hue = 0, saturation = 0, value = 0;
};

struct Hls {
    double hue = 0, lightness = 0, saturation = 0;
};

/// Each component 0 to 1.
struct RealRgb {
    double r = 0, g = 0, b = 0;
};

RgbColour hsv_to_rgb(Hsv colour);
Hsv rgb_to_hsv(RgbColour colour);

RealRgb hls_to_rgb_real(Hls colour);
RgbColour hls_to_rgb(Hls colour);
Hls rgb_to_hls(RgbColour colour);
