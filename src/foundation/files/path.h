// foundation/files/path.h: taking file names apart and putting them together.
//
// These work on the text alone. Both the slash and the backslash separate folders.
#pragma once

#include <string>
#include <string_view>

/// "a/b.db" gives "b.db".
std::string path_name(std::string_view path);
/// "a/b.db" gives "a", "/b.db" gives "/", and "b.db" nothing.
std::string path_folder(std::string_view path);
/// From the last point of the name on: "a/b.DB" gives ".DB", and "a.b/c" nothing.
std::string path_extension(std::string_view path);
/// The extension includes its point; an empty one only cuts the old one off.
std::string path_replace_ext(std::string_view path, std::string_view extension = {});
/// Whether it begins with a separator.
bool path_is_absolute(std::string_view path);
/// The name alone when it is absolute or the folder is empty.
std::string path_join(std::string_view folder, std::string_view name);
