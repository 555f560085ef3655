/*
 * Helpers for changing case, comparing, shortening and trimming texts, and for reading numbers
 * from them. Lengths and limits count bytes, not characters. Both number readers take the first
 * word through number_word and accept it when std::from_chars uses it up entirely.
 */
#include "foundation/text/strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

std::string transformed(std::string_view text, char (*change)(char)) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), change);
    return result;
}

bool continues_character(char byte) {
    return (byte & 0xC0) == 0x80;
}

/// The first word, without the plus sign that std::from_chars refuses.
std::string_view number_word(std::string_view text) {
    text = util_str_trim(text);
    text = {text.begin(), std::find_if(text.begin(), text.end(), char_is_space)};
    // "+-5" keeps its plus and is thus refused, where dropping it would let -5 through.
    return text.starts_with('+') && !text.starts_with("+-") ? text.substr(1) : text;
}

} // namespace

std::string util_str_lower(std::string_view text) {
    return transformed(text, char_lower);
}

std::string util_str_upper(std::string_view text) {
    return transformed(text, char_upper);
}

int util_str_icmp(std::string_view a, std::string_view b) {
    const auto folded = [](std::string_view text, std::size_t index) {
        // Past its end a text reads as 0, so "ab" sorts before "abc". The unsigned cast puts bytes
        // above 127 after ASCII.
        return index < text.size() ? static_cast<unsigned char>(char_lower(text[index])) : 0;
    };
    for (std::size_t index = 0; index < std::max(a.size(), b.size()); ++index)
        if (const int difference = folded(a, index) - folded(b, index))
            return difference;
    return 0;
}

std::string util_str_copy(std::string_view text, std::size_t limit) {
    if (text.size() <= limit)
        return std::string(text);
    std::size_t lead = limit;
    // Steps back to the byte that starts the character at the cut, at most three, since a UTF-8
    // character has up to four bytes. With limit 2, "a" followed by a two-byte character is cut to
    // "a".
    while (lead > 0 && limit - lead < 3 && continues_character(text[lead]))
        --lead;
    const bool splits_character = (text[lead] & 0xC0) == 0xC0;
    return std::string(text.substr(0, splits_character ? lead : limit));
}

std::string util_str_repeat(char character, std::size_t count) {
    return std::string(std::min(count, max_text_length), character);
}

std::string_view util_str_trim(std::string_view text) {
    while (!text.empty() && char_is_space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && char_is_space(text.back()))
        text.remove_suffix(1);
    return text;
}

bool util_is_null_name(std::string_view name) {
    return name.empty() || util_str_iequal(name, "NULL") || util_str_iequal(name, "NIL");
}

std::string util_str_clean_number(std::string_view text) {
    std::string kept;
    for (const char c : text) {
        if (kept.size() == max_text_length)
            break;
        if (c == ',' || c == '.')
            kept += '.';
        else if (char_is_digit(c) || (c == '-' && kept.empty()))
            kept += c;
    }
    // A point typed before the old one replaces the digits between them.
    const std::size_t first = kept.find('.');
    // Without a point, first + 1 wraps to 0 and the search again finds nothing. In "1.2.5" the
    // points are at 1 and 3, so two characters go from 2 on, leaving "1.5".
    if (const std::size_t second = kept.find('.', first + 1); second != kept.npos)
        kept.erase(first + 1, second - first);
    return kept;
}

std::optional<double> util_str_to_real(std::string_view text) {
    const std::string_view word = number_word(text);
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // std::from_chars also reads "inf" and "nan", hence the test for a finite value.
    if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> util_str_to_int(std::string_view text) {
    const std::string_view word = number_word(text);
    // Preset to the limit on the number's side, because std::from_chars leaves the value alone
    // when it is out of range: "99999999999" yields the largest int. Such a word is accepted,
    // unlike an empty one or "12x".
    int value = word.starts_with('-') ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error == std::errc::invalid_argument || end != word.data() + word.size())
        return std::nullopt;
    return value;
}
