// platform/text.h: measuring and rasterising one line of text.
//
// Texts are bytes: UTF-8 where they are valid, and Windows-1252 otherwise. A line comes back as a coverage mask, so
// the caller decides how it meets the picture underneath. Without an open desktop every text is empty.
#pragma once

#include "system/geometry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Font {
    std::string face; ///< "Arial" is served by Liberation Sans, which has its metrics.
    int pixel_size = 12;
    int stretch_percent = 100;
    bool bold = false;

    friend bool operator==(const Font&, const Font&) = default;
};

struct TextMask {
    Rect area; ///< Relative to the top-left corner of the line; glyphs may overhang a little.
    std::vector<std::uint8_t> coverage;
};

/// The line's advance and the font's height.
Size text_size(const Font& font, std::string_view text);

/// Valid until the next call.
const TextMask& text_mask(const Font& font, std::string_view text);

/// How many bytes the first character of the text takes; 0 for an empty text.
std::size_t character_length(std::string_view text);

} // namespace platform
