#include "scene/files/option_reader.h"

#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/files/file_types.h"
#include "foundation/message_ids.h"
#include "foundation/tokenizer.h"
#include "scene/files/option_keywords.h"
#include "scene/files/scene_load.h"
#include "scene/files/versions.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

struct OptionReader {
    std::vector<std::string> opt_stack;
    std::string scene_opt_name;
} reader;

/// The keywords that have acted in one call of opt_read.
using UsedKeywords = std::vector<const OptionKeyword*>;

TokInput open_option_file(const std::string& name) {
    TokInput input = tok_open_found(name, TokEof::ok);
    if (!input)
        err_show(Error::file_not_found, name);
    return input;
}

std::optional<std::string> next_word() {
    if (tok_peek() == tok_end)
        return std::nullopt;
    return tok_read_word();
}

/// This goes by what was typed, not by the keyword that it selects.
bool may_repeat(std::string_view word) {
    return util_str_istarts_with("itf", word.substr(1)) || util_str_istarts_with("mpov", word.substr(1));
}

void apply_once(const std::string& word, UsedKeywords& used) {
    const OptionKeyword* keyword = option_keyword_find(option_keyword_table(), word);
    if (!keyword || std::ranges::count(used, keyword) != 0) {
        tok_skip_line();
        return;
    }
    keyword->read(KeywordUse::apply);
    if (!may_repeat(word))
        used.push_back(keyword);
}

/// Pictures and other binary files hold a NUL byte within their first block; an option file is text. Without this, a
/// picture whose first byte is a slash or a dash would be read word by word, each word a database that is not found.
bool first_block_is_text() {
    tok_peek_raw();
    return std::find(tok_cursor.next, tok_cursor.end, '\0') == tok_cursor.end;
}

/// False, after saying so, when the file is missing or is no option file: one of those is text and begins with a
/// keyword.
bool read_option_file(const std::string& name, UsedKeywords& used) {
    const TokInput input = open_option_file(name);
    if (!input)
        return false;
    std::optional<std::string> word = first_block_is_text() ? next_word() : std::nullopt;
    if (!word || !option_is_keyword(*word)) {
        err_show(Error::not_an_option_file, name);
        return false;
    }
    file_version_note(name);
    for (; word; word = next_word()) {
        if (option_is_keyword(*word))
            apply_once(*word, used);
        else
            option_queue_database(*word);
    }
    return true;
}

/// Applies the table's keywords as often as they occur, and ignores the rest of the open input.
void apply_all(KeywordTable table) {
    while (const std::optional<std::string> word = next_word()) {
        if (!option_is_keyword(*word))
            continue;
        if (const OptionKeyword* keyword = option_keyword_find(table, *word))
            keyword->read(KeywordUse::apply);
        else
            tok_skip_line();
    }
}

} // namespace

void opt_push(std::string_view name) {
    if (reader.opt_stack.size() < OPT_STACK_MAX)
        reader.opt_stack.emplace_back(name);
}

void opt_read(FolderKind kind) {
    UsedKeywords used;
    try {
        while (!reader.opt_stack.empty()) {
            const std::string name = std::move(reader.opt_stack.back());
            reader.opt_stack.pop_back();
            folder_go(kind);
            if (cad_file_type(name))
                scene_pending_add(name);
            else if (read_option_file(name, used) && reader.scene_opt_name.empty() && file_is_scene(name))
                reader.scene_opt_name = name;
        }
    } catch (const FatalError&) {
        // The names left would otherwise be read with the next file that is opened.
        reader.opt_stack.clear();
        throw;
    }
}

std::string& scene_opt_name() {
    return reader.scene_opt_name;
}

std::vector<std::string> opt_databases_named(const std::string& name) {
    std::vector<std::string> named;
    const std::optional<std::string> text = file_read_all(name);
    if (!text)
        return named;
    const TokInput input = tok_open_memory(*text, TokEof::ok);
    const OptionKeyword* database_keyword = option_keyword_find(option_keyword_table(), "-dbfile");
    std::optional<std::string> word = next_word();
    if (!word || !option_is_keyword(*word))
        return named;
    for (; word; word = next_word()) {
        if (!option_is_keyword(*word)) {
            named.push_back(*word);
        } else if (const OptionKeyword* keyword = option_keyword_find(option_keyword_table(), *word);
                   keyword == database_keyword) {
            named.push_back(tok_read_word());
        } else if (keyword) {
            keyword->read(KeywordUse::skip);
        } else {
            tok_skip_line();
        }
    }
    return named;
}

bool opt_read_render_settings(const std::string& name, RenderSettings& settings) {
    const TokInput input = open_option_file(name);
    if (!input)
        return false;
    // The keywords act on the scene's record, so the caller's takes its place meanwhile.
    std::swap(settings, render_settings());
    apply_all(render_keyword_table());
    std::swap(settings, render_settings());
    return true;
}

bool opt_read_slide_commands(const std::string& name) {
    const TokInput input = open_option_file(name);
    if (!input)
        return false;
    apply_all(slide_keyword_table());
    return true;
}
