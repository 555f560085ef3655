/*
 * Turns each request for a file or folder into one call of the platform's chooser and remembers
 * the answer. The public functions pick the filters and the remembered choice to use, then hand
 * both to choose, which gets its starting path from start_of. The memory sits in last_choice,
 * which a cancelled dialog leaves as it was. Opening and saving share its scene entry, so a save
 * also moves where the next open starts.
 */
#include "toolkit/dialogs/file_dialogs.h"

#include "foundation/file.h"
#include "foundation/files/file_types.h"
#include "foundation/files/path.h"
#include "foundation/message_ids.h"
#include "platform/dialogs.h"

#include <map>

namespace {

using platform::FileChoice;
using Filters = std::vector<platform::FileFilter>;

/// A folder, or a file with its folder.
struct Choice {
    std::string folder, file;

    std::string path() const { return file.empty() ? folder : path_join(folder, file); }
};

struct {
    Choice scene, image;
    std::map<FolderPurpose, Choice> folders;
} last_choice;

// Asking for a new purpose adds an empty entry, which start_of takes to mean that nothing was
// chosen yet. References into a std::map survive later insertions, so choose may write through the
// result.
Choice& last_folder_choice(FolderPurpose purpose) {
    return purpose == FolderPurpose::scene ? last_choice.scene : last_choice.folders[purpose];
}

Filters filters_for(OpenType type) {
    switch (type) {
    case OpenType::gs1: return {{"ARC+ GS1 (*.gs1)", "*.gs1"}, {"ARC+ GS1 (*.*)", "*.*"}};
    case OpenType::dxf: return {{"Autodesk DXF (*.dxf)", "*.dxf"}, {"Autodesk DXF (*.*)", "*.*"}};
    case OpenType::syn: return {{"SYN (*.syn)", "*.syn"}, {"SYN (*.*)", "*.*"}};
    // Both kinds of options file share this list.
    default: return {{"Lumivex OPT", "*.opt"}, {"CAD (*.cad)", "*.cad"}};
    }
}

/// A purpose for which nothing was chosen yet starts at the last scene's folder.
std::string start_of(const Choice& last, std::string_view proposed, std::string_view folder) {
    const Choice& made = last.folder.empty() ? Choice{last_choice.scene.folder, {}} : last;
    // With the last choice D/a.db, a proposed b.db gives D/b.db, a given folder F alone gives F,
    // and neither gives D/a.db again.
    const std::string place = folder.empty() ? made.folder : std::string(folder);
    if (!proposed.empty())
        return path_join(place, proposed);
    return folder.empty() ? made.path() : place;
}

std::optional<ChosenFile> choose(FileChoice choice, std::string_view title, Filters filters, Choice& last,
                                 std::string_view proposed = {}, std::string_view folder = {}) {
    const std::string start = start_of(last, proposed, folder);
    const auto path = platform::choose_file({choice, std::string(title), start, std::move(filters)});
    if (!path)
        return std::nullopt;
    // A folder is also chosen by a file in it, as it always could be.
    if (choice == FileChoice::folder && file_is_folder(*path))
        last = {*path, {}};
    else
        last = {path_folder(*path), path_name(*path)};
    // The name is empty when a folder itself was picked; when a file in it was picked, the folder
    // is that file's.
    return ChosenFile{last.file, {last.folder}};
}

class FolderDialogQuestions final : public FolderQuestions {
public:
    std::optional<Folder> ask_folder(Msg title) override {
        // The current shader folder is the start, so the last choice for this purpose counts only
        // when that path is empty.
        return file_ask_folder(title, FolderPurpose::shader_library, folder_get(FolderKind::shaders).path);
    }
};

} // namespace

FolderQuestions& file_dialog_questions() {
    static FolderDialogQuestions questions;
    return questions;
}

void file_dialog_start_in(std::string_view folder) {
    // Replaces the whole record: images and the folder purposes lose their choices too, and so
    // begin at this folder.
    last_choice = {.scene = {std::string(folder), {}}};
}

void file_dialog_scene_opened(std::string_view folder) {
    last_choice.scene = {std::string(folder), {}};
}

std::optional<Folder> file_dialog_folder(std::string_view title, FolderPurpose purpose, std::string_view start) {
    const auto file = choose(FileChoice::folder, title, {}, last_folder_choice(purpose), {}, start);
    return file ? std::optional(file->folder) : std::nullopt;
}

std::optional<ChosenFile> file_dialog_image(std::string_view title, std::string_view folder) {
    return choose(FileChoice::open, title, {{msg_text(Msg::image_filter), file_image_patterns()}}, last_choice.image,
                  {}, folder);
}

std::optional<ChosenFile> file_dialog_open(std::string_view title, OpenType type, std::string_view proposed,
                                           std::string_view folder) {
    return choose(FileChoice::open, title, filters_for(type), last_choice.scene, proposed, folder);
}

std::optional<ChosenFile> file_dialog_save(std::string_view title, std::string_view proposed, std::string_view folder) {
    return choose(FileChoice::save, title, {{"Lumivex DB", "*.db"}}, last_choice.scene, proposed, folder);
}
