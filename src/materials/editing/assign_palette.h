// materials/editing/assign_palette.h: the tool that gives faces to another material, and adds and deletes materials.
//
// While it is open the mouse paints a selection of faces on the view, all of one material. Assigning asks first, and
// while the question is up the target can still be chosen in the view or in the materials list.
#pragma once

void medit_assign_open();
void medit_assign_close();
/// Empties the selection.
void medit_assign_clear();
/// The palette's Cancel: empties the selection and takes back the faces given since the palette opened, or since a
/// material was deleted in it.
void medit_assign_cancel();
