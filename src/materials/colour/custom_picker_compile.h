// materials/colour/custom_picker_compile.h: the hidden command that composes a shader's picker a background.
//
// The cells' textures are laid into one picture, which is written beside the shader with the picker's description;
// the colour picker, when it is open, is shown anew with it.
#pragma once

/// Composes the current material's picker a background from its cells' textures, and writes picture and description
/// to the shaders folder. Ctrl fits each texture to its cell; Ctrl and Shift halve it.
void custom_picker_compile();
