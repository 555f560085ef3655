// materials/layers/material_editor.h: the palette that edits the image layers of the current material.
//
// It is made of a list of the layers, the selected one's thumbnail and the controls of its parameters. While it is
// open the selected layer is the node being edited, and a mark in the view shows its origin. Cancel concerns that
// layer alone: adding, moving and deleting layers are not undone.
#pragma once

struct HitRecord;

/// Only fills the controls anew when the palette is open already. False when it cannot open.
bool medit_open();
void medit_close();

/// Shows the layer being edited, or greys the controls when there is none.
void medit_refresh();
/// After layers were added, moved or deleted, or another was chosen: lists them, and edits the one that the material
/// has selected.
void medit_follow_layers();

void medit_snapshot();
void medit_restore();

/// Lays the layer being edited on a picked face, with its anchor at the picked point.
void medit_anchor_pick(const HitRecord& hit, int column, int row);
