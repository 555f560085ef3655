/*
 * Gathers pictures in two steps: a folder walk that picks paths, and a build that reads the size
 * from each file, drops the unreadable ones and sorts the rest. Callers run the build before they
 * rely on the order or the largest size. Loading for display and the caption text are here too.
 */
#include "shell/pictures/picture_list.h"

#include "foundation/errors.h"
#include "foundation/files/file_types.h"
#include "foundation/folders.h"
#include "foundation/message_ids.h"
#include "foundation/text/format.h"
#include "imagefiles/mif.h"

#include <algorithm>

PictureList picture_list_from_folder(const std::string& folder) {
    PictureList list;
    const auto picture_list_add = [&](const std::string& path) {
        if (file_is_image(path))
            list.paths.push_back(path);
    };
    folder_walk(folder, picture_list_add, Walk::recursive);
    if (list.paths.empty())
        err_show(Error::no_image_in_folder);
    return list;
}

bool picture_list_build(PictureList& list) {
    PictureList readable;
    for (std::string& path : list.paths) {
        if (const std::optional<Size> size = mif_get_size(path)) {
            readable.paths.push_back(std::move(path));
            // The sides are compared separately: 640 x 200 and 300 x 480 give 640 x 480, a size
            // that neither picture has.
            readable.largest = {std::max(readable.largest.width, size->width),
                                std::max(readable.largest.height, size->height)};
        }
    }
    std::ranges::sort(readable.paths);
    list = std::move(readable);
    return !list.paths.empty();
}

std::optional<Picture> picture_file_read(const std::string& path) {
    return picture_load(path, ShortFile::fill_black);
}

std::string picture_caption(const std::string& name, Size size) {
    return text_format("%s : %d x %d", name, size.width, size.height);
}
