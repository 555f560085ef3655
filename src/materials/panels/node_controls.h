// materials/panels/node_controls.h: the control that each kind of shader node has on a panel, and what using it does.
//
// The callbacks refer to the node and its document. That is safe because a document closes its panel before it is
// freed, and the controls die with the window.
#pragma once

#include "scene/shader/graph.h"
#include "toolkit/window_ids.h"

/// Gives the node its control in an open window, if its kind has one and the interface has the template.
void shader_control_create(WindowId window, ShaderDoc& doc, ShaderNode& node);

/// Makes a swatch the one that the colour picker edits.
void shader_swatch_select(ShaderDoc& doc, ShaderNode& picker);
/// The user has chosen a colour for the selected swatch.
void shader_colour_picked(ShaderDoc& doc, RgbColour colour);
