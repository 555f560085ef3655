/*
 * Reads, writes and looks up the picker that belongs to a shader. Reading derives the file name
 * from the shader's, takes the layout first, then frame, grid, picking and style, and last one
 * cell for each place of the grid; writing composes the same sequence as one text. Both use bare
 * file names, so they go to the shaders folder first. The selected picker is held in a single weak
 * reference.
 */
#include "scene/shader/custom_picker.h"

#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/files/path.h"
#include "foundation/folders.h"
#include "foundation/message_ids.h"
#include "foundation/tokenizer.h"
#include "imagefiles/mif.h"

#include <algorithm>

namespace {

constexpr std::size_t name_max = 31;
/// The writer pads names to this, so that the texture files stand in one column.
constexpr int name_column = 33;
/// No screen shows a larger picker.
constexpr int side_max = 4096;

// Expires when the last owner lets go, and custom_picker_current() then gives null.
std::weak_ptr<CustomPicker> current;

std::string read_name() {
    std::string name = tok_read_word();
    return util_is_null_name(name) ? "" : name;
}

bool read_yes() {
    return char_lower(static_cast<char>(tok_next_char())) == 'y';
}

Pixel read_colour() {
    const auto component = [] { return std::clamp(tok_read_int(), 0, 255); };
    return to_pixel({component(), component(), component()});
}

/// False for a picker without an area, or whose background is unusable.
bool read_layout(CustomPicker& picker) {
    Size size{tok_read_int(), tok_read_int()};
    picker.columns = tok_read_int();
    picker.rows = tok_read_int();
    picker.background = tok_read_word();
    if (!picker.background.empty()) {
        const auto natural = file_find(picker.background) ? mif_get_size(picker.background) : std::nullopt;
        if (!natural)
            return false;
        // A negative side takes that of the background: -1 by 50 over a picture of 200 by 100
        // gives 200 by 50. Without a background it stays negative and is refused below.
        size = {size.width < 0 ? natural->width : size.width, size.height < 0 ? natural->height : size.height};
    }
    // Gives each cell at least one pixel, rules out a division by zero, and keeps columns times
    // rows within 4096 squared, which fits an int.
    const auto divides = [](int side, int parts) { return parts > 0 && side >= parts && side <= side_max; };
    if (!divides(size.width, picker.columns) || !divides(size.height, picker.rows))
        return false;
    // The remainder is dropped: 100 pixels in 3 columns give cells of 33, and so a picker 99 wide.
    picker.cell_size = {size.width / picker.columns, size.height / picker.rows};
    return true;
}

/// False when the file ends too soon.
bool read_cells(CustomPicker& picker) {
    for (int index = 0; index < picker.columns * picker.rows; ++index) {
        PickerCell& cell = picker.cells.emplace_back();
        cell.colour = read_colour();
        cell.name = util_str_copy(tok_read_word(), name_max);
        // Tested before the texture is read, because the file may end right after the texture of
        // the last cell.
        if (tok_peek() == tok_end)
            return false;
        cell.texture = util_str_copy(read_name(), name_max);
    }
    return true;
}

// Must keep the order in which custom_picker_read() takes the values. The size written is that of
// the whole cells, so reading it again gives the same cell size.
std::string description(const CustomPicker& picker) {
    const auto colour = [](Pixel pixel) {
        return text_format("%3d %3d %3d", pixel_red(pixel), pixel_green(pixel), pixel_blue(pixel));
    };
    const auto or_null = [](const std::string& name) { return name.empty() ? "NULL" : name; };

    std::string text;
    text_append(text, "#Width (pixels)\n%d\n#Height (pixels)\n%d\n", picker.size().width, picker.size().height);
    text_append(text, "#Nb of columns\n%d\n#Nb of line\n%d\n", picker.columns, picker.rows);
    text_append(text, "#Background image\n\"%s\"\n#Frame name\n\"%s\"\n", picker.background, or_null(picker.frame));
    text_append(text, "#Grid color\n%s\n", picker.grid ? "Y " + colour(*picker.grid) : "N");
    text_append(text, "#Picking\n%s\n#Style name\n\"%s\"\n\n", picker.picking ? "Y" : "N", or_null(picker.style));
    // The empty string is padded to the computed width: a name of 3 characters is followed by 30
    // blanks, one of 31 by 2.
    for (const PickerCell& cell : picker.cells)
        text_append(text, "%s  \"%s\"%*s\"%s\"\n", colour(cell.colour), cell.name,
                    name_column - static_cast<int>(cell.name.size()), "", cell.texture);
    return text;
}

} // namespace

// Cuts at the first ".ash", in capitals or not, and drops what follows: "Wood.ASH" with ".cpk"
// gives "Wood.cpk".
std::optional<std::string> beside_shader(std::string_view shader_file, std::string_view ending) {
    const std::size_t stem = util_str_lower(shader_file).find(".ash");
    if (stem == std::string::npos)
        return std::nullopt;
    return std::string(shader_file.substr(0, stem)).append(ending);
}

bool write_in_library(const std::string& name, const std::function<bool()>& write) {
    const CurrentFolderGuard guard;
    // The order counts: `write` runs only for a plain name, and after the change to the shaders
    // folder.
    const bool written = path_name(name) == name && folder_shaders() && write();
    if (!written)
        err_show(Error::file_not_created, name);
    return written;
}

std::shared_ptr<CustomPicker> custom_picker_read(std::string_view shader_file) {
    const auto name = beside_shader(shader_file, ".cpk");
    const CurrentFolderGuard guard;
    if (!name || !folder_shaders())
        return nullptr;
    const TokInput input = tok_open_found(*name, TokEof::ok);
    const auto picker = std::make_shared<CustomPicker>();
    if (!input || !read_layout(*picker))
        return nullptr;
    picker->frame = read_name();
    // The colour stands in the file only after a yes; reading it regardless would swallow the
    // values that follow.
    if (read_yes())
        picker->grid = read_colour();
    picker->picking = read_yes();
    picker->style = read_name();
    return read_cells(*picker) ? picker : nullptr;
}

bool custom_picker_write(const CustomPicker& picker, std::string_view shader_file) {
    const auto name = beside_shader(shader_file, ".cpk");
    return name && write_in_library(*name, [&] { return file_write_all(*name, description(picker)); });
}

Picture custom_picker_picture(std::string_view file) {
    const CurrentFolderGuard guard;
    if (file.empty() || !folder_shaders() || !file_find(file))
        return {};
    return picture_load(file, ShortFile::fill_black).value_or(Picture());
}

bool custom_picker_has_image(const CustomPicker& picker, std::string_view image) {
    // An empty name would otherwise match the cells that have no texture.
    return !image.empty() && std::ranges::any_of(picker.cells, [&](const PickerCell& cell) {
        return util_str_iequal(cell.texture, image);
    });
}

void custom_picker_select(const std::shared_ptr<CustomPicker>& picker) {
    current = picker;
}

std::shared_ptr<CustomPicker> custom_picker_current() {
    return current.lock();
}
