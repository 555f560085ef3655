// toolkit/window/fonts.h: the two text fonts, and the entries through which interface files name them.
//
// By default the big font is bold at 12 pixels and the small one regular at 11.
#pragma once

#include "platform/text.h"

#include <array>
#include <string>
#include <string_view>

inline constexpr int FONT_METRICS_MAX = 10;

inline constexpr int FONT_BIG = 0;
inline constexpr int FONT_SMALL = 1; ///< As is every other number but 0.

struct FontMetrics {
    int font_number = -1; ///< -1 for a free entry.
    int variant = 0;
    int average_width = 0;
    int height = 0;
};

/// A font as the preferences hold it: the nominal height and width of a character cell.
struct FontSetting {
    std::string face;
    int height = 0, width = 0;
};

void font_set_big(std::string_view face, int height, int width);
void font_set_small(std::string_view face, int height, int width);
const FontSetting& font_big();
const FontSetting& font_small();

/// The entry for the pair, measured when it is first asked for. Never null, and never dangles; when the table is full
/// the first entry is taken over, after a message.
const FontMetrics* font_metrics_get(int font_number, int variant = 0);

using FontTable = std::array<FontMetrics, FONT_METRICS_MAX>;
/// Frees every entry and returns what they held.
FontTable font_table_reset();
/// Puts back what a reset returned, so that the pointers handed out before it hold again.
void font_table_restore(const FontTable& entries);

/// The font that an entry draws with.
const platform::Font& font_of(const FontMetrics& metrics);
