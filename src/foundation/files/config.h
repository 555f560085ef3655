// foundation/files/config.h: the installation's fixed texts, and the file names built from them.
//
// They come from "cfg.zkt", which also marks the resource folder. It is stored scrambled, to discourage casual edits;
// its plain form has one keyword a line, followed by words or quoted texts:
//
//   header "..."   base_name "..."   product_title "..."   program_name "..."
//   scene_types opt db ...           name_types ...        other_types ...
#pragma once

#include <string>

/// Reads the configuration from the resource folder; a missing or empty file is fatal.
void cfg_read();
/// Writes the plain form as "zket.txt" in the resource folder; false when that fails.
bool cfg_export();
/// Replaces the configuration file by the scrambled "zket.txt"; false when that fails.
bool cfg_import();

/// The first line of saved scenes, after "#", and the status bar's default text.
const std::string& cfg_header();
/// The first line of shader files, after "!# ".
const std::string& cfg_product_title();
/// The stem of the names below.
const std::string& lang_base_name();

std::string path_itf(int itfnum);   ///< Interface description.
std::string path_mes(int language); ///< Message catalogue.
std::string path_mnu(int language); ///< Menus.
std::string path_pal();             ///< Colour palette.
std::string path_def();             ///< Default options.
std::string path_prf();             ///< Preferences.
std::string path_cmd();             ///< Start-up commands.
