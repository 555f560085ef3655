// shell/rendering/render_dialog.h: the dialog for the name, format, size and quality of rendered pictures.
//
// It edits a working copy, which only OK hands on: to the scene, or to whoever lent it other settings.
#pragma once

#include "scene/stage/render_settings.h"

#include <functional>
#include <string>

/// The routines of the palette table. The dialog opens on the scene's settings.
void render_dialog_open();
void render_dialog_close();
void render_dialog_snapshot();
/// Exchanges the working copy with the one from before the last edit.
void render_dialog_cancel();

/// Selects the dialog's tool and has it edit the settings of a file, dropping what it was editing. `on_accept` runs
/// after OK has closed it; the scene's settings stay as they are.
void render_dialog_edit(const RenderSettings& settings, const std::string& file_name,
                        std::function<void(const RenderSettings&)> on_accept);
