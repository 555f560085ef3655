// render/shade/checker.h: the pattern of a checker node.
//
// Every mode, hard or smoothed, comes down to one number: how much of the second child shows at a point.
#pragma once

#include "scene/material/prop_node.h"

/// 0 for the first child alone and 1 for the second alone; a smoothed checker gives whatever its ramps hold. One that
/// has no ramps is hard.
double checker_weight(const CheckerParameters& checker, const Vec3& point);

/// The surface `weight` of the way from `first` to `second`, in the terms that either of them has.
ShadingBlock checker_blend(double weight, const ShadingBlock& first, const ShadingBlock& second);
