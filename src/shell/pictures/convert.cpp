/*
 * Rewrites the pictures below a chosen folder in the format that the new extension names. The list
 * is built and the user asked before the modal window opens; then each picture is loaded,
 * captioned, written to a temporary file and committed, and its source is removed last. Esc or
 * Quit is noticed between two pictures, not within one.
 */
#include "shell/pictures/convert.h"

#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/files/path.h"
#include "foundation/message_ids.h"
#include "shell/pictures/picture_list.h"
#include "shell/pictures/screen.h"
#include "toolkit/dialogs/dialogs.h"
#include "toolkit/dialogs/file_dialogs.h"
#include "toolkit/window/events.h"

namespace {

constexpr Size progress_size{200, 50};

enum class Outcome { converted, target_taken, not_created, disk_failed };

Outcome convert(const std::string& source, const std::string& target, const Picture& picture) {
    // A ".tga" converted to ".tga" is its own target. That is not a taken name, and the source
    // must not be removed afterwards, since it is the new file.
    const bool in_place = file_is_same(source, target);
    if (!in_place && file_exists(target))
        return Outcome::target_taken;
    SafeFile file(target, "-out%d.tmp");
    if (!file)
        return Outcome::not_created;
    const bool written = picture_write(file, target, picture);
    // Tested before `written`, so that a failed disk is reported as such and ends the run, and is
    // not taken for a failure of this one picture.
    if (!file.close())
        return Outcome::disk_failed;
    if (!written || !file.commit())
        return Outcome::not_created;
    if (!in_place)
        file_remove(source);
    return Outcome::converted;
}

void images_convert(PictureList list, std::string_view extension) {
    if (!picture_list_build(list) || !dialog_confirm(Msg::ask_convert_folder))
        return;
    PictureScreen screen(progress_size);
    for (const std::string& source : list.paths) {
        evt_step();
        if (!screen.running())
            return;
        // A truncated source is refused, not filled with black, because its original would be
        // deleted after the conversion. A picture that does not load is skipped.
        const std::optional<Picture> picture = picture_load(source, ShortFile::refuse);
        if (!picture)
            continue;
        screen.clear();
        screen.write(picture_caption(path_name(source), picture->size()), rect_at({}, progress_size));
        evt_step();

        const std::string target = path_replace_ext(source, extension);
        const Outcome outcome = convert(source, target, *picture);
        if (outcome == Outcome::target_taken)
            err_show(Error::conversion_target_taken, target, path_name(source));
        // This outcome and a taken target concern one picture only, so the loop goes on to the
        // next.
        if (outcome == Outcome::not_created)
            err_show(Error::file_not_created, target);
        if (outcome == Outcome::disk_failed) {
            // The other pictures would fare no better.
            err_show(Error::write_failed);
            return;
        }
    }
}

} // namespace

void images_convert_command(ConvertTo format) {
    const auto folder = file_ask_folder(Msg::title_convert_folder, FolderPurpose::conversion);
    if (!folder)
        return;
    const PictureList list = picture_list_from_folder(folder->path);
    switch (format) {
    case ConvertTo::tga: images_convert(list, ".tga"); break;
    case ConvertTo::aro: images_convert(list, ".aro"); break;
    case ConvertTo::prw: images_convert(list, ".prw"); break;
    case ConvertTo::pict: break;
    }
}
