// support/render/picture.h: pictures in memory, and their comparison.
//
// A failed comparison leaves the actual, the expected and the difference picture behind, and says where.
#pragma once

#include "foundation/colour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

/// Row 0 is the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;

    Pixel at(int x, int y) const { return pixels.at(y * width + x); }
    RgbColour colour(int x, int y) const { return to_rgb(at(x, y)); }
};

/// The largest difference in red, green or blue.
int colour_distance(RgbColour a, RgbColour b);

/// The share, 0..1, of the pixels that lie within `levels` of each other in every channel. The sizes must be equal.
double picture_agreement(const Picture& a, const Picture& b, int levels);

/// For EXPECT_TRUE: the sizes are equal and at least `share` of the pixels lie within `levels`.
testing::AssertionResult pictures_agree(const Picture& actual, const Picture& expected, int levels = 0,
                                        double share = 1);

/// Binary PPM. A file that cannot be read gives an empty picture.
void picture_write(const Picture& picture, const std::string& path);
Picture picture_read(const std::string& path);

void PrintTo(const RgbColour& colour, std::ostream* out);
