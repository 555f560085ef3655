// materials/layers/layer_thumbnail.h: the material editor's small picture of the layer's image.
//
// A click takes a texel's colour for the selected colour row. When the key colours form a range, Shift makes that a
// narrow one around the texel and Alt widens it to take the texel in. Ctrl puts the anchor on the texel, and Ctrl with
// Shift in the middle.
#pragma once

struct ToolWindow;

/// Shows the image of the layer being edited, or takes the picture away when there is none.
void layer_thumbnail_fill();

/// The idle callback of the editor's window: the pointer tells what a click would do, and Ctrl shows the anchor.
void layer_thumbnail_follow_mouse(ToolWindow* editor);
