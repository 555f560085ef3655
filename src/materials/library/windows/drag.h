// materials/library/windows/drag.h: dragging the selected shaders by one of their icons.
//
// The drag has no loop of its own: the toolkit's polling drives it, so the view goes on being shaded. Inside the
// browser it reorders and deletes; what it does to other windows is in drop.h. The pressed shader's icon follows the
// pointer above all windows, so drawing beneath it needs no care.
#pragma once

/// At the press on the icon of that item of the current category.
void browser_drag_start(int item);
/// At every poll while the icon is held.
void browser_drag_motion();
/// Ends a running drag without a drop.
void browser_drag_cancel();
