// scene/files/db_writer.h: writes a scene database.
//
// The text goes to a temporary file beside the target, which it replaces only when it is complete. Every face is
// written as a triangle: the polygons that were read are not kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class File;

/// In place of a database's index: everything, into the file of the first database.
constexpr int db_whole_scene = -1;

/// Writes a database's materials, points and faces, and all lights, to the name and folder of its record, which becomes
/// the current folder. On failure the old file stays as it was, and the caller reports it.
[[nodiscard]] bool db_write_file(int database);

/// The section of the lights, from its separator on. A failed write shows in the file.
void db_write_lights(File& file);
void db_write_separator(File& file);

/// The first name that a pattern with one "%d" gives for 0, 1, 2... and that no file of the current folder has.
/// Nothing, after an error message, when such a file cannot be created.
std::optional<std::string> scene_free_file_name(std::string_view pattern);
