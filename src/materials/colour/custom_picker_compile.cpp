/*
 * Lays the textures of the current picker's cells into one picture, saves it beside the shader and
 * then writes a description that names it as background. The picker in use takes the new
 * background only once both are written. A colour picker that has a colour is then closed and
 * opened again, because its face builds its image when it is created.
 */
#include "materials/colour/custom_picker_compile.h"

#include "imagefiles/mif.h"
#include "imagefiles/resample.h"
#include "materials/colour/colour_picker.h"
#include "scene/material/current.h"
#include "scene/shader/custom_picker.h"
#include "toolkit/window/events.h"

#include <algorithm>

namespace {

enum class CellScaling { none, to_cell, half };

Picture scaled(Picture picture, Size cell, CellScaling scaling) {
    if (scaling == CellScaling::none)
        return picture;
    // Odd sizes round down: 5 pixels become 2.
    const Size half{picture.width / 2, picture.height / 2};
    return img_resample(picture.pixels, picture.size(), scaling == CellScaling::half ? half : cell);
}

/// A texture is centred in its cell, or cut off at the right and the bottom; a cell without one has its colour.
Picture compose(const CustomPicker& picker, CellScaling scaling) {
    Picture whole(picker.size().width, picker.size().height);
    for (int index = 0; index < std::ssize(picker.cells); ++index) {
        const PickerCell& cell = picker.cells[index];
        const Rect box = picker.cell_box(index);
        Picture face = scaled(custom_picker_picture(cell.texture), box.size(), scaling);
        // No pixels means that there is no texture to show, and the cell is filled with its plain
        // colour instead.
        if (face.pixels.empty())
            face = Picture(box.width, box.height, cell.colour);

        const Size part{std::min(face.width, box.width), std::min(face.height, box.height)};
        // A texture 10 wide in a cell of 20 starts 5 pixels in; one of 30 is cut to 20 and starts
        // at the cell's edge.
        const Point corner{box.x + (box.width - part.width) / 2, box.y + (box.height - part.height) / 2};
        for (int y = 0; y < part.height; ++y)
            std::ranges::copy(face.row(y).first(part.width), &whole.at(corner.x, corner.y + y));
    }
    return whole;
}

} // namespace

void custom_picker_compile() {
    const Material* material = material_cur_record();
    const auto picker = custom_picker_current();
    if (!material || !picker || material->picker != picker)
        return;
    const std::string shader_file = material->shader_file;
    const auto picture_name = beside_shader(shader_file, custom_picker_picture_suffix);
    if (!picture_name)
        return;

    // Shift counts only together with Ctrl.
    const CellScaling scaling = !evt_key_ctrl()   ? CellScaling::none
                                : evt_key_shift() ? CellScaling::half
                                                  : CellScaling::to_cell;
    const Picture picture = compose(*picker, scaling);
    // The changes go into a copy, so a failed write leaves the picker in use as it was.
    CustomPicker compiled = *picker;
    compiled.background = *picture_name;
    // The picture comes first: when it cannot be saved, no description is written that would name
    // it.
    if (!write_in_library(*picture_name, [&] { return picture_save(*picture_name, picture); }) ||
        !custom_picker_write(compiled, shader_file))
        return;
    picker->background = *picture_name;

    // The colour is read before closing and put back silently, since reopening is no choice of the
    // user's.
    if (const auto colour = colour_picker_get()) {
        colour_picker_close();
        colour_picker_open();
        colour_picker_set(*colour, Notify::never);
    }
}
