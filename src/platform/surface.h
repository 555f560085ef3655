// platform/surface.h: a picture in memory, as windows, the printer and the clipboard take it.
#pragma once

#include "system/geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

/// Rows of 0x00RRGGBB words, the top row first, without padding.
struct Surface {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    Surface() = default;
    Surface(Size size, std::uint32_t colour)
        : width(size.width), height(size.height), pixels(static_cast<std::size_t>(width) * height, colour) {}

    Rect bounds() const { return {0, 0, width, height}; }
    std::uint32_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
    const std::uint32_t* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
    std::uint32_t at(int x, int y) const { return row(y)[x]; }

    friend bool operator==(const Surface&, const Surface&) = default;
};

} // namespace platform
