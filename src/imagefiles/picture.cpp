#include "imagefiles/picture.h"

#include "foundation/check.h"
#include "foundation/file.h"
#include "imagefiles/mif.h"

#include <algorithm>

namespace {

/// A gigabyte. A few megabytes of run-length data can honestly describe far more than any machine holds.
constexpr std::size_t most_pixels_held = std::size_t{1} << 28;

/// Where the file's row of that number lies in the picture.
int picture_row(const Mif& mif, int file_row) {
    return mif.bottom_up ? mif.height - 1 - file_row : file_row;
}

} // namespace

std::optional<Picture> picture_load(std::string_view name, ShortFile short_file) {
    const MifHandle mif = mif_open(name);
    if (!mif || pixel_count({mif->width, mif->height}) > most_pixels_held)
        return std::nullopt;
    Picture picture(mif->width, mif->height);
    for (int row = 0; row < mif->height && !mif->short_read; ++row)
        mif_read(*mif, picture.row(picture_row(*mif, row)));
    if (mif->short_read && short_file == ShortFile::refuse)
        return std::nullopt;
    return picture;
}

bool picture_write(File& file, std::string_view name, const Picture& picture, std::string_view format) {
    MifHandle mif = mif_create(file, name, picture.width, picture.height, format);
    if (!mif)
        return false;
    for (int row = 0; row < picture.height; ++row)
        if (const std::span pixels = picture.row(picture_row(*mif, row)); mif_write(*mif, pixels) != pixels.size())
            return false;
    return mif_close(mif);
}

bool picture_save(std::string_view name, const Picture& picture, std::string_view format) {
    SafeFile file(name);
    return picture_write(file, name, picture, format) && file.commit();
}
