/*
 * Cuts a path at two offsets, where its name starts and where its extension starts, and returns
 * each piece as a string of its own.
 */
#include "foundation/files/path.h"

namespace {

constexpr std::string_view separators = "/\\";

std::size_t name_start(std::string_view path) {
    const std::size_t separator = path.find_last_of(separators);
    return separator == path.npos ? 0 : separator + 1;
}

std::size_t extension_start(std::string_view path) {
    // A point before the name belongs to a folder: in "a.b/c" it is at 1 and the name at 4, so the
    // extension is empty and starts at the end, 5.
    const std::size_t point = path.rfind('.');
    return point == path.npos || point < name_start(path) ? path.size() : point;
}

} // namespace

std::string path_name(std::string_view path) {
    return std::string(path.substr(name_start(path)));
}

std::string path_folder(std::string_view path) {
    const std::size_t start = name_start(path);
    // Drops the separator unless it is the root: "a/b.db" has start 2 and keeps "a", "/b.db" has
    // start 1 and keeps "/".
    return std::string(path.substr(0, start > 1 ? start - 1 : start));
}

std::string path_extension(std::string_view path) {
    return std::string(path.substr(extension_start(path)));
}

std::string path_replace_ext(std::string_view path, std::string_view extension) {
    return std::string(path.substr(0, extension_start(path))).append(extension);
}

bool path_is_absolute(std::string_view path) {
    return path.find_first_of(separators) == 0;
}

std::string path_join(std::string_view folder, std::string_view name) {
    if (folder.empty() || path_is_absolute(name))
        return std::string(name);
    std::string path(folder);
    // Equal only when the folder already ends in a separator.
    if (name_start(folder) != folder.size())
        path += '/';
    return path.append(name);
}
