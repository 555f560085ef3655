// materials/panels/propagation.h: carries values between the controls of a shader and its material.
//
// The material's tree is the truth, since that is what a scene saves. An edit flows forwards, through arithmetic and
// other controls, into the tree. To fill a panel the flow is run backwards: each control takes the value that would
// reproduce what the tree holds. The document is the current material's.
//
// A node that cannot take part is passed over and reported when the walk has ended. The error window serves events,
// so the document must not be touched after these calls.
#pragma once

#include "scene/shader/graph.h"

/// Sends the value of a node that the user has changed along its outputs, depth first and across each link once.
void shader_propagate(ShaderDoc& doc, ShaderNode& node);

/// Sets every node that has a control from the tree.
void shader_refresh(ShaderDoc& doc);
