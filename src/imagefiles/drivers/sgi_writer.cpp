/*
 * Writes a picture as a run-length SGI file with three channels of one byte a sample. The
 * constructor lays down the header and fills both tables with placeholders, so that scanlines can
 * be appended behind them. write splits the pixels by channel until a row is full; put_row then
 * compresses and appends its three lines and remembers where they went. update_tables goes back to
 * enter those places, after each batch of rows and again in finish, without which the last rows
 * could stay unlisted.
 */
#include "imagefiles/drivers/driver.h"
#include "imagefiles/drivers/sgi.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace {

constexpr int channels = 3;
// The count has to stay below sgi_literal_flag, whose bit marks a literal packet; the largest
// count byte is 128 + 126 = 254.
constexpr std::size_t longest_packet = 126;
/// The range that a sample may take, not the one that the picture uses: some readers scale by it.
constexpr std::uint32_t smallest_sample = 0, largest_sample = 255;
/// The tables are brought up to date this often, so that a file cut short still describes most of its rows.
constexpr std::size_t rows_between_updates = 11;

using Samples = std::span<const std::uint8_t>;

/// Up to the first three equal samples; the last two of a line always go into runs.
std::size_t literal_length(Samples samples) {
    // For 1 2 2 3 3 3 the result is 3: the pair stays literal, since as a run it would take two
    // bytes as well and split the packet around it.
    std::size_t length = 0;
    while (length + 2 < samples.size() &&
           !(samples[length] == samples[length + 1] && samples[length] == samples[length + 2]))
        ++length;
    return length;
}

// Alternates literals and runs, then ends the line with a count of zero: 5 6 7 7 7 7 becomes 0x82
// 5 6, 0x04 7, 0x00.
std::string compress(Samples samples) {
    std::string packets;
    while (!samples.empty()) {
        for (std::size_t left = literal_length(samples); left > 0;) {
            const std::size_t count = std::min(left, longest_packet);
            packets += static_cast<char>(sgi_literal_flag + count);
            packets.append(samples.begin(), samples.begin() + count);
            samples = samples.subspan(count);
            left -= count;
        }
        // There is still a sample here, since literal_length stops at least two short of the end
        // or returns zero. A run over longest_packet goes out as several packets of the same
        // value.
        for (const std::uint8_t value = samples[0]; !samples.empty() && samples[0] == value;) {
            std::size_t count = 1;
            while (count < std::min(samples.size(), longest_packet) && samples[count] == value)
                ++count;
            packets += {static_cast<char>(count), static_cast<char>(value)};
            samples = samples.subspan(count);
        }
    }
    return packets + '\0';
}

class SgiWriter final : public MifWriter {
public:
    // The entry of a third table would lie just behind the second, which is where the scanlines
    // start: at 512 + 24 x 100 = 2912 for 100 rows. size is declared before end because
    // table_entry uses it.
    SgiWriter(File& output, Size picture_size) : MifWriter(output), size(picture_size), end(table_entry(2, 0, 0)) {
        put_header();
        put_zeros(table_entry(1, 0, 0) - sgi_header_size);
        for (int entry = 0; entry < size.height * channels; ++entry)
            put_long(std::numeric_limits<std::uint32_t>::max()); // the length of a line that is not there yet
    }

    void write(std::span<const Pixel> pixels) override {
        for (const Pixel pixel : pixels) {
            for (int channel = 0; channel < channels; ++channel)
                samples[channel].push_back(static_cast<std::uint8_t>(pixel >> sgi_channel_shift(channel)));
            // The three channels grow together, so the first speaks for all. A row may be spread
            // over several calls.
            if (std::ssize(samples[0]) == size.width)
                put_row();
        }
    }

    bool finish() override {
        update_tables();
        // The tables hold 32-bit offsets, but end is counted in 64 bits, so a file that outgrew
        // them is reported as failed here.
        return end <= std::numeric_limits<std::uint32_t>::max();
    }

private:
    /// A row's entries in the two tables: each channel's start, and each channel's length.
    using RowEntries = std::array<std::array<std::uint32_t, channels>, 2>;

    // Entries are ordered by table, channel and row. With 10 rows, the length of row 3 in channel
    // 2 is at 512 + ((1 x 3 + 2) x 10 + 3) x 4 = 724.
    std::int64_t table_entry(int table, int channel, int y) const {
        return sgi_header_size + ((table * channels + channel) * size.height + y) * sgi_table_entry_size;
    }

    void put_long(std::uint32_t value) { put_number(value, 4, ByteOrder::big); }

    void put_header() {
        constexpr std::string_view name = "no name";
        constexpr int name_offset = 24, dimension = 3;
        put_number(sgi_magic, 2, ByteOrder::big);
        put(sgi_run_length);
        put(1); // bytes a sample
        for (const int value : {dimension, size.width, size.height, channels})
            put_number(value, 2, ByteOrder::big);
        put_long(smallest_sample);
        put_long(largest_sample);
        put_long(0);
        put_text(name);
        // name_offset equals the bytes put before the name. The header must come to exactly
        // sgi_header_size, as the first table begins there.
        put_zeros(sgi_header_size - name_offset - name.size());
    }

    void put_row() {
        auto& [starts, lengths] = unlisted.emplace_back();
        for (int channel = 0; channel < channels; ++channel) {
            const std::string packets = compress(samples[channel]);
            put_text(packets);
            // Taken before end moves on, so it is where this line began.
            starts[channel] = static_cast<std::uint32_t>(end);
            lengths[channel] = static_cast<std::uint32_t>(packets.size());
            end += std::ssize(packets);
            samples[channel].clear();
        }
        if (unlisted.size() == rows_between_updates)
            update_tables();
    }

    void update_tables() {
        seek(0);
        put_header();
        for (int table = 0; table < 2; ++table) {
            for (int channel = 0; channel < channels; ++channel) {
                // A channel's rows are neighbours in a table, so one seek serves the whole batch,
                // starting at the first row not yet listed.
                seek(table_entry(table, channel, rows_listed));
                for (const RowEntries& entries : unlisted)
                    put_long(entries[table][channel]);
            }
        }
        rows_listed += static_cast<int>(unlisted.size());
        unlisted.clear();
        // put_row appends without a seek of its own, so the file has to be back at the end of the
        // data.
        seek(end);
    }

    Size size;
    std::int64_t end; ///< Of the data written so far.
    std::array<std::vector<std::uint8_t>, channels> samples;
    std::vector<RowEntries> unlisted;
    int rows_listed = 0;
};

} // namespace

std::unique_ptr<MifWriter> sgi_create(Mif& mif, File& file) {
    // Rows are numbered as they arrive, and the format wants the bottom one first.
    mif.bottom_up = true;
    return std::make_unique<SgiWriter>(file, Size{mif.width, mif.height});
}
