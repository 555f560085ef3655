// imagefiles/drivers/targa.h: the facts of the Targa format that its reader and its writer share.
//
// An 18-byte little-endian header, an ID text, a colour map and the pixels. A compressed file holds packets: a header
// byte with the top bit set is followed by one pixel that stands for (low bits + 1) pixels, any other by that many
// pixels. The format wants each packet to end with its row, and some readers decode row by row, so ours do; those of
// other writers may run on across the ends of rows, and are read all the same.
//
// The fourth byte of a 32-bit pixel is its opacity: 0 where only the background shows, 255 on the model. In memory
// the top byte of a pixel says the opposite, how much of the background shows through, so it is turned over at the
// file's edge and every picture in the program stays what it was.
#pragma once

#include <cstdint>

constexpr int tga_header_size = 18;

/// The image type is one of the first two, with or without the third.
constexpr int tga_colour_mapped = 1, tga_true_colour = 2, tga_compressed = 8;

constexpr int tga_map_entry_bits = 24;
constexpr int tga_run_flag = 0x80;
constexpr int tga_longest_packet = 128;

/// The alpha bits that a 32-bit file declares in the low bits of its descriptor.
constexpr int tga_alpha_bits = 8;

/// A 16-bit pixel's five bits of red, green and blue, each spread over 0 to 255 as other readers take them: 31 is 255.
/// A writer keeps each channel's top five bits, so what it wrote reads back within 7 of what it was given.
constexpr std::uint32_t tga_spread_16(std::uint32_t word) {
    const auto channel = [word](int shift) { return (word >> shift & 0x1F) * 255 / 31; };
    return channel(10) << 16 | channel(5) << 8 | channel(0);
}

/// Between the top byte of a pixel in memory and the alpha of a 32-bit file, both ways.
constexpr std::uint32_t tga_turn_alpha(std::uint32_t value) {
    return value ^ 0xFF000000;
}
