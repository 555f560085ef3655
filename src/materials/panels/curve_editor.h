// materials/panels/curve_editor.h: the control of a table node, in which the user draws its curve.
//
// A drag sets the points that it passes. With Shift they all take the height at which it began; with Ctrl it pulls the
// point at which it began, and that point's neighbours less and less.
#pragma once

#include "scene/shader/graph.h"
#include "toolkit/widgets/widget.h"
#include "toolkit/window_ids.h"

/// Not yet shown. Null when the interface has no template for it.
Widget shader_curve_create(WindowId window, ShaderDoc& doc, ShaderNode& table);
