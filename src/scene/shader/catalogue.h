// scene/shader/catalogue.h: the order and the names that the user gives to the shader library.
//
// The library is a folder of shader files. The catalogue groups them into categories and names both in several
// languages, one column a language; it is kept beside them as "-shaders.lst". It knows shaders only by their file
// names, and is loaded when it is first needed.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

constexpr int CATALOGUE_MAX_COLUMNS = 10;
constexpr int CATALOGUE_MAX_CATEGORIES = 100;
/// Of a shader's file name, and of the names that are typed or taken from a shader's header.
constexpr std::size_t CATALOGUE_MAX_NAME = 31;

/// One display name for each language column.
using ColumnNames = std::array<std::string, CATALOGUE_MAX_COLUMNS>;

struct ShaderItem {
    std::string file_name;
    ColumnNames names;

    bool operator==(const ShaderItem&) const = default;
};

struct ShaderCategory {
    ColumnNames names;
    std::vector<ShaderItem> items;

    bool operator==(const ShaderCategory&) const = default;
};

struct ShaderCatalogue {
    std::vector<int> language_ids; ///< The interface language of each column.
    int current_column = 0;
    std::vector<ShaderCategory> categories;
    int current_category = 0; ///< Survives from one opening of the browser to the next.
    bool modified = false;
};

ShaderCatalogue& catalogue();

/// Reads the catalogue of the shaders folder, unless it is loaded. False when there is none.
bool catalogue_ensure();
/// Appends the categories of the current folder's catalogue file, whose columns are matched to ours by language.
/// False when there is no such file.
bool catalogue_read();
/// Keeps the previous file as "-shaders.old". After a failure, which is reported, file and catalogue are as they were.
void catalogue_save();
/// Forgets the catalogue, as when another shaders folder was chosen.
void catalogue_free();

/// Shows the names of the interface language, when there is a column for it.
void catalogue_language_select();
/// The same, and adds the column when it is missing and there is room.
void catalogue_language_add(int language_id);

/// The first item whose file name begins `name`. The pointer lasts until the catalogue is next changed.
const ShaderItem* catalogue_find(std::string_view name);
/// What a shader file is called in the current language. Loads the catalogue when needed.
std::optional<std::string> catalogue_title(std::string_view shader_file);

/// The name in the current column.
std::string& catalogue_name(ColumnNames& names);
/// Null when there is no category.
ShaderCategory* catalogue_current_category();

enum class CategoryFill {
    empty,
    uncatalogued, ///< Every shader of the shaders folder that no category lists.
};

/// Appends a category with that name in every language. False when the catalogue is full.
bool catalogue_add_category(std::string_view name, CategoryFill fill);
/// An item with that name in every language.
ShaderItem catalogue_item(std::string_view file_name, std::string_view name);
/// Takes the items at those indices, which ascend, out of a category.
std::vector<ShaderItem> category_take_items(ShaderCategory& category, std::span<const int> indices);
