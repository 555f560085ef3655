// materials/library/making/new_shader.h: the commands that add to the library from the current material.
//
// A new shader takes the first free name of "ZZ00.ash", "ZZ01.ash" and so on ("ZZ00m.ash" when it has images), and gets
// its own copies of the images, so that it outlives the shader that it was made from.
#pragma once

/// Makes a shader of the material as it now is, with an icon that the user cuts from the view.
void shader_from_material_start();
/// Replaces the icon of the material's shader by one that the user cuts from the view.
void preview_square_start();
/// Makes a shader like the material's, with a picture that the user chooses for its first image, and gives it to the
/// material.
void shader_map_change();
