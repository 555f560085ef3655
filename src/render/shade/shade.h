// render/shade/shade.h: the colour that a ray brings back, for the render to a file.
//
// Shading is recursive: a hit traces its transmitted and reflected rays and shades their hits in turn, until a depth
// limit is reached or a ray weighs too little to be seen. Fog boxes are for the preview only.
#pragma once

#include "render/shade/lighting.h"

/// Fills the `colour` of a ray that has a hit. With a cache, what the hit's own shadow rays find is kept there, and a
/// light whose shadow it holds already is not tested again, as in shade_direct; a print gains the answers that no
/// cache keeps.
void shade_sample(const ShadeContext& context, RayState& ray, const ShadowRecall& shadows = {});

/// What shade_sample would keep in the cache and the print, without the rest of the shading: for a caller that wants
/// to know whether a hit is lit as its neighbours are before it shades it.
void shade_shadows(const ShadeContext& context, RayState ray, const ShadowRecall& shadows);

/// The same for a transparent surface that the caller lays over what is behind it: where the ray would go straight on,
/// it stops and leaves the surface's transparency in `filter`. A layer gets no atmosphere.
void shade_layer(const ShadeContext& context, RayState& ray);

/// Traces a ray that leaves `skip_face` and fills its `colour`, from its hit or from the background.
void ray_cast_transmit(const ShadeContext& context, RayState& ray, int skip_face);
void ray_cast_reflect(const ShadeContext& context, RayState& ray, int skip_face);
