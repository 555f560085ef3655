// scene/files/option_keywords.h: the keywords of option files, what arguments they take and what they do.
//
// A keyword's arguments follow from the parameters of the function that applies it, so the reader, and the rewriter
// that must step over them, cannot disagree. The order of a table is part of the file format: an abbreviation stands
// for the first keyword that it begins.
//
// Some keywords belong to the interface: they place windows, choose fonts and the language, or the picker's mode. The
// table keeps their places and steps over their arguments; the interface puts its own entries in those places.
#pragma once

#include "foundation/colour.h"
#include "foundation/tokenizer.h"
#include "foundation/vec3.h"

#include <algorithm>
#include <functional>
#include <span>
#include <string_view>
#include <tuple>

enum class KeywordUse { apply, skip };

struct OptionKeyword {
    std::string_view name;
    /// Takes the arguments from the tokenizer.
    std::function<void(KeywordUse)> read;
};

using KeywordTable = std::span<const OptionKeyword>;

/// A colour component that may be negative.
struct OptionComponent {
    int value;
};

/// The argument for a parameter of each type: a word, a number, a point, a colour or one component.
template <class T>
auto option_read_argument() {
    if constexpr (std::is_same_v<T, std::string_view>)
        return tok_read_word();
    else if constexpr (std::is_same_v<T, int>)
        return tok_read_int();
    else if constexpr (std::is_same_v<T, double>)
        return tok_read_real();
    else if constexpr (std::is_same_v<T, Vec3>)
        return tok_read_vec3();
    else if constexpr (std::is_same_v<T, RgbColour>)
        return tok_read_rgb();
    else
        return OptionComponent{std::max(tok_read_colour(), -255)};
}

/// An entry whose arguments are those of the function that applies it.
template <class... Parameters>
OptionKeyword option_keyword(std::string_view name, void (*apply)(Parameters...)) {
    return {name, [apply](KeywordUse use) {
                // Braces are evaluated from left to right.
                const std::tuple<decltype(option_read_argument<Parameters>())...> arguments{
                    option_read_argument<Parameters>()...};
                if (use == KeywordUse::apply)
                    std::apply(apply, arguments);
            }};
}

template <class Lambda>
OptionKeyword option_keyword(std::string_view name, Lambda apply) {
    return option_keyword(name, +apply);
}

/// Puts the interface's entries in the places of the keywords of the same names. A name that the table does not
/// keep for the interface is a fault of the caller.
void option_keywords_extend(std::span<const OptionKeyword> entries);

KeywordTable option_keyword_table();
/// Those that set the render settings.
KeywordTable render_keyword_table();
KeywordTable slide_keyword_table();

/// Whether a word is to be looked up: it begins with "-" or "/".
bool option_is_keyword(std::string_view word);

/// The first keyword that begins with the text after the dash, in any case; null when there is none.
const OptionKeyword* option_keyword_find(KeywordTable table, std::string_view word);

/// Queues a database that an option file names, or reports that it is not in the document folder.
void option_queue_database(std::string_view name);
