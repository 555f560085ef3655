/*
 * Packs pixels into runs and literals and unpacks them again. The encoder takes a run wherever at
 * least two pixels from the current position are near the first, and otherwise a literal that
 * reaches up to the next run worth having. Decoding and counting share one walk over the packets.
 * prw_encode works in a buffer shared by its calls, while prw_encode_to leaves that buffer alone
 * unless it is handed it.
 */
#include "imagefiles/preview_codec.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The header byte leaves seven bits for the length: a full run has the header 128 + 127 = 255.
constexpr std::size_t longest_packet = 127;

std::vector<std::uint8_t> shared_buffer;

// The comparison is strict: a tolerance of 1 accepts equal pixels only, and with 0 a pixel is not
// even near itself.
bool near(Pixel a, Pixel b, int tolerance) {
    return std::abs(pixel_red(a) - pixel_red(b)) < tolerance && std::abs(pixel_green(a) - pixel_green(b)) < tolerance &&
           std::abs(pixel_blue(a) - pixel_blue(b)) < tolerance;
}

/// How many of the first pixels, `limit` at most, are near the very first.
std::size_t run_length(std::span<const Pixel> pixels, std::size_t limit, int tolerance) {
    // Later pixels are compared with the first, not with their neighbour, so a slow gradient
    // cannot drift far within one run. The span must not be empty.
    std::size_t length = 1;
    while (length < std::min(limit, pixels.size()) && near(pixels[0], pixels[length], tolerance))
        ++length;
    return length;
}

/// A literal ends before a run of three, since a pair saves nothing; its last place is filled in any case.
std::size_t literal_length(std::span<const Pixel> pixels, int tolerance) {
    // For A B C C C, all far apart but the Cs, the answer is 2: the literal holds A and B, and the
    // Cs become a run.
    const std::size_t limit = std::min(longest_packet, pixels.size());
    for (std::size_t length = 1; length < std::min(limit, longest_packet - 1); ++length)
        if (run_length(pixels.subspan(length), 3, tolerance) == 3)
            return length;
    return limit;
}

// Each channel is rounded down, so 10 and 11 give 10. An empty span would divide by zero.
Pixel average(std::span<const Pixel> pixels) {
    RgbColour sum;
    for (const Pixel pixel : pixels)
        sum = {sum.r + pixel_red(pixel), sum.g + pixel_green(pixel), sum.b + pixel_blue(pixel)};
    const int count = static_cast<int>(pixels.size());
    return make_pixel(sum.r / count, sum.g / count, sum.b / count);
}

void append_triple(std::vector<std::uint8_t>& buffer, Pixel pixel) {
    for (const int channel : {pixel_red(pixel), pixel_green(pixel), pixel_blue(pixel)})
        buffer.push_back(static_cast<std::uint8_t>(channel));
}

/// Calls `visit(pixel, length)` for each whole triple of the packets.
template <class Visit>
void each_run(std::span<const std::uint8_t> data, Visit visit) {
    for (std::size_t at = 0; at < data.size();) {
        const int header = data[at++];
        const bool is_run = header >= prw_run_flag;
        // A triple cut off by the end of the data is skipped: a header of 3 with 7 bytes after it
        // gives two visits. The position may then pass the end, which stops the outer loop.
        for (int triples = is_run ? 1 : header; triples > 0; --triples, at += 3)
            if (at + 3 <= data.size())
                visit(make_pixel(data[at], data[at + 1], data[at + 2]), is_run ? header - prw_run_flag : 1);
    }
}

} // namespace

std::span<const std::uint8_t> prw_encode(std::span<const Pixel> pixels, int tolerance) {
    shared_buffer.clear();
    prw_encode_to(pixels, shared_buffer, tolerance);
    return shared_buffer;
}

std::size_t prw_encode_to(std::span<const Pixel> pixels, std::vector<std::uint8_t>& buffer, int tolerance) {
    const std::size_t start = buffer.size();
    while (!pixels.empty()) {
        std::size_t length = run_length(pixels, longest_packet, tolerance);
        if (length > 1) {
            buffer.push_back(static_cast<std::uint8_t>(prw_run_flag + length));
            append_triple(buffer, average(pixels.first(length)));
        } else {
            length = literal_length(pixels, tolerance);
            buffer.push_back(static_cast<std::uint8_t>(length));
            for (const Pixel pixel : pixels.first(length))
                append_triple(buffer, pixel);
        }
        pixels = pixels.subspan(length);
    }
    return buffer.size() - start;
}

std::vector<Pixel> prw_decode(std::span<const std::uint8_t> data, std::size_t count) {
    std::vector<Pixel> pixels;
    pixels.reserve(count);
    each_run(data, [&](Pixel pixel, std::size_t length) {
        // The number inserted is capped at what is still wanted, so the size never exceeds count
        // and the subtraction cannot wrap.
        pixels.insert(pixels.end(), std::min(length, count - pixels.size()), pixel);
    });
    pixels.resize(count);
    return pixels;
}

std::size_t prw_pixel_count(std::span<const std::uint8_t> data) {
    std::size_t count = 0;
    each_run(data, [&](Pixel, std::size_t length) { count += length; });
    return count;
}

void prw_buffer_free() {
    // Assigning a new vector gives up the storage, which clear() would keep. Spans returned by
    // prw_encode are invalid afterwards.
    shared_buffer = std::vector<std::uint8_t>();
}
