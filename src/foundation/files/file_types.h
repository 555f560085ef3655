// foundation/files/file_types.h: which extensions mark scenes, images and CAD drawings.
//
// The configuration file names the scene extensions and the image library its own; until they have, nothing is a
// scene or an image. The CAD extensions are fixed. Extensions are given without their point, and their case does not
// matter.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class CadType { gs1, dxf, syn };

void file_types_add_scene(std::string_view extension);
void file_types_add_image(std::string_view extension);
/// Two more lists that a configuration may give. Nothing consults them.
void file_types_add_name(std::string_view name);
void file_types_add_other(std::string_view extension);
/// Empties the lists that come from the configuration: all but the images.
void file_types_reset();

/// A scene database or an option file.
bool file_is_scene(std::string_view name);
bool file_is_image(std::string_view name);
/// Every image extension as a dialog's pattern: "*.tga;*.bmp".
std::string file_image_patterns();
/// A scene, or a file that a CAD importer recognises.
bool file_is_openable(std::string_view name);
/// By the extension, in any case; nothing for a file that no importer takes.
std::optional<CadType> cad_file_type(std::string_view name);
