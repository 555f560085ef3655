/*
 * Reads Targa files of 8, 16, 24 or 32 bits a pixel, plain or compressed. The entry functions all
 * go through open_targa, which reads the header, lets the caller's demands override it, checks the
 * image type against the depth, loads the colour map and leaves the file at the first pixel. It
 * then picks the TargaReader made for the depth. That reader takes raw values straight from the
 * file or out of packets, and colour turns each into a pixel.
 */
#include "imagefiles/drivers/driver.h"
#include "imagefiles/drivers/targa.h"

#include <array>

namespace {

constexpr int top_row_first = 0x20; // a bit of the descriptor byte

struct TargaHeader {
    int id_length, map_type, image_type, map_first, map_length, map_entry_bits, width, height, depth, descriptor;
};

/// What a driver takes for granted, whatever the header says.
struct Imposed {
    // An empty member leaves the header's own value in force.
    std::optional<bool> compressed;
    std::optional<int> depth;
};

/// One reader for each depth, so that the pixel loop has no decisions left.
template <int depth>
class TargaReader final : public MifReader {
public:
    TargaReader(const Mif& handle, File& input, bool is_compressed)
        : mif(handle), file(input), compressed(is_compressed) {}

    std::size_t read(std::span<Pixel> pixels) override {
        if (compressed)
            return fill(pixels, [this] { return colour(next_of_packet()); });
        const std::size_t count = fill(pixels, [this] { return colour(next_value()); });
        // A plain file that runs short of the request gives nothing for that call, not even the
        // pixels already read, while a compressed one gives what it had.
        return count == pixels.size() ? count : 0;
    }

    // For packets an upper estimate from the longest runs: at 24 bits, 128 pixels from a header
    // byte and three more make 32. For plain files it is exact.
    double pixels_per_byte() const override { return compressed ? tga_longest_packet / (1.0 + bytes) : 1.0 / bytes; }

private:
    static constexpr int bytes = depth / 8;

    std::optional<std::uint32_t> next_value() { return read_number(file, bytes, ByteOrder::little); }

    std::optional<std::uint32_t> next_of_packet() {
        if (left_in_packet == 0) {
            const int header = file.get();
            if (header < 0)
                return std::nullopt;
            in_run = header >= tga_run_flag;
            // The count is stored less one, so no packet is empty and a single test for a new
            // header is enough: 0x82 is a run of 3, and 0x02 is followed by 3 pixels.
            left_in_packet = header % tga_run_flag + 1;
            // Kept in a member, because a run may outlast both the row and the call to read.
            if (in_run)
                run_value = next_value();
        }
        --left_in_packet;
        return in_run ? run_value : next_value();
    }

    // An empty value passes through and ends the fill. At 24 bits nothing changes either: blue,
    // green and red bytes read as a little-endian number already have red on top.
    std::optional<Pixel> colour(std::optional<std::uint32_t> value) const {
        // With want_index set, the caller gets the bare index instead of its colour.
        if (value && depth == 8 && !mif.want_index)
            return mif.palette[*value];
        if (value && depth == 16)
            return tga_spread_16(*value);
        if (value && depth == 32)
            return tga_turn_alpha(*value);
        return value;
    }

    // A reference, so want_index and the palette are looked up as pixels are read; the handle has
    // to outlive the reader.
    const Mif& mif;
    File& file;
    bool compressed;
    int left_in_packet = 0;
    bool in_run = false;
    std::optional<std::uint32_t> run_value;
};

std::optional<TargaHeader> tga_read_header(File& file, Imposed imposed) {
    std::array<std::uint8_t, tga_header_size> bytes;
    if (!file.read(bytes.data(), bytes.size()))
        return std::nullopt;
    const auto word = [&](int offset) { return static_cast<int>(number_at(bytes, offset, 2, ByteOrder::little)); };
    TargaHeader header{.id_length = bytes[0],
                       .map_type = bytes[1],
                       .image_type = bytes[2],
                       .map_first = word(3),
                       .map_length = word(5),
                       .map_entry_bits = bytes[7],
                       .width = word(12),
                       .height = word(14),
                       .depth = imposed.depth.value_or(bytes[16]),
                       .descriptor = bytes[17]};
    // Only the compression bit changes: type 10 read as plain becomes 2, and type 1 read as
    // compressed becomes 9.
    if (imposed.compressed)
        header.image_type = (header.image_type & ~tga_compressed) | (*imposed.compressed ? tga_compressed : 0);
    return header;
}

/// Entries that the map does not cover are black; those beyond the palette are dropped.
bool read_colour_map(File& file, const TargaHeader& header, std::vector<Pixel>& palette) {
    if (header.map_entry_bits != tga_map_entry_bits)
        return false;
    // Entries that are dropped are still read, since the pixels start behind the last one. In a
    // palette of 256, a map of 10 entries from 250 on fills 250 to 255 and loses four.
    for (int entry = 0; entry < header.map_length; ++entry) {
        const auto colour = read_number(file, 3, ByteOrder::little);
        if (!colour)
            return false;
        if (const std::size_t index = header.map_first + entry; index < palette.size())
            palette[index] = *colour;
    }
    return true;
}

std::unique_ptr<MifReader> open_targa(Mif& mif, File& file, Imposed imposed) {
    const auto header = tga_read_header(file, imposed);
    if (!header)
        return nullptr;
    const int kind = header->image_type & ~tga_compressed;
    const bool has_map = header->map_type == 1 && header->map_length > 0;
    // Eight bits need a colour-mapped type and a map to go with it; any other depth must be true
    // colour.
    if (header->depth == 8 ? kind != tga_colour_mapped || !has_map : kind != tga_true_colour)
        return nullptr;

    // Has to come before the map is read, as read_colour_map keeps only what fits the palette's
    // present size.
    if (kind == tga_colour_mapped)
        mif.palette.resize(mif_palette_size);
    file.seek(tga_header_size + header->id_length);
    // A true-colour file may carry a map as well. It is read all the same, to bring the file to
    // the first pixel.
    if (has_map && !read_colour_map(file, *header, mif.palette))
        return nullptr;

    mif.width = header->width;
    mif.height = header->height;
    // With the bit clear, the first row in the file is the bottom one.
    mif.bottom_up = !(header->descriptor & top_row_first);
    const bool compressed = header->image_type & tga_compressed;
    switch (header->depth) {
    case 8: return std::make_unique<TargaReader<8>>(mif, file, compressed);
    case 16: return std::make_unique<TargaReader<16>>(mif, file, compressed);
    case 24: return std::make_unique<TargaReader<24>>(mif, file, compressed);
    case 32: return std::make_unique<TargaReader<32>>(mif, file, compressed);
    default: return nullptr;
    }
}

} // namespace

std::unique_ptr<MifReader> tga_open(Mif& mif, File& file) {
    return open_targa(mif, file, {});
}

std::unique_ptr<MifReader> tga_open_plain_any_depth(Mif& mif, File& file) {
    return open_targa(mif, file, {.compressed = false});
}

std::unique_ptr<MifReader> tga_open_plain(Mif& mif, File& file) {
    // The driver's depth replaces the header's before open_targa checks it, so the image type has
    // to suit the driver.
    return open_targa(mif, file, {.compressed = false, .depth = mif.driver->bits_per_pixel});
}

std::unique_ptr<MifReader> tga_open_compressed(Mif& mif, File& file) {
    return open_targa(mif, file, {.compressed = true, .depth = mif.driver->bits_per_pixel});
}
