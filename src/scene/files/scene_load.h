// scene/files/scene_load.h: turning the databases that option files name into a loaded scene.
//
// Loading adds to what is there; only a new document starts empty. Nothing here touches the preview: the caller
// recomputes it afterwards.
#pragma once

#include <string_view>

/// Queues a database or a CAD file of the document folder, unless it is queued already, in whatever case. One more
/// than a scene can hold is reported and dropped.
void scene_pending_add(std::string_view name);

/// Loads the queued databases, applies the loaded viewpoint and measures the scene; then imports the queued CAD files.
/// True when there was one.
bool scene_load_pending();

/// Reads the background picture that the option file named, if any.
void scene_bgmap_reload();

/// The whole sequence for the files queued by opt_push: opt_read in the document folder, scene_load_pending, whose
/// result it returns, and scene_bgmap_reload.
bool scene_load_pushed();

/// Whether the loaded scene, if any, is of a kind to which another may be added.
bool scene_accepts_more();
