/*
 * Matches a file to a format driver from a table and manages the open picture behind a handle.
 * Opening and creating both pick a driver, build an OpenMif and let the driver attach a reader or
 * a writer to it. Reads and writes then pass through that object, which counts the pixels moved so
 * that neither goes past the picture's size. Closing finishes the writer, then closes or flushes
 * the file.
 */
#include "imagefiles/mif.h"

#include "foundation/check.h"
#include "foundation/errors.h"
#include "foundation/files/file_types.h"
#include "foundation/files/path.h"
#include "foundation/text/strings.h"
#include "imagefiles/drivers/driver.h"

#include <algorithm>

namespace {

// The order matters, because choose_driver takes the first match: x.tga without a format name gets
// the tgu entry, which stands before tga and has the same extension. The rgb entry must stay
// second, since sgi_format refers to it by index.
constexpr MifFormat formats[] = {
    {"dat", "QX7 DAT format", "dat", 24, fits_16_bits, dat_open, dat_create},
    {"rgb", "RGB (SGI) file format", "rgb", 24, fits_16_bits, sgi_open, sgi_create},
    {"tgu", "Uncompress Targa 8/16/24/32-bits file format", "tgu", 32, fits_16_bits, tga_open_plain_any_depth,
     tga_create_plain},
    {"tga8", "Targa 8-bits file format", "t8", 8, fits_16_bits, tga_open_compressed, tga_create_compressed},
    {"tga16", "Targa 16-bits file format", "t16", 16, fits_16_bits, tga_open_compressed, tga_create_compressed},
    {"tga24", "Targa 24-bits file format", "t24", 24, fits_16_bits, tga_open_compressed, tga_create_compressed},
    {"tga32", "Targa 32-bits file format", "t32", 32, fits_16_bits, tga_open_compressed, tga_create_compressed},
    {"utga8", "Uncompress Targa 8-bits file format", "u8", 8, fits_16_bits, tga_open_plain, tga_create_plain},
    {"utga16", "Uncompress Targa 16-bits file format", "u16", 16, fits_16_bits, tga_open_plain, tga_create_plain},
    {"utga24", "Uncompress Targa 24-bits file format", "u24", 24, fits_16_bits, tga_open_plain, tga_create_plain},
    {"utga32", "Uncompress Targa 32-bits file format", "u32", 32, fits_16_bits, tga_open_plain, tga_create_plain},
    {"tga", "Targa 8/16/24/32-bits file format", "tga", 24, fits_16_bits, tga_open, tga_create_compressed},
    {"bmp", "BMP (windows) file format", "bmp", 24, bmp_holds, bmp_open, bmp_create},
    {"prw", "QX7 PRW format", "prw", 24, fits_16_bits, prw_open, prw_create},
    {"aro", "QX7 ARO format", "aro", 24, fits_16_bits, aro_open, aro_create},
};

const MifFormat& sgi_format = formats[1];
static_assert(formats[1].name == "rgb");
/// What else SGI files are called. They are known by their header whatever their name.
constexpr std::string_view sgi_other_extensions[] = {"sgi", "rgba", "bw"};

/// How many pixels a header may claim beyond what its file could hold: enough for any picture that is merely cut short.
constexpr double most_missing_pixels = 16 << 20;

// Handles alive now, counted by OpenMif's constructor and destructor; a failed open counts only
// while it is being tried.
int open_count = 0;

/// The whole of a handle.
struct OpenMif final : Mif {
    explicit OpenMif(const MifFormat& format) : Mif{.driver = &format} {
        // Tested before counting, so ten handles may live together and the eleventh is fatal.
        if (open_count == MAX_MIFS)
            err_fatal("MAX_MIFS too small");
        ++open_count;
    }
    ~OpenMif() { --open_count; }

    /// Counts off as many of the pixels as the picture still has.
    std::size_t take(std::size_t count) {
        // With 95 of 100 pixels moved, a request for 10 yields 5 and the next one yields 0.
        count = std::min(count, pixel_count({width, height}) - pixels_moved);
        pixels_moved += count;
        return count;
    }

    // The writer is dropped by the first call, so a second one, such as the closer's after
    // mif_close, does nothing and returns true. So does a call on a handle that reads.
    bool finish() {
        if (!writer)
            return true;
        const bool recorded = writer->finish();
        writer->drain();
        writer.reset();
        // The close or flush stands left of the && so that it happens even when the writer could
        // not finish. A caller's file is only flushed, because the caller closes it.
        return (file == &own_file ? file->close() : file->flush()) && recorded;
    }

