#include "imagefiles/picture.h"

#include "foundation/check.h"
#include "foundation/file.h"
#include "imagefiles/mif.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace {

/// A gigabyte. A few megabytes of run-length data can honestly describe far more than any machine holds.
constexpr std::size_t most_pixels_held = std::size_t{1} << 28;

/// Where the file's row of that number lies in the picture.
int picture_row(const Mif& mif, int file_row) {
    return mif.bottom_up ? mif.height - 1 - file_row : file_row;
}

/// Marks a packed run; a packet without it is a run of differing pixels.
constexpr Pixel run_flag = 0x80000000;
/// A run is worth its packet from three pixels on: it then takes two words, as a pair of literals would.
constexpr int shortest_run = 3;
/// The words that a paged array can count. A row packs into no more than one word a pixel and one more.
constexpr int most_words = std::numeric_limits<int>::max();

/// Writes the rows that `fill` gives, by their number from the top, in the file's order, and closes.
bool write_rows(File& file, std::string_view name, Size size, std::string_view format,
                const std::function<std::span<const Pixel>(int y)>& fill) {
    MifHandle mif = mif_create(file, name, size.width, size.height, format);
    if (!mif)
        return false;
    for (int row = 0; row < size.height; ++row)
        if (const std::span pixels = fill(picture_row(*mif, row)); mif_write(*mif, pixels) != pixels.size())
            return false;
    return mif_close(mif);
}

} // namespace

void PackedPicture::add_row(std::span<const Pixel> row) {
    CHECK(static_cast<int>(row.size()) == width_ && words_.size() < most_words - width_);
    row_starts_.push_back(words_.size());
    int literals = -1; ///< The packet that takes the differing pixels, while they go on.
    for (std::size_t at = 0; at < row.size();) {
        std::size_t end = at + 1;
        while (end < row.size() && row[end] == row[at])
            ++end;
        const auto length = static_cast<Pixel>(end - at);
        if (length >= shortest_run) {
            words_.push_back(run_flag | length);
            words_.push_back(row[at]);
            literals = -1;
        } else {
            if (literals < 0)
                literals = words_.push_back(0);
            words_[literals] += length;
            for (; at < end; ++at)
                words_.push_back(row[at]);
        }
        at = end;
    }
}

void PackedPicture::unpack_row(int y, std::span<Pixel> pixels) const {
    CHECK(y >= 0 && y < height() && static_cast<int>(pixels.size()) == width_);
    int word = row_starts_[y];
    for (auto out = pixels.begin(); out != pixels.end();) {
        const Pixel packet = words_[word++];
        const auto count = static_cast<int>(packet & ~run_flag);
        CHECK(count > 0 && count <= pixels.end() - out);
        if (packet & run_flag) {
            out = std::fill_n(out, count, words_[word++]);
            continue;
        }
        for (const int end = word + count; word < end;)
            *out++ = words_[word++];
    }
}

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
    return write_rows(file, name, picture.size(), format, [&](int y) { return picture.row(y); });
}

bool picture_save(std::string_view name, const Picture& picture, std::string_view format) {
    SafeFile file(name);
    return picture_write(file, name, picture, format) && file.commit();
}

bool picture_save(std::string_view name, const PackedPicture& picture, std::string_view format) {
    SafeFile file(name);
    std::vector<Pixel> row(picture.width());
    const auto unpacked = [&](int y) {
        picture.unpack_row(y, row);
        return std::span<const Pixel>(row);
    };
    return write_rows(file, name, picture.size(), format, unpacked) && file.commit();
}
