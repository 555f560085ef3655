// The program's own three formats. Each gives its size as two big-endian 16-bit numbers and stores the top row first:
// ARO as little-endian 32-bit pixels, DAT as red, green and blue bytes, and PRW, after a signature, as preview packets.
#include "imagefiles/drivers/driver.h"
#include "imagefiles/preview_codec.h"

#include <vector>

namespace {

struct PixelLayout {
    // The number of bytes that one pixel takes in the file, also the width passed to read_number
    // and put_number.
    int bytes;
    ByteOrder order;
};

// Read as one big-endian number, the three bytes of a triple land with red on top: 12 34 56 in hex
// give 0x123456.
constexpr PixelLayout aro_pixel{4, ByteOrder::little}, rgb_triple{3, ByteOrder::big};
constexpr std::uint32_t prw_signature = 0xDDDD;
constexpr int prw_file_tolerance = 5;

std::optional<Pixel> read_pixel(File& file, PixelLayout layout) {
    return read_number(file, layout.bytes, layout.order);
}

/// A size that cannot be read stays zero, which the handle refuses.
void read_size(Mif& mif, File& file) {
    mif.width = static_cast<int>(read_number(file, 2, ByteOrder::big).value_or(0));
    mif.height = static_cast<int>(read_number(file, 2, ByteOrder::big).value_or(0));
}

class RawReader final : public MifReader {
public:
    // Reading the size moves the file on to the first pixel, so read needs no seek, and the handle
    // has its size as soon as the reader exists.
    RawReader(Mif& mif, File& input, PixelLayout pixel) : file(input), layout(pixel) { read_size(mif, file); }

    std::size_t read(std::span<Pixel> pixels) override {
        return fill(pixels, [this] { return read_pixel(file, layout); });
    }

    // Exact, as these pixels are not packed: a quarter at four bytes, a third at three.
    double pixels_per_byte() const override { return 1.0 / layout.bytes; }

private:
    File& file;
    PixelLayout layout;
};

class RawWriter final : public MifWriter {
public:
    // Mirrors read_size: width, then height, both before any pixel.
    RawWriter(const Mif& mif, File& output, PixelLayout pixel) : MifWriter(output), layout(pixel) {
        put_number(mif.width, 2, ByteOrder::big);
        put_number(mif.height, 2, ByteOrder::big);
    }

    void write(std::span<const Pixel> pixels) override {
        for (const Pixel pixel : pixels)
            put_number(pixel, layout.bytes, layout.order);
    }

private:
    PixelLayout layout;
};

// Decodes one pixel at a time. The packet in progress is kept in the members, so a call to read
// may stop inside a packet and the next call goes on from there.
class PrwReader final : public MifReader {
public:
    explicit PrwReader(File& input) : file(input) {}

    std::size_t read(std::span<Pixel> pixels) override {
        return fill(pixels, [this] { return next_pixel(); });
    }

    // An upper estimate, for nothing but the longest runs: a header byte and a triple, four bytes,
    // stand for fewer than prw_run_flag pixels.
    double pixels_per_byte() const override { return prw_run_flag / (1.0 + rgb_triple.bytes); }

private:
    std::optional<Pixel> next_pixel() {
        // A loop, because a packet may have a count of zero. It yields no pixel, and going on
        // without the next header would take left_in_packet below zero.
        while (left_in_packet == 0) {
            const int header = file.get();
            if (header < 0)
                return std::nullopt;
            in_run = header >= prw_run_flag;
            left_in_packet = header % prw_run_flag;
            // Read once and kept for the whole run. If the file ends here, run_colour is empty and
            // the return below reports the end.
            if (in_run)
                run_colour = read_pixel(file, rgb_triple);
        }
        --left_in_packet;
        return in_run ? run_colour : read_pixel(file, rgb_triple);
    }

    File& file;
    int left_in_packet = 0;
    bool in_run = false;
    std::optional<Pixel> run_colour;
};

class PrwWriter final : public MifWriter {
public:
    PrwWriter(const Mif& mif, File& output) : MifWriter(output) {
        // The signature is a constant that fits an int, so the braces convert it without narrowing
        // and the list has a single type.
        for (const int value : {int{prw_signature}, mif.width, mif.height})
            put_number(value, 2, ByteOrder::big);
    }

    /// Packets never continue from one call into the next.
    void write(std::span<const Pixel> pixels) override {
        packets.clear();
        prw_encode_to(pixels, packets, prw_file_tolerance);
        for (const std::uint8_t byte : packets)
            put(byte);
    }

private:
    std::vector<std::uint8_t> packets;
};

} // namespace

std::unique_ptr<MifReader> aro_open(Mif& mif, File& file) {
    return std::make_unique<RawReader>(mif, file, aro_pixel);
}

std::unique_ptr<MifWriter> aro_create(Mif& mif, File& file) {
    return std::make_unique<RawWriter>(mif, file, aro_pixel);
}

std::unique_ptr<MifReader> dat_open(Mif& mif, File& file) {
    return std::make_unique<RawReader>(mif, file, rgb_triple);
}

std::unique_ptr<MifWriter> dat_create(Mif& mif, File& file) {
    return std::make_unique<RawWriter>(mif, file, rgb_triple);
}

std::unique_ptr<MifReader> prw_open(Mif& mif, File& file) {
    const auto start = read_number(file, 2, ByteOrder::big);
    if (!start)
        return nullptr;
    // After the signature come four bytes of size. Otherwise the two bytes already read are passed
    // over, the packets start right behind them, and the picture is a square of fixed side.
    if (*start == prw_signature)
        read_size(mif, file);
    else // a shader's icon, which starts with its byte count
        mif.width = mif.height = prw_icon_side;
    return std::make_unique<PrwReader>(file);
}

std::unique_ptr<MifWriter> prw_create(Mif& mif, File& file) {
    return std::make_unique<PrwWriter>(mif, file);
}
