// imagefiles/preview_codec.h: the lossy run-length code of shader icons and PRW pictures.
//
// A stream of packets without a terminator. A header byte of 128 + n is followed by one red, green, blue triple that
// stands for n pixels; a header byte n below 128 by n triples. Nearly equal pixels are stored once, as their average.
#pragma once

#include "foundation/colour.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

/// A shader's icon file holds a big-endian 16-bit byte count and the packets of a square of this side.
constexpr int prw_icon_side = 80;
constexpr int prw_icon_tolerance = 8;
constexpr int prw_run_flag = 0x80;

/// Pixels are near when each channel differs by less than the tolerance. The bytes lie in the codec's own buffer and
/// last until the next call.
std::span<const std::uint8_t> prw_encode(std::span<const Pixel> pixels, int tolerance);

/// Appends the packets to the caller's buffer and returns their length in bytes.
std::size_t prw_encode_to(std::span<const Pixel> pixels, std::vector<std::uint8_t>& buffer, int tolerance);

/// Exactly `count` pixels; those that the data lacks are black.
std::vector<Pixel> prw_decode(std::span<const std::uint8_t> data, std::size_t count);

/// How many pixels the data holds.
std::size_t prw_pixel_count(std::span<const std::uint8_t> data);

/// Gives back the codec's buffer.
void prw_buffer_free();
