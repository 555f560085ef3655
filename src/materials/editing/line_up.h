// materials/editing/line_up.h: the tool that turns the current material's checkers along two points picked in the view.
//
// While it is on it has the view's mouse and keys. Once both points are set, every move of either turns the pattern
// again. It belongs to a button that stays down, and ends only by the release of that button.
#pragma once

#include "toolkit/widgets/widget.h"

/// The press and the release of that button.
void medit_align_start(Widget button);
void medit_align_end();
