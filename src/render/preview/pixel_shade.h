// render/preview/pixel_shade.h: the colour of one preview pixel, from its tree of hit records.
//
// A surface answers the lights as in a render to a file, but the rays that it sends on are looked up in the records and
// traced only when one is missing or stale; so an edit of a colour costs no ray at all. Unlike that render, the preview
// follows a ray however little it weighs, shows fog boxes, and measures the fog of every hit from the eye.
#pragma once

#include "render/shade/lighting.h"

/// Shades a pixel and enters it in the bitmap of each material that its rays meet, and in the background's when one
/// leaves the scene.
Pixel pixel_shade(const ShadeContext& context, int column, int row);

/// Finds the pixel's first hit anew on its face, and has all its other rays traced again.
void pixel_remap(int column, int row);
