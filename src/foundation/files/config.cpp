/*
 * Reads the scrambled configuration into one shared record and into the lists of file types, and
 * builds file names from the stem it gives. cfg_read restores the defaults, unscrambles the stored
 * text in memory and hands the words of a line to the handler of its keyword. cfg_export and
 * cfg_import send the whole file through the same scrambling, in opposite directions. These three
 * make the resource folder the current one and leave it so; the getters only look at the record.
 */
#include "foundation/files/config.h"

#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/files/file_types.h"
#include "foundation/folders.h"
#include "foundation/tokenizer.h"

namespace {

constexpr std::string_view plain_name = "zket.txt";

struct Configuration {
    std::string header;
    std::string base_name = "Lumivex";
    std::string product_title = "Lumivex 2.2";
    std::string program_name = "Lumivex.exe";
};

Configuration& configuration() {
    static Configuration current;
    return current;
}

using ValueHandler = void (*)(std::string_view);

constexpr KeywordEntry<ValueHandler> keywords[] = {
    {[](std::string_view text) { configuration().header = text; }, "header"},
    {[](std::string_view text) { configuration().base_name = text; }, "base_name"},
    {[](std::string_view text) { configuration().product_title = text; }, "product_title"},
    {[](std::string_view text) { configuration().program_name = text; }, "program_name"},
    {file_types_add_scene, "scene_types"},
    {file_types_add_name, "name_types"},
    {file_types_add_other, "other_types"},
};

/// Its own inverse. tools/resources/configuration.py uses the same key.
std::string scrambled(std::string text) {
    // The key runs 113, 160, 207, then 254 % 251 = 3, and depends only on the position. It stays
    // below 251, so it fits a byte. An 'h' (104) in first place becomes 25, and 25 ^ 113 is 104
    // again.
    constexpr int start = 113, step = 47, modulus = 251;
    int key = start;
    for (char& byte : text) {
        byte = static_cast<char>(byte ^ key);
        key = (key + step) % modulus;
    }
    return text;
}

bool convert(std::string_view source, std::string_view target) {
    // Both names are relative, so the folder has to change first.
    folder_resource();
    const auto text = file_read_all(source);
    // An empty configuration would keep the program from starting.
    return text && !text->empty() && file_write_all(target, scrambled(*text));
}

bool line_goes_on() {
    const int c = tok_peek_inline();
    return c != '\n' && c != '#' && c != tok_end;
}

} // namespace

void cfg_read() {
    // A keyword that the file lacks must leave its default, and the type lists only grow, so both
    // start afresh at a second reading.
    configuration() = {};
    file_types_reset();
    folder_resource();
    const auto stored = file_read_all(resource_marker_name);
    if (!stored || stored->empty())
        err_fatal(resource_missing_text);

    const TokInput input = tok_open_memory(scrambled(*stored), TokEof::ok);
    while (tok_peek() != tok_end) {
        // Each word is a call of its own: "scene_types opt db" adds two entries, while of several
        // words after base_name the last one stays. A line with an unknown keyword is skipped
        // whole.
        if (const auto handler = util_keyword_find(tok_read_word(), keywords))
            while (line_goes_on())
                (*handler)(tok_read_word());
        tok_skip_line();
    }
}

bool cfg_export() {
    return convert(resource_marker_name, plain_name);
}

bool cfg_import() {
    return convert(plain_name, resource_marker_name);
}

const std::string& cfg_header() {
    return configuration().header;
}

const std::string& cfg_product_title() {
    return configuration().product_title;
}

const std::string& lang_base_name() {
    return configuration().base_name;
}

std::string path_itf(int itfnum) {
    return text_format("%s%d.itf", lang_base_name(), itfnum);
}

std::string path_mes(int language) {
    return text_format("%s%d.mes", lang_base_name(), language);
}

std::string path_mnu(int language) {
    return text_format("%s%d.mnu", lang_base_name(), language);
}

std::string path_pal() {
    return lang_base_name() + ".pal";
}

std::string path_def() {
    return lang_base_name() + ".def";
}

std::string path_prf() {
    return lang_base_name() + ".prf";
}

std::string path_cmd() {
    return lang_base_name() + ".cmd";
}
