#include "foundation/messages.h"

#include "foundation/errors.h"
#include "foundation/files/config.h"
#include "foundation/hooks.h"
#include "foundation/message_ids.h"
#include "foundation/tokenizer.h"

#include <array>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t group_count = static_cast<std::size_t>(MessageGroup::mapping_modes) + 1;

struct MessageCatalogue {
    std::array<std::vector<std::string>, group_count> groups;
    std::optional<int> language;
};

MessageCatalogue& catalogue() {
    static MessageCatalogue current;
    return current;
}

[[noreturn]] void unusable(std::string_view name) {
    err_fatal(text_format("\nSORRY, cannot find or use '%s'!\n", name));
}

/// From after the opening quote.
std::string read_text() {
    std::string text;
    for (int c = tok_getc(); c != '"'; c = tok_getc()) {
        if (c == '\n' || c == tok_end)
            unusable(tok_name());
        text += static_cast<char>(c);
    }
    return text;
}

MessageCatalogue read_catalogue(int language) {
    const std::string name = path_mes(language);
    const TokInput input = tok_open_found(name, TokEof::ok);
    if (!input)
        unusable(name);
    tok_read_word(); // The language's name.

    MessageCatalogue read{.language = language};
    std::size_t group = 0;
    for (;;) {
        const int expected = static_cast<int>(read.groups[group].size());
        const int index = char_is_digit(tok_peek()) ? tok_read_int() : expected;
        if (!tok_skip_to_char('"'))
            break;
        if (index != expected)
            throw FatalError(
                {std::nullopt, text_format("Bad error message %d,line %d", index, tok_line()), tok_name(), tok_line()});
        std::string text = read_text();
        if (!util_str_iequal(text, "NULL"))
            read.groups[group].push_back(std::move(text));
        else if (++group == group_count)
            break;
    }
    if (group < group_count - 1)
        unusable(name);
    return read;
}

std::string_view look_up(MessageGroup group, int number) {
    const auto texts = msg_group(group);
    if (number >= 0 && number < std::ssize(texts))
        return texts[number];
    // The one error that can arise before any catalogue is loaded.
    const bool is_missing_file = group == MessageGroup::errors && Error{number} == Error::file_not_found;
    return is_missing_file && texts.size() <= 1 ? "Cannot find '%s' file!" : "";
}

} // namespace

bool msg_load(int language) {
    const bool replaced = catalogue().language.has_value();
    try {
        MessageCatalogue previous = std::exchange(catalogue(), read_catalogue(language));
        try {
            foundation_hooks().on_catalogue_loaded(replaced);
        } catch (const FatalError&) {
            catalogue() = std::move(previous); // The menus read with it failed, and kept their old texts.
            throw;
        }
    } catch (const FatalError& error) {
        // At start-up there is no catalogue to go on with; later the one in use stays.
        if (!replaced)
            throw;
        err_show(error);
        return false;
    }
    return true;
}

int msg_language() {
    return catalogue().language.value_or(0);
}

std::span<const std::string> msg_group(MessageGroup group) {
    return catalogue().groups[static_cast<int>(group)];
}

std::string msg_text(Msg message) {
    return std::string(look_up(MessageGroup::general, static_cast<int>(message)));
}

std::string& msg_buffer() {
    static std::string buffer;
    return buffer;
}

std::string msg_format_list(MessageGroup group, int number, FormatArgs args) {
    std::string text;
    text_append_list(text, look_up(group, number), args);
    return msg_buffer() = util_str_copy(text);
}
