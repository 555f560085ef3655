/*
 * Remembers the program, document, resource and shader folders and makes them current on demand.
 * The program folder is the root of the rest: the resource and shader folders are searched for
 * below it when first needed, and an empty path marks one that is not known yet. Stored paths are
 * made absolute, because entering a folder moves the current folder of the whole process, against
 * which relative names are read. If the document, resource or shader folder cannot be entered, the
 * program folder becomes current before the error is reported.
 */
#include "foundation/folders.h"

#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/files/path.h"
#include "foundation/message_ids.h"
#include "foundation/progress.h"
#include "foundation/text/strings.h"
#include "system/machine.h"

#include <algorithm>
#include <filesystem>

namespace {

struct Folders {
    Folder program, document, resource, shaders;
};

Folders& folders() {
    static Folders state{.program = {folder_current()}, .document = {folder_current()}};
    return state;
}

FolderQuestions*& folder_questions() {
    static FolderQuestions* installed = nullptr;
    return installed;
}

/// Folders inside `open` are being walked: a link back to one of them is not followed.
void walk_folder(const std::string& folder, const std::function<void(const std::string&)>& visit, Walk walk,
                 std::vector<std::string>& open) {
    // Only the folders on the way down count: a link to a parent ends here, while a folder reached
    // by two separate links is visited twice.
    if (std::any_of(open.begin(), open.end(), [&](const std::string& outer) { return file_is_same(outer, folder); }))
        return;
    open.push_back(folder);
    for (const FolderEntry& entry : folder_list(folder)) {
        if (!entry.is_folder)
            visit(path_join(folder, entry.name));
        else if (walk == Walk::recursive)
            walk_folder(path_join(folder, entry.name), visit, walk, open);
    }
    open.pop_back();
}

/// The last folder below `root` that holds a file of that name; empty when there is none.
std::string search_for(std::string_view name, std::string_view root) {
    std::string found;
    const auto probe = [&](const std::string& path) {
        if (util_str_iequal(path_name(path), name))
            found = path_folder(path);
    };
    const BusyScope busy(Busy::cursor);
    folder_walk(root, probe, Walk::recursive);
    return found;
}

void folder_find_resource_in(std::string_view root) {
    const std::string found = search_for(resource_marker_name, root);
    // Without a marker the program folder stands in. The path is then no longer empty, so
    // locate_resource does not search again.
    folders().resource = found.empty() ? folders().program : Folder{found};
}

void locate_resource() {
    if (folders().resource.path.empty())
        folder_find_resource_in(folders().program.path);
}

bool enter_or_report(Folder folder, Error error) {
    if (folder_change(folder.path))
        return true;
    folder_program();
    err_show(error, folder.volume, folder.path);
    return false;
}

} // namespace

void folder_init() {
    folder_init(path_folder(sys::program_path()));
}

void folder_init(std::string_view program_folder) {
    const Folder program{path_absolute(program_folder)};
    // Assigning the whole record also forgets the resource and shader folders, so they are
    // searched for again below the new program folder.
    folders() = {.program = program, .document = program};
}

Folder folder_get(FolderKind kind) {
    switch (kind) {
    case FolderKind::document: return folders().document;
    case FolderKind::shaders: return folders().shaders;
    case FolderKind::program: return folders().program;
    case FolderKind::resource: return folders().resource;
    default: return {folder_current()};
    }
}

std::string folder_current() {
    std::error_code deleted;
    return std::filesystem::current_path(deleted);
}

std::string path_absolute(std::string_view name) {
    // file_resolve comes first, as it turns backslashes into slashes, which lexically_normal
    // needs. Joining "/a/b" and ".." normalises to "/a/", and the last slash then goes; only the
    // root keeps it.
    std::string path = std::filesystem::path(path_join(folder_current(), file_resolve(name))).lexically_normal();
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool folder_change(std::string_view path) {
    std::error_code error;
    std::filesystem::current_path(file_resolve(path), error);
    return !error;
}

bool folder_program() {
    return folder_change(folders().program.path);
}

bool folder_document() {
    return enter_or_report(folders().document, Error::folder_not_entered);
}

bool folder_resource() {
    locate_resource();
    if (!folder_change(folders().resource.path)) {
        folder_program();
        err_fatal(resource_missing_text);
    }
    return true;
}

bool folder_shaders() {
    // The cheapest way comes first: the folder already known, then a search below the program
    // folder, and a question to the user only when both give nothing.
    const bool known = !folders().shaders.path.empty() ||
                       folder_set_shaders({search_for(shader_catalogue_name, folders().program.path)}) ||
                       folder_ask_shaders();
    return known && enter_or_report(folders().shaders, Error::shaders_folder_not_entered);
}

bool folder_go(FolderKind kind) {
    switch (kind) {
    case FolderKind::current:
    case FolderKind::unchanged: return true;
    case FolderKind::document: return folder_document();
    case FolderKind::shaders: return folder_shaders();
    case FolderKind::program: return folder_program();
    case FolderKind::resource: return folder_resource();
    }
    return false;
}

void folder_set_document(const Folder& folder) {
    folders().document = {path_absolute(folder.path), folder.volume};
}

void folder_document_reset() {
    folders().document = folders().program;
}

bool folder_set_shaders(const Folder& folder) {
    const CurrentFolderGuard guard;
    // Made absolute before folder_change: "s" in "/p" is "/p/s" now, but would be "/p/s/s"
    // afterwards.
    const Folder wanted{path_absolute(folder.path), folder.volume};
    const bool usable = folder_change(folder.path);
    // A folder that cannot be entered also clears the one known before.
    folders().shaders = usable ? wanted : Folder{};
    if (usable)
        locate_resource();
    return usable;
}

void folder_questions_install(FolderQuestions* questions) {
    folder_questions() = questions;
}

bool folder_ask_shaders() {
    FolderQuestions* questions = folder_questions();
    const auto chosen = questions ? questions->ask_folder(Msg::title_shaders_folder) : std::nullopt;
    if (chosen && !folder_set_shaders(*chosen))
        err_raise(Error::folder_not_entered, chosen->volume, chosen->path);
    return chosen.has_value();
}

// True says that the root could be entered, not that the marker was found. After false the
// resource folder is unknown, and the next folder_resource searches below the program folder.
bool folder_find_resource(std::string_view root) {
    const CurrentFolderGuard guard;
    folders().resource = {};
    if (!folder_change(root))
        return false;
    folder_find_resource_in(folder_current());
    return true;
}

// The order is current, resource, program, document, shaders. Success leaves the folder where the
// file was found current, so that the same name then opens it; after a failure the current folder
// may have changed too. The resource and shader folders count only once they are known, which
// spares a search or a question to the user.
bool file_find(std::string_view name) {
    return file_exists(name) || (!folders().resource.path.empty() && folder_resource() && file_exists(name)) ||
           (folder_program() && file_exists(name)) || (folder_document() && file_exists(name)) ||
           (!folders().shaders.path.empty() && folder_shaders() && file_exists(name));
}

void folder_walk(std::string_view folder, const std::function<void(const std::string& path)>& visit, Walk walk) {
    // An absolute start makes the paths passed to visit absolute, so they stay valid if visit
    // changes the current folder.
    std::vector<std::string> open;
    walk_folder(path_absolute(folder), visit, walk, open);
}
