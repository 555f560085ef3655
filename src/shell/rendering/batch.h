// shell/rendering/batch.h: option files as render jobs.
//
// An option file names its databases, its render settings and the viewpoints to render. A batch loads each file as a
// fresh scene, so it first offers to save the open one, and it leaves an empty scene behind.
#pragma once

/// Further files of a folder are left out.
constexpr int BATCH_FILES_MAX = 256;

/// Each asks for its file or folder.
void job_render_option_file();
void job_render_folder();
/// Edits the render settings stored in an option file, without loading its scene.
void render_settings_file_edit();
