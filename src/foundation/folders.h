// foundation/folders.h: the four remembered folders, and finding files in them.
//
// Files are opened by names relative to the current folder, so code first goes to the right one: folder_program,
// folder_document, folder_resource and folder_shaders each change the current folder and tell whether they could.
// The resource and shaders folders are searched for below the program folder when they are first needed.
#pragma once

#include "foundation/message_ids.h"
#include "foundation/non_copyable.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

constexpr std::string_view resource_marker_name = "cfg.zkt";
constexpr std::string_view shader_catalogue_name = "-shaders.lst";
constexpr std::string_view resource_missing_text = "ZKeT resource missing ! ";

struct Folder {
    std::string path; ///< A remembered folder's is absolute, without a trailing slash.
    int volume = -1;  ///< Carried through option files and error texts; nothing interprets it.
};

enum class FolderKind { current = 0, unchanged = 1, document = 2, shaders = 3, program = 4, resource = 5 };

/// Forgets all folders; the program and document folders become the one that holds the program file.
void folder_init();
/// The same with another program folder. Before either call the program folder is the one current at its first use.
void folder_init(std::string_view program_folder);

/// Without going there or searching: the path is empty for a resource or shaders folder that is not known yet.
Folder folder_get(FolderKind kind);
std::string folder_current();
/// The name as seen from the current folder, spelled as on the disk, without "." and "..".
std::string path_absolute(std::string_view name);

/// False for an empty path or one that cannot be entered; nothing is reported.
bool folder_change(std::string_view path);
bool folder_program();
/// One that cannot be entered is reported, and the program folder becomes current.
bool folder_document();
/// One that cannot be entered is fatal.
bool folder_resource();
/// Asks the user when the search finds none. One that cannot be entered is reported, and the program folder becomes
/// current.
bool folder_shaders();
bool folder_go(FolderKind kind);

/// Does not go there.
void folder_set_document(const Folder& folder);
/// Makes the program folder the document folder again.
void folder_document_reset();
/// When the folder cannot be entered, the shaders folder is forgotten and the result is false.
bool folder_set_shaders(const Folder& folder);
/// False when the user cancels, or when nobody can be asked.
bool folder_ask_shaders();

/// How the interface asks the user for a folder that the search does not find. Without one, nobody is asked.
class FolderQuestions {
public:
    /// Nothing when the user cancels. The title says what the folder is for.
    virtual std::optional<Folder> ask_folder(Msg title) = 0;

protected:
    ~FolderQuestions() = default;
};

/// Null takes the questions away.
void folder_questions_install(FolderQuestions* questions);
/// Forgets the resource folder and searches for it below `root`; false when that cannot be entered.
bool folder_find_resource(std::string_view root);

/// Looks in the current, resource, program, document and shaders folders, and leaves current the one that has the
/// file, so that the caller opens the bare name.
bool file_find(std::string_view name);

enum class Walk : bool { flat, recursive };
/// Calls `visit` with the full path of each file, depth first in the order of folder_list. `visit` may change folder.
void folder_walk(std::string_view folder, const std::function<void(const std::string& path)>& visit, Walk walk);

/// Goes back to the folder that was current when it was made.
class CurrentFolderGuard : NonCopyable {
public:
    CurrentFolderGuard() : path_(folder_current()) {}
    ~CurrentFolderGuard() { folder_change(path_); }

private:
    std::string path_;
};
