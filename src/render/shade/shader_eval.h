// render/shade/shader_eval.h: what a material's property tree says about one point of a surface.
//
// Checkers choose or blend their children, image maps paint over theirs where they apply, and turbulence moves the
// point for its child. The block is returned by value, because lighting a hit may evaluate the same tree again for a
// shadow ray.
#pragma once

#include "render/trace/ray.h"
#include "scene/material/shading_block.h"

/// The surface at the ray's `hit_point`; black for a null tree. A bump map turns the ray's `normal`. `shadow_eval` is
/// set for a shadow ray, to which a see-through image lends its colours.
ShadingBlock shader_eval(RayState& ray, const PropNode* node, bool shadow_eval = false);
