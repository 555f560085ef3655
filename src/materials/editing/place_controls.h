// materials/editing/place_controls.h: moving, scaling and turning the current material's textures without numbers.
//
// The controls stand in the colour palette's window: a scale slider, a button that turns the textures, and one that
// starts the line-up tool. They are greyed for a material that is a single leaf.
#pragma once

#include "toolkit/window_ids.h"

struct HitRecord;
struct PropNode;

/// Builds the controls in an open window, unless they are there, and shows the current material's scale.
void medit_place_build(WindowId host);
void medit_place_close();
/// Ends the line-up tool, if it is on. Comes before every command.
void medit_place_release();

/// Moves the textures so that the first pattern starts at a picked point, and lays the shader's images on that face.
/// True when they moved.
bool medit_place_origin(const HitRecord& hit);
/// Lays the shader's own images, at a node and below it, on the face of a hit and moves them to its point.
void medit_place_reorient(PropNode* node, const HitRecord& hit);
