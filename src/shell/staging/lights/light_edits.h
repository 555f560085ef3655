// shell/staging/lights/light_edits.h: what the lights palette's sliders, and a click on the view, do to a light.
//
// These are the rules that tie one field to another, kept apart from the controls that show them.
#pragma once

#include "scene/stage/lights.h"

/// Each of the two distances pushes the other along, so that the falloff never ends before it begins.
void light_edit_near(Light& light, double distance);
void light_edit_far(Light& light, double distance);

/// A shadow without strength is not cast at all.
void light_edit_shadow_strength(Light& light, double strength);

/// Puts the light square above a point of a surface, on the eye's side of it and as far from it as it was, though not
/// beyond the reach of a model. With `aim` the point also becomes its target. False when nothing changed.
bool light_place_over(Light& light, Vec3 point, Vec3 normal, bool aim);

/// The ambient slider runs from -1 to 1, over the darkest quarter of the greys; `bright` moves it to the lightest.
RgbColour ambient_of_slider(double value, bool bright);
double ambient_to_slider(RgbColour colour);
