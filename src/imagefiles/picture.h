// imagefiles/picture.h: a whole picture in memory, and the loading and saving of one.
//
// A picture is always held top row first, whatever its file does. Code that must not hold a whole picture (renders,
// textures) moves rows through imagefiles/mif.h instead.
#pragma once

#include "foundation/colour.h"
#include "foundation/memory.h"
#include "foundation/paged_array.h"
#include "system/geometry.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class File;

constexpr std::size_t pixel_count(Size size) {
    return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
}

struct Picture {
    int width = 0, height = 0;
    MemVector<Pixel> pixels;

    Picture() = default;
    Picture(int columns, int rows, Pixel fill = 0) : width(columns), height(rows), pixels(pixel_count(size()), fill) {}

    Size size() const { return {width, height}; }
    std::span<Pixel> row(int y) { return std::span(pixels).subspan(offset(0, y), width); }
    std::span<const Pixel> row(int y) const { return std::span(pixels).subspan(offset(0, y), width); }
    Pixel& at(int x, int y) { return pixels[offset(x, y)]; }
    Pixel at(int x, int y) const { return pixels[offset(x, y)]; }
    RgbColour colour(int x, int y) const { return to_rgb(at(x, y)); }
    friend bool operator==(const Picture&, const Picture&) = default;

private:
    std::size_t offset(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
};

/// A picture that arrives a row at a time from the top, kept as runs of equal pixels until it is saved whole. A render
/// delivers its rows top first, while most files want the bottom row first; its sky and walls pack to a fraction of the
/// memory of a `Picture`, and a picture of noise takes one word more for every run of differing pixels.
class PackedPicture {
public:
    explicit PackedPicture(int columns) : width_(columns) {}

    int width() const { return width_; }
    int height() const { return static_cast<int>(row_starts_.size()); }
    Size size() const { return {width(), height()}; }

    /// Appends the row below the others; it holds `width()` pixels.
    void add_row(std::span<const Pixel> row);
    /// Fills `pixels`, which holds `width()`, with the row of that number from the top.
    void unpack_row(int y, std::span<Pixel> pixels) const;

private:
    int width_;
    /// Per row, its packets: a count with `run_flag` and the pixel that it repeats, or a count and as many pixels.
    PagedArray<Pixel> words_;
    std::vector<int> row_starts_; ///< The first word of each row.
};

/// What `picture_load` does with a file that ends before its picture does.
enum class ShortFile { refuse, fill_black };

/// Nothing when the file cannot be opened, is not understood, or is too large to hold. Reports no error.
std::optional<Picture> picture_load(std::string_view name, ShortFile short_file = ShortFile::refuse);

/// Writes in the named format, or else in that of the name's extension. After a failure an older file of that name is
/// still whole. Reports no error.
[[nodiscard]] bool picture_save(std::string_view name, const Picture& picture, std::string_view format = {});

/// As above, for the rows added so far.
[[nodiscard]] bool picture_save(std::string_view name, const PackedPicture& picture, std::string_view format = {});

/// The same into an empty file that the caller has created, and closes; `name` only gives the extension.
[[nodiscard]] bool picture_write(File& file, std::string_view name, const Picture& picture,
                                 std::string_view format = {});
