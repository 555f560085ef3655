// render/shade/background.h: the colour of a ray that leaves the scene.
//
// It depends on the ray's direction alone: one colour, or a gradient along the background's up vector.
#pragma once

#include "scene/stage/environment.h"

/// Derives `bg_uniform`, `bg_side` and `bg_dial` from the settings and the camera's direction, and gives a gradient
/// that has no direction yet the picture's up; follows view_build.
void background_prepare();

/// An atmosphere that is on hides the background.
RgbColour background_colour(Vec3 dir, const BackgroundSettings& background = background_settings(),
                            const AtmosphereSettings& atmosphere = atmosphere_settings());
