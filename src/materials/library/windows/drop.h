// materials/library/windows/drop.h: what shaders can be dropped on outside the browser.
//
// A material, in the view or in the materials list, takes the shader that was dragged. A category takes all that are
// selected. While the drag lasts, the target under the mouse stands out.
#pragma once

#include "system/geometry.h"

struct ToolWindow;

struct DropPlace {
    ToolWindow* window = nullptr; ///< The active one; null where nothing takes shaders.
    Point point;                  ///< In that window.
};

/// At every poll of the drag. A place without a target ends the highlight.
void browser_drag_over(const DropPlace& place);
/// `pressed_item` is the one of the current category by which the selection was dragged.
void browser_drop(int pressed_item, const DropPlace& place);
