// materials/layers/layer_controls.h: the material editor's controls for the parameters of one layer.
//
// Each changes the layer being edited through the accessors, which ask for the re-shading.
#pragma once

#include "scene/material/accessors.h"

/// In the editor's open window.
void layer_controls_build();
void layer_controls_close();
/// Inside a PaletteFilling. Without a layer the controls are greyed.
void layer_controls_fill();

/// Gives the layer both key colours, and shows them.
void layer_keys_set(const MapKeys& keys);
