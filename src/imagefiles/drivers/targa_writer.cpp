/*
 * Writes Targa files at the driver's depth, plain or as run-length packets. The constructor puts
 * out the header and, for 8 bits, a fixed colour map, so the pixels can follow directly. write
 * turns each pixel into a value and sends it either to the file or to the run-length coder, which
 * holds values back until a packet is complete. The column and row counted there steer the
 * dithering and close the packets at the end of each row.
 */
#include "imagefiles/drivers/driver.h"
#include "imagefiles/drivers/targa.h"

#include <vector>

namespace {

/// Ordered-dither thresholds, by column and row, for steps of 36 (red, green) and of 85 (blue).
constexpr int TGA_DITHER_RG[4][4] = {{0, 18, 4, 22}, {27, 9, 31, 13}, {6, 25, 2, 20}, {34, 15, 29, 11}};
constexpr int TGA_DITHER_B[4][4] = {{0, 42, 10, 53}, {63, 21, 74, 31}, {15, 58, 5, 47}, {79, 37, 69, 26}};

/// An 8-bit file has a fixed map: three bits of red, three of green and two of blue.
constexpr Pixel map_colour(int index) {
    // The order of the bits must match tga_dither_index. Index 110, in bits 011 011 10, is red
    // 109, green 109 and blue 170.
    return make_pixel((index >> 5) * 255 / 7, (index >> 2 & 7) * 255 / 7, (index & 3) * 255 / 3);
}

std::uint32_t tga_dither_index(Pixel pixel, int x, int y) {
    const auto level = [](int channel, int top, int threshold) {
        // The remainder decides between two neighbouring levels. Red 100 is 2 steps of 36 and 28
        // over: at column 0, row 0 the threshold 0 lifts it to 3, at column 1, row 2 the threshold
        // 31 leaves it at 2. The test against top keeps 255, already level 7, from becoming 8 and
        // spilling out of its three bits.
        const int step = 255 / top, below = channel / step;
        return below < top && threshold < channel % step ? below + 1 : below;
    };
    const int red_green = TGA_DITHER_RG[x % 4][y % 4], blue = TGA_DITHER_B[x % 4][y % 4];
    return level(pixel_red(pixel), 7, red_green) << 5 | level(pixel_green(pixel), 7, red_green) << 2 |
           level(pixel_blue(pixel), 3, blue);
}

class TargaWriter final : public MifWriter {
public:
    TargaWriter(Mif& mif, File& output, bool is_compressed)
        : MifWriter(output), width(mif.width), depth(mif.driver->bits_per_pixel), compressed(is_compressed) {
        // Agrees with the descriptor that the header gets, whose row order bit stays clear.
        mif.bottom_up = true;
        tga_write_header(mif.height);
    }

    void write(std::span<const Pixel> pixels) override {
        for (const Pixel pixel : pixels) {
            // Taken before column moves on, as the dithering depends on the pixel's own place.
            const std::uint32_t value = value_of(pixel);
            if (compressed)
                tga_rle_put(value);
            else
                put_value(value);
            if (++column == width) {
                column = 0;
                ++row;
                end_packets();
            }
        }
    }

    bool finish() override {
        // Does nothing if the last row was complete, or if the file is plain and holds nothing
        // back.
        end_packets();
        return true;
    }

private:
    void tga_write_header(int height) {
        const bool mapped = depth == 8;
        const std::string id = text_format("%s %d x %d x %d, Lumivex image library",
                                           compressed ? "compress" : "uncompress", width, height, depth);
        const auto put_word = [this](std::uint32_t value) { put_number(value, 2, ByteOrder::little); };
        // The length has a single byte in the header, so the text must not grow past 255
        // characters.
        put(id.size());
        put(mapped);
        put((mapped ? tga_colour_mapped : tga_true_colour) | (compressed ? tga_compressed : 0));
        put_word(0); // the map's first entry
        put_word(mapped ? mif_palette_size : 0);
        put(mapped ? tga_map_entry_bits : 0);
        put_zeros(4); // the origin
        put_word(width);
        put_word(height);
        put(depth);
        put(depth == 32 ? tga_alpha_bits : 0); // the descriptor, which also says that the bottom row comes first
        put_text(id);
        for (int index = 0; mapped && index < int{mif_palette_size}; ++index)
            put_number(map_colour(index), 3, ByteOrder::little);
    }

    /// What the run-length coder compares.
    std::uint32_t value_of(Pixel pixel) const {
        switch (depth) {
        case 8: return tga_dither_index(pixel, column, row);
        // Dropping the low three bits of each channel first lets near colours share a run:
        // 0x102030 and 0x172737 both become 0x102030.
        case 16: return pixel & 0xFFF8F8F8;
        case 32: return tga_turn_alpha(pixel);
        default: return pixel;
        }
    }

    void put_value(std::uint32_t value) {
        if (depth == 16)
            value = (value >> 9 & 0x7C00) | (value >> 6 & 0x03E0) | (value >> 3 & 0x001F);
        put_number(value, depth / 8, ByteOrder::little);
    }

    /// Two equal values already start a run. At any time either a run or literals are held back, never both.
    void tga_rle_put(std::uint32_t value) {
        // A full run is put out but run_value stays, so the same value goes on counting from zero:
        // 130 equal pixels in a row make packets of 128 and 2.
        if (run_value == value) {
            if (++run_length == tga_longest_packet)
                put_run();
        } else if (!literals.empty() && literals.back() == value) {
            // The last literal moves over into the run, hence the length of 2. For A B B, A goes
            // out as a literal packet and the run of B begins.
            literals.pop_back();
            put_literals();
            run_value = value;
            run_length = 2;
        } else {
            // The run comes before the new value in the picture, so it must be written before the
            // value is held back as a literal.
            put_run();
            run_value.reset();
            literals.push_back(value);
            if (literals.size() == tga_longest_packet)
                put_literals();
        }
    }

    void put_run() {
        if (run_length == 0)
            return;
        // Stored less one: a run of 3 has the header 0x82, the longest 0xFF. run_value is set
        // whenever run_length is above zero.
        put(tga_run_flag + run_length - 1);
        put_value(*run_value);
        run_length = 0;
    }

    /// At the end of each row, so that no packet runs on into the next.
    void end_packets() {
        put_run();
        put_literals();
        // With the value forgotten, the next row starts afresh and its first pixel is held as a
        // literal.
        run_value.reset();
    }

    void put_literals() {
        if (literals.empty())
            return;
        // At most 127, as the buffer is emptied at 128 values, so the top bit stays clear and the
        // packet is not taken for a run.
        put(literals.size() - 1);
        for (const std::uint32_t value : literals)
            put_value(value);
        literals.clear();
    }

    int width, depth;
    bool compressed;
    int column = 0, row = 0;
    std::vector<std::uint32_t> literals;
    std::optional<std::uint32_t> run_value;
    int run_length = 0;
};

} // namespace

std::unique_ptr<MifWriter> tga_create_plain(Mif& mif, File& file) {
    return std::make_unique<TargaWriter>(mif, file, false);
}

std::unique_ptr<MifWriter> tga_create_compressed(Mif& mif, File& file) {
    return std::make_unique<TargaWriter>(mif, file, true);
}
