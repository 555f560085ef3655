// toolkit/dialogs/file_dialogs.h: asking the user for a file or a folder.
//
// Each returns nothing when the user cancels, and none changes the current folder. A dialog starts where the user
// works: at a place that the caller gives, else at the last choice made for the same purpose, else in the folder of
// the last scene. Scenes, images and each purpose of a folder have a last choice of their own, so that choosing
// pictures to show does not move the next Open.
#pragma once

#include "foundation/folders.h"
#include "foundation/messages.h"

#include <cstdint>
#include <optional>

enum class OpenType { options = 1, gs1 = 2, dxf = 3, merged_options = 4, syn = 5 };

/// What a folder is chosen for.
enum class FolderPurpose : std::uint8_t {
    scene,
    slide_show,
    movie,
    conversion,
    shader_import,
    render_batch,
    shader_library
};

struct ChosenFile {
    std::string name; ///< Without its folder.
    Folder folder;
};

/// Asks through the folder dialog; the desktop's session installs it for the foundation (folder_questions_install).
FolderQuestions& file_dialog_questions();

/// Where the first dialogs start: the folder that was current when the program started.
void file_dialog_start_in(std::string_view folder);
/// A scene was opened without a dialog, from the command line or dropped: dialogs start beside it, as they would had
/// it been chosen.
void file_dialog_scene_opened(std::string_view folder);

/// The user chooses a folder; choosing a file in it does as well. The title says what the folder is for.
std::optional<Folder> file_dialog_folder(std::string_view title, FolderPurpose purpose, std::string_view start = {});
std::optional<ChosenFile> file_dialog_image(std::string_view title, std::string_view folder = {});
/// A proposed name stands in the last choice's folder, in place of its file, or in the folder given.
std::optional<ChosenFile> file_dialog_open(std::string_view title, OpenType type, std::string_view proposed = {},
                                           std::string_view folder = {});
/// For a scene database; the proposal as for opening.
std::optional<ChosenFile> file_dialog_save(std::string_view title, std::string_view proposed = {},
                                           std::string_view folder = {});

inline std::optional<Folder> file_ask_folder(Msg title, FolderPurpose purpose, std::string_view start = {}) {
    return file_dialog_folder(msg_text(title), purpose, start);
}
inline std::optional<ChosenFile> file_ask_image(Msg title, std::string_view folder = {}) {
    return file_dialog_image(msg_text(title), folder);
}
inline std::optional<ChosenFile> file_ask_open(Msg title, OpenType type, std::string_view proposed = {},
                                               std::string_view folder = {}) {
    return file_dialog_open(msg_text(title), type, proposed, folder);
}
inline std::optional<ChosenFile> file_ask_save(Msg title, std::string_view proposed = {},
                                               std::string_view folder = {}) {
    return file_dialog_save(msg_text(title), proposed, folder);
}
