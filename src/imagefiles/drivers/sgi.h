// imagefiles/drivers/sgi.h: the facts of the SGI image format that its reader and its writer share.
//
// A 512-byte big-endian header, then a scanline for each row of each channel, bottom row first. A run-length file has
// a table of their offsets and one of their lengths, both indexed by row + channel x height. Its scanlines hold
// packets: a count with the top bit set is followed by that many samples, any other by one sample to repeat, and a
// count of zero ends the line.
#pragma once

#include <cstdint>

constexpr std::uint32_t sgi_magic = 474;
constexpr int sgi_header_size = 512;
constexpr int sgi_verbatim = 0, sgi_run_length = 1;
constexpr int sgi_table_entry_size = 4;
constexpr int sgi_literal_flag = 0x80;

/// Where a channel lies in a pixel: red, green, blue.
constexpr int sgi_channel_shift(int channel) {
    return 16 - 8 * channel;
}
