// The catalogue file: the language of each column, then for each category a line that starts with ">", a line for each
// of its shaders and a line "#". The blanks only align the columns for whoever translates the file by hand.
#include "scene/shader/catalogue.h"

#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/folders.h"
#include "foundation/message_ids.h"
#include "foundation/tokenizer.h"
#include "scene/files/tree_text.h"

#include <algorithm>
#include <bitset>

namespace {

constexpr std::string_view temporary_name = "-shaders.tmp", backup_name = "-shaders.old";
constexpr std::string_view line_end = "\r\n";
constexpr char category_marker = '>';
constexpr std::size_t column_width = 25, item_indent = 3;

/// For each column of a file, ours of the same language; nothing for one that there is no room for.
using ColumnMap = std::vector<std::optional<std::size_t>>;

ColumnMap read_languages() {
    std::vector<int>& ids = catalogue().language_ids;
    ColumnMap columns;
    std::bitset<CATALOGUE_MAX_COLUMNS> taken;
    while (char_is_digit(tok_peek())) {
        const int id = tok_read_int();
        std::size_t column = 0;
        while (column < ids.size() && (ids[column] != id || taken[column]))
            ++column;
        if (column == taken.size()) {
            columns.emplace_back();
            continue;
        }
        if (column == ids.size())
            ids.push_back(id);
        taken[column] = true;
        columns.emplace_back(column);
    }
    if (ids.empty())
        ids.push_back(0);
    return columns.empty() ? ColumnMap{0} : columns;
}

/// A language that the file lacks gets the first name, so that imported shaders are never nameless.
ColumnNames read_names(const ColumnMap& columns) {
    ColumnNames names;
    for (std::size_t index = 0; index < columns.size() && !tok_at_end(); ++index) {
        const std::string name = tok_read_word();
        if (index == 0)
            std::fill_n(names.begin(), catalogue().language_ids.size(), name);
        if (columns[index])
            names[*columns[index]] = name;
    }
    return names;
}

ShaderCategory read_category(const ColumnMap& columns) {
    ShaderCategory category{read_names(columns), {}};
    while (tok_peek() != category_marker && tok_peek() != tok_end)
        category.items.push_back({util_str_copy(tok_read_word(), CATALOGUE_MAX_NAME), read_names(columns)});
    return category;
}

void write_blanks(File& file, std::size_t count) {
    file.write(util_str_repeat(' ', count));
}

void write_cell(File& file, std::string_view text, bool last) {
    file.print("\"%s\"", text_make_quotable(text));
    if (last)
        file.write(line_end);
    else
        write_blanks(file, column_width - std::min(text.size(), column_width));
}

void write_names(File& file, const ColumnNames& names) {
    const std::size_t count = catalogue().language_ids.size();
    for (std::size_t column = 0; column < count; ++column)
        write_cell(file, names[column], column + 1 == count);
}

void write_catalogue(File& file) {
    write_blanks(file, item_indent);
    for (const int id : catalogue().language_ids) {
        write_blanks(file, column_width);
        file.print("%d", id);
    }
    file.write(line_end);
    for (const ShaderCategory& category : catalogue().categories) {
        file.put(category_marker);
        write_blanks(file, column_width - 1);
        write_names(file, category.names);
        for (const ShaderItem& item : category.items) {
            write_blanks(file, item_indent);
            write_cell(file, item.file_name, false);
            write_names(file, item.names);
        }
        file.put('#');
        file.write(line_end);
    }
}

/// The name of the file that could not be written, if any.
std::optional<std::string_view> replace_file() {
    file_remove(temporary_name);
    if (file_exists(temporary_name))
        return temporary_name;
    SafeFile file(shader_catalogue_name, temporary_name);
    write_catalogue(file);
    return file.commit(backup_name) ? std::nullopt : std::optional(shader_catalogue_name);
}

} // namespace

bool catalogue_read() {
    const TokInput input = tok_open(shader_catalogue_name, TokEof::ok);
    if (!input)
        return false;
    const ColumnMap columns = read_languages();
    catalogue_language_select();
    std::vector<ShaderCategory>& categories = catalogue().categories;
    while (std::ssize(categories) < CATALOGUE_MAX_CATEGORIES && tok_skip_to_char(category_marker))
        categories.push_back(read_category(columns));
    return true;
}

void catalogue_save() {
    const CurrentFolderGuard guard;
    if (catalogue().categories.empty() || !folder_shaders())
        return;
    if (const auto failed = replace_file())
        err_show(Error::file_not_created, *failed);
    else
        catalogue().modified = false;
}
