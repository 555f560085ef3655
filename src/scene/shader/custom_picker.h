// scene/shader/custom_picker.h: a shader's own picker, a grid of named colours and textures.
//
// It is described by a ".cpk" file beside the shader's ".ash". A picker is shared by the material that brought it and
// by the view that shows it, so freeing one is dropping the reference:
//
//     material.picker = custom_picker_read(material.shader_file);
//
//     custom_picker_select(material.picker);
//     colour_picker_use_custom(material.picker != nullptr);
//
// Styles and the background picture are kept by name and looked up when the view is built, so a picker outlasts a new
// interface file and holds no pixels.
#pragma once

#include "foundation/colour.h"
#include "imagefiles/picture.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Takes the place of the shader's ".ash" in the name of a composed background.
constexpr std::string_view custom_picker_picture_suffix = "c.tga";

struct PickerCell {
    Pixel colour = 0;
    std::string name;
    std::string texture; ///< a file of the shaders folder; empty for none
};

struct CustomPicker {
    int columns = 1, rows = 1;
    Size cell_size{1, 1};
    std::string frame, style; ///< of the interface file; empty for none
    std::optional<Pixel> grid;
    std::string background;        ///< without one, the cells are painted in their colours
    bool picking = false;          ///< only carried for the file
    std::vector<PickerCell> cells; ///< row by row from the top

    Size size() const { return {columns * cell_size.width, rows * cell_size.height}; }
    /// From the picker's top-left corner.
    Rect cell_box(int index) const {
        return {index % columns * cell_size.width, index / columns * cell_size.height, cell_size.width,
                cell_size.height};
    }
};

/// The picker of a shader of the shaders folder; null when it has none, or its file or background is unusable.
std::shared_ptr<CustomPicker> custom_picker_read(std::string_view shader_file);
/// Writes it beside the shader. A file that cannot be written is reported.
bool custom_picker_write(const CustomPicker& picker, std::string_view shader_file);

/// A background or a texture, looked for from the shaders folder on; empty when it cannot be read.
Picture custom_picker_picture(std::string_view file);

/// Whether one of the cells offers this texture file.
bool custom_picker_has_image(const CustomPicker& picker, std::string_view image);

/// Names the picker that the colour picker shows from its next opening on. It is not kept alive by this.
void custom_picker_select(const std::shared_ptr<CustomPicker>& picker);
/// May be null.
std::shared_ptr<CustomPicker> custom_picker_current();

/// The shader's name up to ".ash", with another ending; nothing for a name that is no shader's.
std::optional<std::string> beside_shader(std::string_view shader_file, std::string_view ending);
/// Writes a file of the shaders folder through `write`, and reports one that was not written. Shader names come from
/// scenes and catalogues, so a name that would lead out of the folder is refused.
bool write_in_library(const std::string& name, const std::function<bool()>& write);
