// shell/app/document.h: the scene as a document: New, Open, Save and Save As.
//
// Opening adds to the scene that is loaded; only New starts from nothing. Nothing here lets unsaved work go without
// asking.
#pragma once

#include "scene/files/scene_load.h"

#include <functional>
#include <optional>
#include <string>

/// Frees the scene and all that was derived from it, and restores the defaults. The preferences stay.
void scene_reset();
/// The same, with an empty preview and the background tool.
void scene_clear();

enum class SaveOccasion { replacing, quitting };
/// Runs `proceed` once nothing can be lost: at once, or after the user has saved or discarded the changes. Never, when
/// the user cancels, the save fails or another question is open.
void scene_offer_save(SaveOccasion occasion, std::function<void()> proceed);

void scene_new_command();

/// Whether a file may be added to the scene; asks the user when one is loaded already.
bool scene_replace_confirm();
void scene_open_command();
void scene_open_dropped(const std::string& path);
/// scene_load_pushed for files that the user gave. Such a file may be damaged, which ends its loading and never the
/// program: its fatal error is shown, and a scene that was empty before is left empty. Nothing after a failure. The CAD
/// files that the scene names go to `import_cad`, or else to the importer that asks the user what it needs.
std::optional<bool> scene_load_pushed_given(CadImport import_cad = nullptr);
/// Loads and shows the files that opt_push has queued at start-up.
void scene_open_pushed();

/// False when the user cancels or a file cannot be written, which has then been reported.
bool scene_save();
bool scene_save_as();
