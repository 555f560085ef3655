/*
 * Holds the list of shaders, by category and with a name for each language, and looks up titles in
 * it. catalogue_ensure reads it on first need, and other code shares the single instance that
 * catalogue() returns. Each set of names has one place per entry of language_ids, and
 * current_column selects the place in use. New categories can be filled with the shader files of
 * the folder that the list does not yet have.
 */
#include "scene/shader/catalogue.h"

#include "foundation/files/path.h"
#include "foundation/folders.h"
#include "foundation/messages.h"
#include "foundation/progress.h"
#include "foundation/tokenizer.h"
#include "scene/shader/shader_files.h"

#include <algorithm>

namespace {

ColumnNames name_in_every_column(std::string_view name) {
    std::vector<int>& ids = catalogue().language_ids;
    // A catalogue without languages gets the current one as its first column, since otherwise the
    // name would be stored nowhere.
    if (ids.empty())
        ids.push_back(msg_language());
    ColumnNames names;
    std::fill_n(names.begin(), ids.size(), name);
    return names;
}

/// Nothing for a file that is no shader.
std::optional<std::string> shader_display_name(const std::string& path) {
    // A shader starts with "!" and has something after it. If a quote follows, the second word is
    // the display name; otherwise the file name serves.
    const TokInput input = tok_open(path, TokEof::ok);
    if (!input || tok_next_char() != '!' || tok_peek() == tok_end)
        return std::nullopt;
    if (tok_peek() != '"')
        return path_name(path);
    tok_read_word();
    return tok_read_word();
}

void catalogue_add_file(ShaderCategory& category, const std::string& path) {
    const std::string file_name = path_name(path);
    // The category being filled is not in the catalogue yet, so this finds only files that older
    // categories list.
    if (!shader_has_extension(file_name) || catalogue_find(file_name))
        return;
    if (const auto name = shader_display_name(path))
        category.items.push_back(catalogue_item(file_name, util_str_copy(*name, CATALOGUE_MAX_NAME)));
}

void catalogue_fill_uncatalogued(ShaderCategory& category) {
    const BusyScope busy(Busy::cursor);
    // folder_shaders makes the shaders folder the current one, which is then the folder to walk.
    if (folder_shaders())
        folder_walk(
            folder_current(), [&](const std::string& path) { catalogue_add_file(category, path); }, Walk::flat);
}

// Leaves the current column alone when the language has none.
bool column_select(int language_id) {
    const std::vector<int>& ids = catalogue().language_ids;
    const auto found = std::ranges::find(ids, language_id);
    if (found != ids.end())
        catalogue().current_column = static_cast<int>(found - ids.begin());
    return found != ids.end();
}

} // namespace

ShaderCatalogue& catalogue() {
    static ShaderCatalogue instance;
    return instance;
}

bool catalogue_ensure() {
    if (!catalogue().categories.empty())
        return true;
    // Clears languages and column too, so that nothing from an earlier attempt mixes with what is
    // read. A catalogue that stays without categories is read again at the next call.
    catalogue_free();
    const CurrentFolderGuard guard;
    return folder_shaders() && catalogue_read();
}

void catalogue_free() {
    catalogue() = {};
}

void catalogue_language_select() {
    column_select(msg_language());
}

void catalogue_language_add(int language_id) {
    std::vector<int>& ids = catalogue().language_ids;
    // A language that is already there is only selected, and the catalogue does not count as
    // modified. When the columns are full, the selection stays as it was.
    if (column_select(language_id) || std::ssize(ids) == CATALOGUE_MAX_COLUMNS)
        return;
    ids.push_back(language_id);
    column_select(language_id);
    catalogue().modified = true;
}

const ShaderItem* catalogue_find(std::string_view name) {
    for (const ShaderCategory& category : catalogue().categories)
        for (const ShaderItem& item : category.items)
            if (name.starts_with(item.file_name))
                return &item;
    return nullptr;
}

std::optional<std::string> catalogue_title(std::string_view shader_file) {
    const ShaderItem* item = catalogue_ensure() ? catalogue_find(shader_file) : nullptr;
    return item ? std::optional(item->names[catalogue().current_column]) : std::nullopt;
}

std::string& catalogue_name(ColumnNames& names) {
    return names[catalogue().current_column];
}

ShaderCategory* catalogue_current_category() {
    ShaderCatalogue& all = catalogue();
    // The index may point at nothing, for instance while there are no categories.
    const bool exists = all.current_category >= 0 && all.current_category < std::ssize(all.categories);
    return exists ? &all.categories[all.current_category] : nullptr;
}

bool catalogue_add_category(std::string_view name, CategoryFill fill) {
    if (std::ssize(catalogue().categories) == CATALOGUE_MAX_CATEGORIES)
        return false;
    ShaderCategory category{name_in_every_column(name), {}};
    // Filled before it joins the list, so a failed or empty search still leaves a category with
    // its name.
    if (fill == CategoryFill::uncatalogued)
        catalogue_fill_uncatalogued(category);
    catalogue().categories.push_back(std::move(category));
    catalogue().modified = true;
    return true;
}

ShaderItem catalogue_item(std::string_view file_name, std::string_view name) {
    return {util_str_copy(file_name, CATALOGUE_MAX_NAME), name_in_every_column(name)};
}

// The indices must be in ascending order for the binary search, and refer to places before the
// removal. From A, B, C, D, the indices 1 and 3 take B and D and keep A and C, both in their old
// order.
std::vector<ShaderItem> category_take_items(ShaderCategory& category, std::span<const int> indices) {
    std::vector<ShaderItem> kept, taken;
    for (int index = 0; index < std::ssize(category.items); ++index)
        (std::ranges::binary_search(indices, index) ? taken : kept).push_back(std::move(category.items[index]));
    category.items = std::move(kept);
    return taken;
}
