// materials/editing/finish.h: the finish scale, on which one slider runs from matt through glossy to mirror-like.
//
// The highlight grows as the square of the sine of the value; from `finish_mirror_start` on a reflection comes in.
// Palettes differ in the grey that the highlight reaches.
#pragma once

#include "foundation/colour.h"

constexpr double finish_mirror_start = 1.5;
/// Seven tenths of white: the reflection gains this for each unit of the scale.
constexpr double finish_grey_per_unit = 178.5;

/// Gives the current shading block the specular and reflection greys of a value. True when it then reflects.
bool material_finish_set(double finish, double brightest_specular);
/// The value that the red components of the current block stand for. The brightest highlight gives pi / 2.
double material_finish_get(double brightest_specular);
