// scene/shader/slots.h: what each input slot of a primitive means in the tree node that it is bound to.
//
//     leaf        0-14 diffuse, specular, reflection, transparency and glow; 15 shininess; 16 refraction index;
//                 17 glow exponent
//     turbulence  0 amplitude; 1-9 frequency, origin and weight; 10 curve
//     checker     0-8 the axes; 9-17 size, thresholds and origin; 18-20 the curves
//     magicmap    0-11 origin, projection axis, u axis and v axis; 12 angle; 13, 14 size; 15 bump; 16, 17 gaps;
//                 18-20 key colour; 21, 22, 24-26, 40 switches; 23 projection; 27-38 its own diffuse, specular,
//                 reflection and transparency; 39 its shininess
//
// Vectors and colours take three slots each, and a colour's channels run from 0 to 1. The node belongs to the current
// material: a store that changes it asks for just the re-rendering that this needs.
#pragma once

#include "scene/material/prop_node.h"

#include <span>

constexpr int turbulence_curve_slot = 10;
constexpr int checker_curve_slot = 18; ///< the first of three

/// True when the field changed.
bool shader_set_real(double& field, double value);
bool shader_set_real(double& field, double value, double low, double high);
/// True when the colour then counts as a term of the shading.
bool shader_set_channel(RgbColour& colour, double value, int channel);

/// Channel 0 is red.
int& colour_channel(RgbColour& colour, int channel);
/// From 0..1 to 0..255.
int colour_level(double value);

/// Nothing for a slot that holds no number.
void shader_slot_store(PropNode& primitive, int slot, double value);
/// The value that would store what the slot holds; 0 for a slot that holds no number.
double shader_slot_value(PropNode& primitive, int slot);

/// Null for a slot that is not a curve's.
Curve* shader_slot_curve(PropNode& primitive, int slot);
/// False, with nothing stored, when the curve is missing or has another length.
[[nodiscard]] bool shader_curve_store(Curve& curve, std::span<const double> values);
