// scene/shader/shader_files.h: the files that belong to a shader, all named after it.
//
// Beside "oak.ash" lie its icon "oak.prw", its picker "oak.cpk" and its images "oak0.tga", "oak1.tga" and so on, up to
// the first number that is missing. Shader names come from catalogues and scenes that anybody may have written, so
// nothing is written or deleted under one that leads out of the folder.
#pragma once

#include "imagefiles/picture.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Whether the name ends in ".ash", in any case.
bool shader_has_extension(std::string_view name);
/// Whether the name is free of folder separators.
bool shader_name_is_plain(std::string_view name);

std::string shader_icon_name(std::string_view shader);
std::string shader_image_name(std::string_view shader, int number);

/// The names of the shader's images that the folder holds.
std::vector<std::string> shader_images_in(std::string_view folder, std::string_view shader);
/// The same with its picker, when there is one: what a shader cannot do without, besides its own file.
std::vector<std::string> shader_parts_in(std::string_view folder, std::string_view shader);

/// Nothing when the icon is missing, or ends before its last pixel.
std::optional<Picture> preview_load(std::string_view folder, std::string_view shader);
/// Writes a picture of the icon's size into the current folder. Reports no error.
[[nodiscard]] bool preview_save(std::string_view shader, const Picture& icon);

/// Deletes a shader, its parts and its icon from the current folder.
void shader_files_delete(std::string_view shader);
