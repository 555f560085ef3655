// scene/files/option_reader.h: the one reader of scene option files, preferences, render jobs and slide shows.
//
// Such a file is a stream of words. One that begins with "-" or "/" is a keyword, which may be abbreviated and reads
// its own arguments; any other names a scene database. Databases are only queued here: scene_load_pending loads them
// once the tokenizer is free again.
#pragma once

#include "foundation/folders.h"
#include "scene/stage/render_settings.h"

#include <string>
#include <string_view>
#include <vector>

constexpr int OPT_STACK_MAX = 10;

/// Queues a file for the next opt_read, which takes the last name first. A full stack drops the name.
void opt_push(std::string_view name);

/// Reads every queued file, looking first in the folder of `kind`. Each keyword but "itf" and "mpov" acts once in a
/// call. A CAD file is queued for import unread.
void opt_read(FolderKind kind);

/// The scene's option file: the first one read into an empty document. Empty when there is none.
std::string& scene_opt_name();

/// The databases and CAD files that an option file of the current folder names, as written there, without applying
/// any keyword; none for a file that is missing or no option file.
std::vector<std::string> opt_databases_named(const std::string& name);

/// Applies only the render keywords of a file to `settings`. False, after reporting it, when the file is not found.
bool opt_read_render_settings(const std::string& name, RenderSettings& settings);

/// Applies the keywords "delay" and "text" of a slide show. False, after reporting it, when the file is not found.
bool opt_read_slide_commands(const std::string& name);
