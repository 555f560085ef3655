// foundation/text/strings.h: case, keywords and typed numbers.
//
// Texts are bytes. Only A to Z and a to z have a case, and numbers have a decimal point, whatever the locale.
#pragma once

#include <iterator>
#include <optional>
#include <string>
#include <string_view>

/// The longest word, name or message that files and the interface carry.
constexpr std::size_t max_text_length = 255;

constexpr bool char_is_space(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
constexpr bool char_is_digit(int c) {
    return c >= '0' && c <= '9';
}
constexpr char char_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char char_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string util_str_lower(std::string_view text);
std::string util_str_upper(std::string_view text);
/// Compares without regard to case: negative when `a` sorts first, 0 when equal.
int util_str_icmp(std::string_view a, std::string_view b);
inline bool util_str_iequal(std::string_view a, std::string_view b) {
    return a.size() == b.size() && util_str_icmp(a, b) == 0;
}
inline bool util_str_istarts_with(std::string_view text, std::string_view prefix) {
    return util_str_iequal(text.substr(0, prefix.size()), prefix);
}
/// A copy of at most `limit` bytes, which never ends in the middle of a UTF-8 character.
std::string util_str_copy(std::string_view text, std::size_t limit = max_text_length);
/// Padding or a rule: at most max_text_length copies of the character.
std::string util_str_repeat(char character, std::size_t count);
/// Without the white space at both ends.
std::string_view util_str_trim(std::string_view text);
/// Whether the name means "none": it is empty, "NULL" or "NIL", in any case.
bool util_is_null_name(std::string_view name);

/// Keeps of a typed text the digits, a leading minus and the decimal point, for which a comma may stand.
std::string util_str_clean_number(std::string_view text);
/// The value when the first word of the text is exactly a finite number.
std::optional<double> util_str_to_real(std::string_view text);
/// The same for a decimal integer; one that is too large saturates.
std::optional<int> util_str_to_int(std::string_view text);

template <class Id>
struct KeywordEntry {
    Id id;
    std::string_view text;
};

/// The id of the first entry whose text begins the word, in any case: a longer keyword must stand before its prefix.
template <class Table>
auto util_keyword_find(std::string_view word, const Table& table) -> std::optional<decltype(std::begin(table)->id)> {
    for (const auto& entry : table)
        if (util_str_istarts_with(word, entry.text))
            return entry.id;
    return std::nullopt;
}
