// materials/layers/layer_list.h: the material editor's list of layers, and adding, moving and deleting them.
//
// The first row is the layer on top. The user's layers are a chain from the root of the material's tree, and can be
// dragged among themselves. Advanced mode lists the shader's images after them; these keep their places, by which the
// shader file knows them.
#pragma once

/// In the editor's open window.
void layer_list_build();
/// Shows the current material's layers, with its selection.
void layer_list_fill();

/// Asks for an image file, and hands it to the placement dialog.
void medit_new_layer();