    File own_file;
    File* file = &own_file;
    std::unique_ptr<MifReader> reader;
    std::unique_ptr<MifWriter> writer;
    std::size_t pixels_moved = 0;
};

// The cast holds because the handles are made here as OpenMif; a Mif made in another way must not
// be passed.
OpenMif& whole(Mif& mif) {
    return static_cast<OpenMif&>(mif);
}

const MifFormat* choose_driver(std::string_view name, std::string_view format) {
    // The extension comes with its dot, hence substr(1) below. It is tested for being empty first,
    // since substr(1) of an empty string throws.
    const std::string extension = path_extension(name);
    for (const MifFormat& driver : formats)
        if (format.empty() ? !extension.empty() && util_str_iequal(extension.substr(1), driver.extension)
                           : util_str_iequal(format, driver.name))
            return &driver;
    return nullptr;
}

// A claim of 4096 x 4096 pixels equals the allowance by itself, while 5000 x 5000 needs a file
// with room for at least 8,222,784 pixels.
bool could_hold(OpenMif& mif, Size claimed) {
    const double room = mif.reader->pixels_per_byte() * static_cast<double>(mif.file->size());
    return static_cast<double>(pixel_count(claimed)) <= room + most_missing_pixels;
}

/// Everything that can be refused is settled here, before an existing file is touched.
MifHandle prepare_output(std::string_view name, Size size, std::string_view format) {
    const MifFormat* driver = choose_driver(name, format);
    if (!driver || size.width < 1 || size.height < 1 || !driver->holds(size))
        return nullptr;
    MifHandle handle(new OpenMif(*driver));
    handle->width = size.width;
    handle->height = size.height;
    return handle;
}

bool write_header(OpenMif& mif) {
    if (!*mif.file || mif.file->size() != 0)
        return false;
    mif.writer = mif.driver->create(mif, *mif.file);
    mif.writer->drain();
    return mif.file->flush();
}

MifHandle open_with(const MifFormat& driver, std::string_view name) {
    MifHandle handle(new OpenMif(driver));
    OpenMif& mif = whole(*handle);
    mif.own_file = File::open(name);
    if (mif.own_file)
        mif.reader = driver.open(mif, mif.own_file);
    // Only a single row has to be plausible here, because mif_open_unfinished accepts pictures
    // that are mostly missing. mif_open tests the full size afterwards.
    if (!mif.reader || mif.width < 1 || mif.height < 1 || !could_hold(mif, {mif.width, 1}))
        return nullptr;
    return handle;
}

} // namespace

void MifCloser::operator()(Mif* mif) const {
    // Mif has no virtual destructor, so the object must be deleted as the OpenMif that it is.
    const std::unique_ptr<OpenMif> owner(&whole(*mif));
    owner->finish();
}

std::span<const MifFormat> mif_formats() {
    return formats;
}

void mif_init() {
    for (const MifFormat& driver : formats)
        file_types_add_image(driver.extension);
    for (const std::string_view extension : sgi_other_extensions)
        file_types_add_image(extension);
}

MifHandle mif_open_unfinished(std::string_view name, std::string_view format) {
    const MifFormat* driver = choose_driver(name, format);
    MifHandle handle = driver ? open_with(*driver, name) : nullptr;
    // SGI is also tried when no driver matched the extension, but not after an explicit format
    // name, nor a second time when it was the first choice.
    if (!handle && format.empty() && driver != &sgi_format)
        handle = open_with(sgi_format, name);
    return handle;
}

MifHandle mif_open(std::string_view name, std::string_view format) {
    MifHandle handle = mif_open_unfinished(name, format);
    return handle && could_hold(whole(*handle), {handle->width, handle->height}) ? std::move(handle) : nullptr;
}

std::optional<Size> mif_get_size(std::string_view name, std::string_view format) {
    const MifHandle handle = mif_open(name, format);
    return handle ? std::optional(Size{handle->width, handle->height}) : std::nullopt;
}

MifHandle mif_create(std::string_view name, int width, int height, std::string_view format) {
    MifHandle handle = prepare_output(name, {width, height}, format);
    if (!handle)
        return nullptr;
    whole(*handle).own_file = File::create(name);
    return write_header(whole(*handle)) ? std::move(handle) : nullptr;
}

MifHandle mif_create(File& file, std::string_view name, int width, int height, std::string_view format) {
    MifHandle handle = prepare_output(name, {width, height}, format);
    if (!handle)
        return nullptr;
    whole(*handle).file = &file;
    return write_header(whole(*handle)) ? std::move(handle) : nullptr;
}

void mif_read(Mif& handle, std::span<Pixel> pixels) {
    OpenMif& mif = whole(handle);
    CHECK(mif.reader);
    // Pixels asked for beyond the picture's end count as missing too, so an oversized request also
    // latches short_read. From then on the reader is not called again.
    const std::size_t count = mif.short_read ? 0 : mif.reader->read(pixels.first(mif.take(pixels.size())));
    if (count < pixels.size()) {
        mif.short_read = true;
        std::ranges::fill(pixels.subspan(count), 0);
    }
}

std::size_t mif_write(Mif& handle, std::span<const Pixel> pixels) {
    OpenMif& mif = whole(handle);
    CHECK(mif.writer);
    // Pixels beyond the picture's end are dropped, and the smaller result tells the caller so.
    const std::size_t count = mif.take(pixels.size());
    mif.writer->write(pixels.first(count));
    return mif.file->failed() ? 0 : count;
}

bool mif_close(MifHandle& handle) {
    const MifHandle closing = std::move(handle);
    return closing && whole(*closing).finish();
}
