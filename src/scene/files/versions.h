// scene/files/versions.h: the scene's files on a disk that other copies of the program share.
//
// Two copies of the program may have one scene open, and either may save it. Before a save replaces a file, it asks
// whether the file is still the version that this copy read or wrote last: if another has saved it since, that work
// would be lost. And a copy that was killed while it saved leaves its temporary files, which the next save or open of
// the scene removes, while those that a running copy still writes are locked and stay.
#pragma once

#include <string_view>

constexpr std::string_view db_temporary_pattern = "lmxdb%d.tmp", opt_temporary_pattern = "lmxopt%d.tmp";

/// Removes the temporary files of saves that were killed midway, in the folder of a scene.
void scene_abandoned_files_remove(std::string_view folder);

/// Remembers the file as it is now, after it has been read or written. The name is seen from the current folder.
void file_version_note(std::string_view name);

/// Whether the file, which this program has read or written, has changed since: another has replaced it, written it
/// or touched it. A file that it never knew, or that is gone, has not.
bool file_version_changed(std::string_view name);
