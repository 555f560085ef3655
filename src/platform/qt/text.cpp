/*
 * Measures and rasterises single lines of text with Qt's fonts and remembers the results. Both
 * text_size and text_mask go through cached_font and cached_line, so a cached line is measured
 * once and drawn only when its mask is first asked for. Bytes become Unicode in to_qt, which steps
 * by character_length and reads what is not valid UTF-8 as Windows-1252. The cache is one shared
 * state without a lock, so calls must come from one thread.
 */
#include "platform/text.h"

#include "platform/desktop.h"
#include "platform/qt/bridge.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <list>
#include <map>

namespace platform {

namespace {

/// Where Windows-1252 differs from Unicode: the characters of the bytes 0x80 to 0x9F.
constexpr int first_special = 0x80;
// The five bytes without a character hold U+FFFD, so that index and byte stay in step: byte 0x85
// is index 5, the ellipsis.
constexpr std::u16string_view specials = u"€\uFFFD‚ƒ„…†‡ˆ‰Š‹Œ\uFFFDŽ\uFFFD\uFFFD‘’“”•–—˜™š›œ\uFFFDžŸ";
static_assert(specials.size() == 32);

constexpr int overhang = 2;
constexpr int widest_mask = 8192;
constexpr std::size_t most_lines = 4096;
constexpr std::size_t most_fonts = 8;

struct Line {
    int width = 0;
    std::optional<TextMask> mask;
};

/// Windows draw the same few labels over and over, and shaping one costs far more than looking it up.
struct CachedFont {
    Font font;
    QFont qt_font;
    int ascent = 0, height = 0;
    std::map<std::string, Line, std::less<>> lines;
};

std::list<CachedFont>& cache() {
    static auto& fonts = *new std::list<CachedFont>; // Never destroyed: a font must not outlive Qt's own statics.
    return fonts;
}

CachedFont& cached_font(const Font& font) {
    if (const auto found = std::ranges::find(cache(), font, &CachedFont::font); found != cache().end())
        return *found;
    // The font that was added first goes, however recently it was used, and its lines and masks go
    // with it.
    if (cache().size() == most_fonts)
        cache().pop_front();
    const QFont qt_font = to_qt(font);
    const QFontMetricsF metrics(qt_font);
    const int ascent = qRound(metrics.ascent());
    // Rounded to whole pixels: an ascent of 10.6 and a descent of 2.3 give a baseline at 11 and a
    // height of 14.
    return cache().emplace_back(CachedFont{font, qt_font, ascent, ascent + qCeil(metrics.descent())});
}

/// Control characters show as spaces.
QString printable(std::string_view text) {
    QString line = to_qt(text);
    std::replace_if(
        line.begin(), line.end(), [](QChar character) { return character < u' '; }, QChar(u' '));
    return line;
}

Line& cached_line(CachedFont& font, std::string_view text) {
    if (const auto found = font.lines.find(text); found != font.lines.end())
        return found->second;
    // A full table is emptied as a whole, which ends every mask reference into it.
    if (font.lines.size() == most_lines)
        font.lines.clear();
    const int width = qRound(QFontMetricsF(font.qt_font).horizontalAdvance(printable(text)));
    return font.lines.emplace(text, Line{width}).first->second;
}

TextMask rasterise(const CachedFont& font, std::string_view text, int width) {
    // Two extra columns on each side take glyphs that reach past their advance: a width of 100
    // gives 104 columns, and column 0 lies at x = -2. Beyond 8192 the mask is cut off, while
    // text_size still reports the full width.
    const Rect area{-overhang, 0, std::min(width, widest_mask) + 2 * overhang, font.height};
    QImage image(area.width, area.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font.qt_font);
    painter.drawText(overhang, font.ascent, printable(text));
    painter.end();

    TextMask mask{area};
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::transform(row, row + area.width, std::back_inserter(mask.coverage),
                       [](QRgb pixel) { return qAlpha(pixel); });
    }
    return mask;
}

} // namespace

std::size_t character_length(std::string_view text) {
    if (text.empty())
        return 0;
    const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned lead = byte(0);
    // 0xC2 to 0xDF lead two bytes, 0xE0 to 0xEF three and 0xF0 to 0xF4 four. A sequence that fails
    // a check counts as one byte, so to_qt can step on.
    const std::size_t length = lead < 0xC2 || lead > 0xF4 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length > text.size())
        return 1;
    // After these leads the second byte has a narrower range: the others would give an overlong form, a surrogate
    // or a code beyond U+10FFFF, none of which is UTF-8.
    const auto second_fits = [&] {
        const unsigned second = byte(1);
        switch (lead) {
        case 0xE0: return second >= 0xA0;
        case 0xED: return second < 0xA0;
        case 0xF0: return second >= 0x90;
        case 0xF4: return second < 0x90;
        default: return true;
        }
    };
    if (length > 1 && !second_fits())
        return 1;
    for (std::size_t index = 1; index < length; ++index)
        if ((byte(index) & 0xC0) != 0x80)
            return 1;
    return length;
}

QString to_qt(std::string_view text) {
    QString result;
    while (const std::size_t length = character_length(text)) {
        const auto byte = static_cast<unsigned char>(text.front());
        // A byte below 0x80 wraps round to a huge index and fails the comparison, as 0xA0 and
        // above do, so each keeps its own value: 0x41 stays A, while a lone 0x80 becomes the euro
        // sign.
        const auto special = static_cast<std::size_t>(byte - first_special);
        if (length > 1)
            result += QString::fromUtf8(text.data(), static_cast<qsizetype>(length));
        else
            result += QChar(special < specials.size() ? specials[special] : char16_t{byte});
        text.remove_prefix(length);
    }
    return result;
}

std::optional<int> character_code(QChar character) {
    const char16_t unicode = character.unicode();
    if (unicode > 0 && unicode <= 0xFF)
        return unicode;
    const std::size_t special = specials.find(unicode);
    // U+FFFD is in the table as a filler and must not be taken for byte 0x81.
    if (special == specials.npos || character == QChar::ReplacementCharacter)
        return std::nullopt;
    return first_special + static_cast<int>(special);
}

QFont to_qt(const Font& font) {
    const QString face = to_qt(font.face);
    const QString stand_in = QStringLiteral("Liberation Sans");
    QFont result;
    result.setFamilies({face.compare(u"Arial", Qt::CaseInsensitive) == 0 ? stand_in : face, stand_in});
    result.setPixelSize(font.pixel_size);
    result.setStretch(font.stretch_percent);
    result.setBold(font.bold);
    // Without kerning or fitted advances a text is as wide on every desktop, and a caret falls between its letters.
    result.setKerning(false);
    result.setHintingPreference(QFont::PreferVerticalHinting);
    // One alpha per pixel is what rasterise reads, so subpixel colour is turned off.
    result.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return result;
}

Size text_size(const Font& font, std::string_view text) {
    if (!desktop_is_open())
        return {};
    CachedFont& cached = cached_font(font);
    return {cached_line(cached, text).width, cached.height};
}

const TextMask& text_mask(const Font& font, std::string_view text) {
    static const TextMask nothing;
    if (!desktop_is_open())
        return nothing;
    CachedFont& cached = cached_font(font);
    Line& line = cached_line(cached, text);
    if (!line.mask)
        line.mask = rasterise(cached, text, line.width);
    return *line.mask;
}

// Ends the references into the cache that text_mask has given out.
void clear_text_cache() {
    cache().clear();
}

} // namespace platform
