// imagefiles/mif.h: image files, read and written as streams of pixels.
//
// Every image file passes through a handle. The driver is chosen by a format name or else by the file's extension;
// only an SGI file, which goes by several names, is also known by its header. Pixels move in the file's own row
// order (see `Mif::bottom_up`), in pieces of any length, so that a picture of any height takes constant memory.
// Nothing here reports an error: the caller knows what the file was for. To load or save a whole picture, see
// imagefiles/picture.h.
#pragma once

#include "foundation/colour.h"
#include "imagefiles/picture.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class File;
class MifReader;
class MifWriter;
struct Mif;

/// More handles open at once can only be a leak, and are a fatal error.
constexpr int MAX_MIFS = 10;
constexpr std::size_t mif_palette_size = 256;

/// A format driver.
struct MifFormat {
    std::string_view name, description, extension;
    int bits_per_pixel; ///< The depth that it writes.
    /// Whether the header can describe a picture of this size.
    bool (*holds)(Size);
    /// Reads the header and fills in the handle's size, row order and palette; null to refuse the file.
    std::unique_ptr<MifReader> (*open)(Mif&, File&);
    /// Writes the header for the handle's size and fills in its row order.
    std::unique_ptr<MifWriter> (*create)(Mif&, File&);
};

/// What a caller sees of an open image file.
struct Mif {
    const MifFormat* driver = nullptr;
    int width = 0, height = 0;
    bool bottom_up = false;     ///< The first row read or written is the picture's bottom row.
    bool want_index = false;    ///< Set it to read palette indexes in place of colours; ignored without a palette.
    std::vector<Pixel> palette; ///< `mif_palette_size` colours for a colour-mapped file, else empty.
    bool short_read = false;    ///< Latched once a read has come up short; all later pixels are black.
};

struct MifCloser {
    void operator()(Mif* mif) const;
};
/// Closes the file when dropped. A writer calls `mif_close` instead, to learn whether all went well.
using MifHandle = std::unique_ptr<Mif, MifCloser>;

/// The drivers, in the order in which they are tried.
std::span<const MifFormat> mif_formats();

/// The format names of a render's output formats 0..3. No driver is named "pict": a render takes the next entry.
constexpr std::array<std::string_view, 4> render_format_names{"pict", "tga", "utga24", "bmp"};
constexpr std::array<std::string_view, 4> render_format_names_alpha{"pict", "tga32", "utga32", "bmp"};

/// At start-up: tells the file-type lists which extensions are images.
void mif_init();

/// Null when the file cannot be opened or its driver refuses it. Without a format name, a file that the driver of its
/// extension does not take is read as SGI when its header says so. A header that claims far more pixels than the file
/// could hold is refused too, so the size of an open handle is safe to allocate for.
MifHandle mif_open(std::string_view name, std::string_view format = {});

/// As `mif_open`, but any part of the picture may be missing, as in an interrupted render. Only for callers that
/// hold a row at a time and stop at `Mif::short_read`.
MifHandle mif_open_unfinished(std::string_view name, std::string_view format = {});

/// The size from the file's header; nothing when `mif_open` fails.
std::optional<Size> mif_get_size(std::string_view name, std::string_view format = {});

/// Replaces the file. Null when no driver fits, the format cannot hold the size, or the file cannot be written.
MifHandle mif_create(std::string_view name, int width, int height, std::string_view format = {});

/// Writes into an empty file that the caller has created and closes after `mif_close`; `name` only gives the extension.
MifHandle mif_create(File& file, std::string_view name, int width, int height, std::string_view format = {});

/// Always fills all the pixels: what the file lacks is black, and sets `Mif::short_read`.
void mif_read(Mif& mif, std::span<Pixel> pixels);

/// The number of pixels taken: fewer than given once any write to the file has failed.
[[nodiscard]] std::size_t mif_write(Mif& mif, std::span<const Pixel> pixels);

/// Finishes the file and empties the handle. False for an empty handle, and after any failed write.
[[nodiscard]] bool mif_close(MifHandle& handle);
