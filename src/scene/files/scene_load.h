// scene/files/scene_load.h: turning the databases that option files name into a loaded scene.
//
// Loading adds to what is there; only a new document starts empty. Nothing here touches the preview: the caller
// recomputes it afterwards.
#pragma once

#include <string>
#include <string_view>

/// Queues a database or a CAD file of the document folder, unless it is queued already, in whatever case. One more
/// than a scene can hold is reported and dropped.
void scene_pending_add(std::string_view name);

/// Imports a CAD file that a scene names, as seen from the document folder; `still_pending` more follow it.
using CadImport = void (*)(int still_pending, const std::string& name);

/// Loads the queued databases, applies the loaded viewpoint and measures the scene; then hands the queued CAD files,
/// in their order, to `import_cad`, and without one passes them over. True when there was one.
bool scene_load_pending(CadImport import_cad = nullptr);

/// Reads the background picture that the option file named, if any.
void scene_bgmap_reload();

/// The whole sequence for the files queued by opt_push: opt_read in the document folder, scene_load_pending, whose
/// result it returns, and scene_bgmap_reload.
bool scene_load_pushed(CadImport import_cad = nullptr);

/// Whether the loaded scene, if any, is of a kind to which another may be added.
bool scene_accepts_more();
