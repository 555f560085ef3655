// Uncompressed bitmaps: 4, 8 and 24 bits are read, 24 are written. Numbers are little-endian, and each row is padded
// to a multiple of four bytes.
#include "imagefiles/drivers/driver.h"

#include <array>
#include <cstdlib>
#include <limits>

namespace {

constexpr int file_header_size = 14, info_header_size = 40;
constexpr int headers_size = file_header_size + info_header_size;

/// For a 4-bit file without a table of its own.
constexpr std::array<Pixel, 16> default_colours{0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                                0x008080, 0x808080, 0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

struct BmpHeader {
    std::int64_t data_offset, info_size;
    int width, height; ///< A negative height means that the top row comes first.
    int planes, depth;
    std::uint32_t compression, colours_used;
};

std::int64_t row_bytes(int width, int depth) {
    // Computed in 64 bits, as width times depth can exceed an int, and rounded up: 3 pixels of 4
    // bits take 2 bytes.
    return (std::int64_t{width} * depth + 7) / 8;
}

int row_padding(int width, int depth) {
    // The lowest two bits of the negated size are what is missing to a multiple of four: a row of
    // 15 bytes gives 1.
    return static_cast<int>(-row_bytes(width, depth) & 3);
}

std::int64_t written_data_size(Size size) {
    return (row_bytes(size.width, 24) + row_padding(size.width, 24)) * size.height;
}

class BmpReader final : public MifReader {
public:
    BmpReader(const Mif& handle, File& input, int bits) : mif(handle), file(input), depth(bits) {}

    std::size_t read(std::span<Pixel> pixels) override {
        return fill(pixels, [this] { return next_pixel(); });
    }

    double pixels_per_byte() const override { return 8.0 / depth; }

private:
    std::optional<Pixel> next_pixel() {
        // Padding is skipped only when another row begins, so a file that ends without the last of
        // it still gives every pixel. The column and the byte live on between calls, so a call may
        // stop anywhere in a row.
        if (column == mif.width) {
            read_number(file, row_padding(mif.width, depth), ByteOrder::little);
            column = 0;
        }
        const bool even = column++ % 2 == 0;
        // The lowest byte comes first: 00 80 FF is 0xFF8000.
        if (depth == 24)
            return read_number(file, 3, ByteOrder::little);
        // The high half of a byte is the earlier pixel: 0xA3 gives 10, then 3. As the column
        // restarts with each row, so does the byte, and an odd width leaves the last half unused.
        if (depth == 8 || even)
            byte = file.get();
        if (byte < 0)
            return std::nullopt;
        const Pixel index = depth == 8 ? byte : even ? byte >> 4 : byte & 0xF;
        return mif.want_index ? index : mif.palette[index];
    }

    // Held by reference, so the handle and the file must outlive the reader.
    const Mif& mif;
    File& file;
    int depth;
    int column = 0;
    int byte = 0; ///< Holds two pixels of a 4-bit file.
};

class BmpWriter final : public MifWriter {
public:
    BmpWriter(File& output, Size size) : MifWriter(output), width(size.width) {
        const auto put_long = [this](std::int64_t value) { put_number(value, 4, ByteOrder::little); };
        put_text("BM");
        // All sizes are known beforehand, so the header is never revisited. A picture of 2 by 2
        // has rows of 6 bytes and 2 of padding: 54 + 16 = 70 bytes.
        put_long(headers_size + written_data_size(size));
        put_long(0);
        put_long(headers_size);
        put_long(info_header_size);
        put_long(size.width);
        put_long(size.height);
        put_number(1, 2, ByteOrder::little); // planes
        put_number(24, 2, ByteOrder::little);
        put_long(0); // no compression
        put_long(written_data_size(size));
        put_zeros(16); // resolutions and colour counts
    }

    void write(std::span<const Pixel> pixels) override {
        for (const Pixel pixel : pixels) {
            put_number(pixel, 3, ByteOrder::little);
            // Rows are told apart by count alone, so one call may bring part of a row or several.
            if (++column == width) {
                put_zeros(row_padding(width, 24));
                column = 0;
            }
        }
    }

private:
    int width, column = 0;
};

std::optional<BmpHeader> read_header(File& file) {
    std::array<std::uint8_t, headers_size> bytes;
    if (!file.read(bytes.data(), bytes.size()))
        return std::nullopt;
    // Fields come out unsigned; the casts to int below restore the sign, so 0xFFFFFFFE as a height
    // becomes -2.
    const auto field = [&](int offset, int size) { return number_at(bytes, offset, size, ByteOrder::little); };
    return BmpHeader{.data_offset = field(10, 4),
                     .info_size = field(14, 4),
                     .width = static_cast<int>(field(18, 4)),
                     .height = static_cast<int>(field(22, 4)),
                     .planes = static_cast<int>(field(26, 2)),
                     .depth = static_cast<int>(field(28, 2)),
                     .compression = field(30, 4),
                     .colours_used = field(46, 4)};
}

/// The table must have an entry for every index.
bool read_colour_table(File& file, const BmpHeader& header, std::vector<Pixel>& palette) {
    const std::int64_t start = file_header_size + header.info_size;
    // With no count and no room before the pixels there is no table, and only 4 bits have default
    // colours.
    if (header.colours_used == 0 && header.data_offset <= start) {
        palette.assign(default_colours.begin(), default_colours.end());
        return header.depth == 4;
    }
    // When the count is zero, the gap before the pixels tells it: (1078 - 54) / 4 = 256 entries.
    const std::int64_t count = header.colours_used ? header.colours_used : (header.data_offset - start) / 4;
    if (count != 1 << header.depth || !file.seek(start))
        return false;
    for (int index = 0; index < count; ++index) {
        const auto entry = read_number(file, 4, ByteOrder::little);
        if (!entry)
            return false;
        palette.push_back(*entry & 0x00FFFFFF);
    }
    return true;
}

} // namespace

bool bmp_holds(Size size) {
    constexpr std::int64_t largest_file = std::numeric_limits<std::uint32_t>::max();
    // The pixel count is tested first, because for the largest sizes the byte count would overflow
    // 64 bits.
    return pixel_count(size) <= largest_file && headers_size + written_data_size(size) <= largest_file;
}

std::unique_ptr<MifReader> bmp_open(Mif& mif, File& file) {
    const auto header = read_header(file);
    // The smallest int is refused as a height because std::abs cannot negate it.
    if (!header || header->info_size < info_header_size || header->planes != 1 || header->compression != 0 ||
        header->height == std::numeric_limits<int>::min())
        return nullptr;
    if (header->depth == 4 || header->depth == 8) {
        if (!read_colour_table(file, *header, mif.palette))
            return nullptr;
        mif.palette.resize(mif_palette_size);
    } else if (header->depth != 24) {
        return nullptr;
    }
    // The pixels are found by the header's own offset, as there may be a gap after the headers or
    // the table.
    file.seek(header->data_offset);
    mif.width = header->width;
    mif.height = std::abs(header->height);
    mif.bottom_up = header->height > 0;
    return std::make_unique<BmpReader>(mif, file, header->depth);
}

std::unique_ptr<MifWriter> bmp_create(Mif& mif, File& file) {
    // The writer stores a positive height, so the rows must arrive with the bottom one first.
    mif.bottom_up = true;
    return std::make_unique<BmpWriter>(file, Size{mif.width, mif.height});
}
