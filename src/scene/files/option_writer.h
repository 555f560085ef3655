// scene/files/option_writer.h: writing option files, and the part of Save and Save As that needs no window.
//
// Every file is written under a temporary name and renamed over its target once complete, so a failure leaves the
// old file as it was.
#pragma once

#include <string>
#include <vector>

/// Writes scene_opt_name in the current folder. False when that name is empty or the file could not be written.
[[nodiscard]] bool opt_write();

/// Replaces the render keywords of an option file in the current folder by the values of render_settings(), and keeps
/// everything else. False when the file could not be read or written.
[[nodiscard]] bool opt_rewrite_render(const std::string& name);

/// Writes the whole scene into the first database's file and then the option file, if the scene has one. Reports a
/// failure and stops at it; success clears scene_modified.
[[nodiscard]] bool scene_write_files();

/// The same under a new name, from which those of the database and the option file follow. When the database cannot be
/// written, the scene keeps its old names. Success makes the folder the document folder: the scene's pictures go there.
[[nodiscard]] bool scene_write_files_as(const std::string& folder, const std::string& name);

/// The full paths of the files that scene_write_files replaces, or scene_write_files_as with that folder and name.
std::vector<std::string> scene_files_written();
std::vector<std::string> scene_files_written_as(const std::string& folder, const std::string& name);
