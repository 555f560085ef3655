// materials/editing/colour_palette.h: the palette that edits the surface of the current material's selected leaf.
//
// The simple layout has the diffuse colour and two sliders; the advanced one has every colour and number of the
// shading block. Both carry the leaf buttons, the texture placement controls and the texture-layers button.
#pragma once

/// Only fills the controls anew when the palette is open already. False when it cannot open, or has no material.
bool medit_colour_open();
void medit_colour_close();
/// Shows the current shading block in the controls.
void medit_colour_load();

/// Cancel in the palettes that keep no values of their own (this one, a shader's panel, or none): gives the current
/// material back as it was at the last snapshot, and shows it so.
void material_cancel();
