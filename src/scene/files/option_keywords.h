// scene/files/option_keywords.h: the keywords of option files, what arguments they take and what they do.
//
// A keyword's arguments follow from the parameters of the function that applies it, so the reader, and the rewriter
// that must step over them, cannot disagree. The order of a table is part of the file format: an abbreviation stands
// for the first keyword that it begins.
#pragma once

#include <functional>
#include <span>
#include <string_view>

enum class KeywordUse { apply, skip };

struct OptionKeyword {
    std::string_view name;
    /// Takes the arguments from the tokenizer.
    std::function<void(KeywordUse)> read;
};

using KeywordTable = std::span<const OptionKeyword>;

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
