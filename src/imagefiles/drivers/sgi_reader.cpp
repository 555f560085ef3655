/*
 * Reads SGI pictures, verbatim or run-length, with one or two bytes a sample, and hands them out
 * as grey or colour pixels. sgi_open checks the header, has the reader load the tables of a
 * run-length file and only then fills in the handle. From there read draws on one assembled row;
 * when that is used up, fetch_row builds the next from one scanline of each channel, seeking to
 * each, as the channels lie apart in the file. A scanline that cannot be fetched ends the picture.
 */
#include "imagefiles/drivers/driver.h"
#include "imagefiles/drivers/sgi.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

constexpr int used_header_size = 152;

struct SgiHeader {
    ByteOrder order;
    int storage, sample_size, dimension, width, height, channels;
    std::uint32_t largest_sample;

    // The bytes of one table, counting the channels that are not read too, since the second table
    // starts behind the whole of the first. 100 rows of 4 channels make 1600.
    std::int64_t table_size() const { return std::int64_t{height} * channels * sgi_table_entry_size; }
    /// Fewer than three channels give grey; a fourth is not read.
    int channels_read() const { return dimension == 3 && channels >= 3 ? 3 : 1; }
};

class SgiReader final : public MifReader {
public:
    // column starts at the end of the row, so the first pixel asked for fetches the first row.
    SgiReader(File& input, const SgiHeader& read_header)
        : file(input), header(read_header), row(header.width), samples(header.width), column(header.width) {}

    // Must succeed before the first read, as fetch_scanline indexes the tables directly. The
    // file's size is compared first, so a header that promises more entries than the file can hold
    // is refused before the tables are allocated.
    bool read_tables() {
        if (header.storage == sgi_verbatim)
            return true;
        return file.size() >= sgi_header_size + 2 * header.table_size() && read_table(sgi_header_size, starts) &&
               read_table(sgi_header_size + header.table_size(), lengths);
    }

    std::size_t read(std::span<Pixel> pixels) override {
        return fill(pixels, [this]() -> std::optional<Pixel> {
            if (column == header.width && !fetch_row())
                return std::nullopt;
            return row[column++];
        });
    }

    // An upper estimate: a verbatim grey sample is one pixel a byte, and a run gives at most 127
    // pixels for two bytes, which 64 rounds up.
    double pixels_per_byte() const override { return header.storage == sgi_verbatim ? 1 : sgi_literal_flag / 2; }

private:
    bool read_table(std::int64_t offset, std::vector<std::uint32_t>& table) {
        file.seek(offset);
        // Channel 0 has its rows first, then channel 1, so the entries of the channels in use are
        // the front part of the table.
        table.resize(header.height * header.channels_read());
        for (std::uint32_t& entry : table)
            entry = read_number(file, sgi_table_entry_size, header.order).value_or(0);
        return !file.failed();
    }

    bool fetch_row() {
        // A one-dimensional picture has a single scanline, which serves whatever row is asked for.
        const int y = header.dimension == 1 ? 0 : next_row++;
        std::ranges::fill(row, 0);
        for (int channel = 0; channel < header.channels_read(); ++channel) {
            if (!fetch_scanline(y + channel * header.height))
                return false;
            // Grey puts its sample in all three channels: 0x40 x 0x010101 is 0x404040. In colour
            // each 8-bit sample gets its own byte, so OR into the cleared row joins them without
            // overlap.
            const Pixel weight = header.channels_read() == 1 ? 0x010101 : 1 << sgi_channel_shift(channel);
            for (int x = 0; x < header.width; ++x)
                row[x] |= samples[x] * weight;
        }
        column = 0;
        return true;
    }

    bool fetch_scanline(int index) {
        if (header.storage == sgi_run_length) {
            // No packet takes more than a count and a sample for each pixel; some writers round the length up.
            const std::uint32_t longest = (header.width + header.width / 64 + 1) * 4;
            // The limit, 2604 bytes at a width of 640, also bounds the buffer. It refuses the huge
            // length that SgiWriter stores for a line not yet written.
            if (lengths[index] > longest || !fetch_bytes(starts[index], lengths[index]))
                return false;
            expand_packets();
            return true;
        }
        const std::int64_t length = header.width * header.sample_size;
        if (!fetch_bytes(sgi_header_size + index * length, length))
            return false;
        for (int x = 0; x < header.width; ++x)
            samples[x] = sample_at(x);
        return true;
    }

