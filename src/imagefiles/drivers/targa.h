// imagefiles/drivers/targa.h: the facts of the Targa format that its reader and its writer share.
//
// An 18-byte little-endian header, an ID text, a colour map and the pixels. A compressed file holds packets, which
// run on across the ends of rows: a header byte with the top bit set is followed by one pixel that stands for
// (low bits + 1) pixels, any other by that many pixels.
#pragma once

constexpr int tga_header_size = 18;

/// The image type is one of the first two, with or without the third.
constexpr int tga_colour_mapped = 1, tga_true_colour = 2, tga_compressed = 8;

constexpr int tga_map_entry_bits = 24;
constexpr int tga_run_flag = 0x80;
constexpr int tga_longest_packet = 128;
