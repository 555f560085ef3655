// materials/panels/shader_panel.h: the palette in which a material is edited through its shader.
//
// The shader file lays the panel out: its size, a control for each node that lies on it, and the place of the colour
// picker. The interface file only gives the look. One document is shown at a time, and it stays its material's.
#pragma once

struct ShaderDoc;

/// Shows the current material's shader, unless that is shown already. For a shader without a panel it opens the colour
/// palette.
void shader_panel_open_current();
void shader_panel_close();
/// Only when the panel shows that document. Freeing a document does this.
void shader_panel_close_doc(ShaderDoc& doc);