    bool fetch_bytes(std::int64_t offset, std::size_t length) {
        bytes.resize(length);
        // A line of length zero counts as fetched; expand_packets then leaves it black.
        return file.seek(offset) && (length == 0 || file.read(bytes.data(), length));
    }

    /// What overruns the line is dropped, and what the packets leave out is black.
    void expand_packets() {
        std::ranges::fill(samples, 0);
        // Counts are stored as wide as samples, so positions here are in words of sample_size, not
        // in bytes.
        const std::size_t end = bytes.size() / header.sample_size;
        int x = 0;
        for (std::size_t at = 0; at < end;) {
            const std::uint32_t packet = word_at(at++);
            const bool literal = packet & sgi_literal_flag;
            int count = packet % sgi_literal_flag;
            if (count == 0)
                return;
            // A literal packet moves through the words, while a run rereads one word that is
            // stepped over afterwards. At a width of 4, the words 0x83 1 2 3 5 9 0 give 1 2 3 9,
            // and the other four nines are dropped.
            for (; count > 0 && at < end && x < header.width; --count)
                samples[x++] = sample_at(literal ? at++ : at);
            at += !literal;
        }
    }

    std::uint32_t word_at(std::size_t index) const {
        return number_at(bytes, index * header.sample_size, header.sample_size, header.order);
    }

    std::uint8_t sample_at(std::size_t index) const {
        // Two-byte samples lose their low byte only if the header's largest sample is above 255:
        // 0x1234 then gives 0x12. Otherwise the low byte is the sample, and 0x0034 gives 0x34.
        const bool full_range = header.sample_size == 2 && header.largest_sample > 255;
        return static_cast<std::uint8_t>(word_at(index) >> (full_range ? 8 : 0));
    }

    File& file;
    // A copy, since the header passed in is a local variable of sgi_open.
    SgiHeader header;
    std::vector<std::uint32_t> starts, lengths;
    std::vector<Pixel> row;
    std::vector<std::uint8_t> bytes, samples;
    int column, next_row = 0;
};

bool has_known_storage(const SgiHeader& header) {
    return (header.storage == sgi_verbatim || header.storage == sgi_run_length) &&
           (header.sample_size == 1 || header.sample_size == 2);
}

std::optional<SgiHeader> read_header(File& file) {
    std::array<std::uint8_t, used_header_size> bytes;
    if (!file.read(bytes.data(), bytes.size()))
        return std::nullopt;
    // 474 is 0x01DA, so a file that starts with 01 DA is big-endian and one with DA 01
    // little-endian; the next test refuses the rest.
    const ByteOrder order = number_at(bytes, 0, 2, ByteOrder::big) == sgi_magic ? ByteOrder::big : ByteOrder::little;
    if (number_at(bytes, 0, 2, order) != sgi_magic)
        return std::nullopt;
    const auto word = [&](int offset) { return static_cast<int>(number_at(bytes, offset, 2, order)); };
    SgiHeader header{.order = order,
                     .storage = bytes[2],
                     .sample_size = bytes[3],
                     .dimension = word(4),
                     .width = word(6),
                     .height = word(8),
                     .channels = word(10),
                     .largest_sample = number_at(bytes, 16, 4, order)};
    // A little-endian writer may have stored these two bytes as one word.
    if (order == ByteOrder::little && !has_known_storage(header))
        std::swap(header.storage, header.sample_size);
    if (!has_known_storage(header) || header.dimension < 1 || header.dimension > 3 || header.channels < 1)
        return std::nullopt;
    return header;
}

} // namespace

std::unique_ptr<MifReader> sgi_open(Mif& mif, File& file) {
    const auto header = read_header(file);
    if (!header)
        return nullptr;
    auto reader = std::make_unique<SgiReader>(file, *header);
    if (!reader->read_tables())
        return nullptr;
    mif.width = header->width;
    mif.height = header->height;
    mif.bottom_up = true;
    return reader;
}
