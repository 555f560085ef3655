/*
 * Detects that a file has changed on disk by comparing its present stamp with the one in
 * `known_versions`. file_version_note must therefore run after each read or write, or the
 * program's own save would look like a foreign change.
 */
#include "scene/files/versions.h"

#include "foundation/file.h"
#include "foundation/folders.h"

#include <map>
#include <string>

namespace {

/// By full path, as the disk spells it.
std::map<std::string, FileStamp, std::less<>> known_versions;

} // namespace

void file_version_note(std::string_view name) {
    const std::string path = path_absolute(name);
    if (const std::optional<FileStamp> stamp = file_stamp(path))
        known_versions[path] = *stamp;
    else
        known_versions.erase(path);
}

bool file_version_changed(std::string_view name) {
    const std::string path = path_absolute(name);
    const std::optional<FileStamp> stamp = file_stamp(path);
    if (!stamp)
        return false;
    const auto known = known_versions.find(path);
    return known != known_versions.end() && known->second != *stamp;
}

void scene_abandoned_files_remove(std::string_view folder) {
    for (const std::string_view pattern : {db_temporary_pattern, opt_temporary_pattern})
        file_remove_abandoned(folder, pattern);
}
