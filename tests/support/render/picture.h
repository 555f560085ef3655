// support/render/picture.h: the comparison of pictures.
//
// A failed comparison of pictures that should agree leaves the actual, the expected and the difference picture
// behind, and says where.
#pragma once

#include "imagefiles/picture.h"

#include <gtest/gtest.h>

#include <string>

/// The largest difference in red, green or blue.
int colour_distance(RgbColour a, RgbColour b);

/// The share, 0..1, of the pixels that lie within `levels` of each other in every channel. The sizes must be equal.
double picture_agreement(const Picture& a, const Picture& b, int levels);

/// For EXPECT_TRUE: the sizes are equal and at least `share` of the pixels lie within `levels`.
testing::AssertionResult pictures_agree(const Picture& actual, const Picture& expected, int levels = 0,
                                        double share = 1);

/// For EXPECT_TRUE: the sizes are equal and some pixel lies beyond `levels`. Writes no picture, since a pass is the
/// usual outcome and a failure has nothing to show.
testing::AssertionResult pictures_differ(const Picture& actual, const Picture& other, int levels = 0);

/// Binary PPM. A file that cannot be read gives an empty picture.
void picture_write(const Picture& picture, const std::string& path);
Picture picture_read(const std::string& path);

void PrintTo(const RgbColour& colour, std::ostream* out);
