// imagefiles/drivers/driver.h: what a format driver is made of. Private to the image library.
//
// A driver only turns bytes into pixels and back. The handle keeps the count of pixels, so that no driver is ever
// asked to go beyond the picture, and the file remembers its own failures, so that no driver checks a write.
#pragma once

#include "foundation/file.h"
#include "imagefiles/mif.h"

#include <cstdint>
#include <optional>
#include <string>

enum class ByteOrder : bool { little, big };

/// The unsigned number of `size` bytes at an offset.
constexpr std::uint32_t number_at(std::span<const std::uint8_t> bytes, std::size_t offset, int size, ByteOrder order) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | bytes[offset + (order == ByteOrder::big ? i : size - 1 - i)];
    return value;
}

/// The next bytes of a file as one number; nothing when the file ends first.
inline std::optional<std::uint32_t> read_number(File& file, int size, ByteOrder order) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        const int byte = file.get();
        if (byte < 0)
            return std::nullopt;
        value |= static_cast<std::uint32_t>(byte) << 8 * (order == ByteOrder::little ? i : size - 1 - i);
    }
    return value;
}

constexpr bool fits_16_bits(Size size) {
    return size.width <= 0xFFFF && size.height <= 0xFFFF;
}

class MifReader {
public:
    virtual ~MifReader() = default;

    /// The number of pixels decoded: fewer than asked when the file ends or is damaged.
    virtual std::size_t read(std::span<Pixel> pixels) = 0;
    /// The most pixels that one byte of this file can stand for.
    virtual double pixels_per_byte() const = 0;

protected:
    /// Stores what `next` gives until it gives nothing.
    template <class Next>
    static std::size_t fill(std::span<Pixel> pixels, Next next) {
        for (std::size_t count = 0; count < pixels.size(); ++count) {
            const std::optional<Pixel> pixel = next();
            if (!pixel)
                return count;
            pixels[count] = *pixel;
        }
        return pixels.size();
    }
};

class MifWriter {
public:
    explicit MifWriter(File& output) : file(output) {}
    virtual ~MifWriter() = default;

    virtual void write(std::span<const Pixel> pixels) = 0;
    /// Writes whatever was held back. False when the format could not record what it was given.
    virtual bool finish() { return true; }

    /// Hands the bytes that were put to the file.
    void drain() {
        file.write(pending);
        pending.clear();
    }

protected:
    void put(std::uint32_t byte) {
        pending.push_back(static_cast<char>(byte));
        if (pending.size() == block_size)
            drain();
    }
    void put_number(std::uint32_t value, int size, ByteOrder order) {
        for (int i = 0; i < size; ++i)
            put(value >> 8 * (order == ByteOrder::little ? i : size - 1 - i));
    }
    void put_zeros(std::size_t count) {
        for (; count > 0; --count)
            put(0);
    }
    void put_text(std::string_view text) {
        for (const char character : text)
            put(static_cast<unsigned char>(character));
    }
    void seek(std::int64_t offset) {
        drain();
        file.seek(offset);
    }

private:
    static constexpr std::size_t block_size = 2048;
    File& file;
    std::string pending;
};

/// Reads whatever the header says.
std::unique_ptr<MifReader> tga_open(Mif& mif, File& file);
/// Takes the file as uncompressed.
std::unique_ptr<MifReader> tga_open_plain_any_depth(Mif& mif, File& file);
/// These impose the driver's depth as well as its compression.
std::unique_ptr<MifReader> tga_open_plain(Mif& mif, File& file);
std::unique_ptr<MifReader> tga_open_compressed(Mif& mif, File& file);
std::unique_ptr<MifWriter> tga_create_plain(Mif& mif, File& file);
std::unique_ptr<MifWriter> tga_create_compressed(Mif& mif, File& file);

bool bmp_holds(Size size);
std::unique_ptr<MifReader> bmp_open(Mif& mif, File& file);
std::unique_ptr<MifWriter> bmp_create(Mif& mif, File& file);

std::unique_ptr<MifReader> sgi_open(Mif& mif, File& file);
std::unique_ptr<MifWriter> sgi_create(Mif& mif, File& file);

std::unique_ptr<MifReader> aro_open(Mif& mif, File& file);
std::unique_ptr<MifWriter> aro_create(Mif& mif, File& file);
std::unique_ptr<MifReader> dat_open(Mif& mif, File& file);
std::unique_ptr<MifWriter> dat_create(Mif& mif, File& file);
std::unique_ptr<MifReader> prw_open(Mif& mif, File& file);
std::unique_ptr<MifWriter> prw_create(Mif& mif, File& file);
