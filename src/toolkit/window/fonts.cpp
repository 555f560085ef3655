/*
 * Keeps two text fonts, big and small, and a fixed table of measured entries that refer to them by
 * number. Setting a font rebuilds it from the nominal cell size and measures the table again in
 * place, so pointers handed out by font_metrics_get see the new sizes. For drawing, font_of goes
 * from the number in an entry back to the font.
 */
#include "toolkit/window/fonts.h"

#include "foundation/text/strings.h"
#include "toolkit/window/internal.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::size_t longest_face = 31;
constexpr std::string_view sample_text = "Lumivex Render 01";

/// A font at its default setting. Other settings scale it in proportion.
struct Standard {
    int height, width;
    int pixel_size;
    bool bold;
};

constexpr Standard standard_big{16, 6, 12, true};
constexpr Standard standard_small{12, 5, 11, false};

struct TextFont {
    FontSetting setting;
    platform::Font font;
};

// Scales the standard by the requested cell. Height 0 means the default height, the sign of a
// height is ignored, and a width of 0 or less follows the height. For the big font, 24 by 6 gives
// taller 1.5 and wider 1, hence 18 pixels and a width percentage of 67. The setting keeps the
// numbers as they were given.
TextFont make_font(const Standard& standard, std::string_view face, int height, int width) {
    const double taller = height == 0 ? 1 : std::abs(static_cast<double>(height)) / standard.height;
    const double wider = width <= 0 ? taller : static_cast<double>(width) / standard.width;
    const auto within = [](double value, double low, double high) {
        return static_cast<int>(std::lround(std::clamp(value, low, high)));
    };
    const std::string name = util_str_copy(face, longest_face);
    return {{name, height, width},
            {name, within(standard.pixel_size * taller, 6, 72), within(100 * wider / taller, 50, 200), standard.bold}};
}

TextFont default_font(const Standard& standard) {
    return make_font(standard, "Arial", standard.height, standard.width);
}

struct Fonts {
    TextFont big = default_font(standard_big);
    TextFont small = default_font(standard_small);
    FontTable table;
} fonts;

void measure(FontMetrics& entry) {
    const Size sample = platform::text_size(font_of(entry), sample_text);
    // Whole-number division: 17 characters that take 100 pixels average 5.
    entry.average_width = sample.width / static_cast<int>(sample_text.size());
    entry.height = sample.height;
}

} // namespace

void font_set_big(std::string_view face, int height, int width) {
    fonts.big = make_font(standard_big, face, height, width);
    std::ranges::for_each(fonts.table, measure);
}

void font_set_small(std::string_view face, int height, int width) {
    fonts.small = make_font(standard_small, face, height, width);
    std::ranges::for_each(fonts.table, measure);
}

const FontSetting& font_big() {
    return fonts.big.setting;
}

const FontSetting& font_small() {
    return fonts.small.setting;
}

const FontMetrics* font_metrics_get(int font_number, int variant) {
    constexpr int free_entry = FontMetrics().font_number;
    // The number of a free entry would match an unused slot in the search below, so it is turned
    // into the small font first.
    if (font_number == free_entry)
        font_number = FONT_SMALL;
    for (const FontMetrics& entry : fonts.table)
        if (entry.font_number == font_number && entry.variant == variant)
            return &entry;

    auto entry = std::ranges::find(fonts.table, free_entry, &FontMetrics::font_number);
    if (entry == fonts.table.end()) {
        win_report_table_full();
        // Whoever still holds a pointer to the first entry reads the new pair from now on.
        entry = fonts.table.begin();
    }
    *entry = {font_number, variant};
    measure(*entry);
    return &*entry;
}

FontTable font_table_reset() {
    const FontTable entries = fonts.table;
    for (FontMetrics& entry : fonts.table)
        entry.font_number = FontMetrics().font_number;
    return entries;
}

void font_table_restore(const FontTable& entries) {
    fonts.table = entries;
}

const platform::Font& font_of(const FontMetrics& metrics) {
    return (metrics.font_number == FONT_BIG ? fonts.big : fonts.small).font;
}
