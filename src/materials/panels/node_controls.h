// materials/panels/node_controls.h: the control that each kind of shader node has on a panel, and what using it does.
//
// The callbacks refer to the node and its document. That is safe because a document closes its panel before it is
// freed, and the controls die with the window.
#pragma once

#include "scene/shader/graph.h"
#include "toolkit/widgets/widget.h"
#include "toolkit/window_ids.h"

/// The node's control on the open panel, and the caption beside it; null while the panel shows none. The panel keeps
/// them by node, out of the scene's data, and forgets them all when it closes.
Widget& node_control(const ShaderNode& node);
Widget& node_label(const ShaderNode& node);
void node_widgets_forget();

/// Gives the node its control in an open window, if its kind has one and the interface has the template.
void shader_control_create(WindowId window, ShaderDoc& doc, ShaderNode& node);

/// Makes a swatch the one that the colour picker edits.
void shader_swatch_select(ShaderDoc& doc, ShaderNode& picker);
/// The user has chosen a colour for the selected swatch.
void shader_colour_picked(ShaderDoc& doc, RgbColour colour);
