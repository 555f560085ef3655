// materials/layers/placement_dialog.h: the dialog that gives a layer its real size, or fits it to its material.
//
// It belongs to the material editor and closes with it. The menus are greyed while it is up, but the view stays in
// use, so that the face on which a new layer will lie can still be picked.
#pragma once

#include "scene/geometry/face_hit.h"
#include "system/geometry.h"
#include "toolkit/dialogs/file_dialogs.h"

#include <optional>

/// For a layer that OK will lay on top. A pixel of the image is proposed as a centimetre.
void map_placement_new(const ChosenFile& file, Size image);
/// For the layer being edited.
void map_placement_edit();

/// Drops the values.
void map_placement_close();
bool map_placement_is_open();

/// Where a new layer would go: the current material's picked hit, if that still shows the material.
std::optional<FaceHit> map_placement_face();
