// The kind of picker that offers the user's own swatches, and the file that keeps them: one "r g b" line for each.
#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/files/config.h"
#include "foundation/files/path.h"
#include "foundation/folders.h"
#include "foundation/message_ids.h"
#include "foundation/tokenizer.h"
#include "imagefiles/picture.h"
#include "materials/colour/colour_picker.h"
#include "materials/colour/face.h"
#include "toolkit/widgets/draw.h"
#include "toolkit/widgets/value.h"
#include "toolkit/window/events.h"

#include <algorithm>

namespace {

// Fixed: the pad is built with this item number in whatever window the site names.
constexpr int item_swatches = 9031;
constexpr std::string_view look = "palette_picker";

/// A swatch and the line between it and the next.
constexpr int pitch = 10;
constexpr Pixel unset_swatch = 0x7F7F7F;

/// The file does not say how large the grid is: the look's picture does.
struct PickerPalette {
    // Outlives the faces, so swatches stored in one picker are there in the next. Each index of
    // the grid that is shown has an entry.
    std::vector<Pixel> swatches; ///< row by row from the top
    bool modified = false;
} palette;

std::string palette_file() {
    return path_join(folder_get(FolderKind::resource).path, path_pal());
}

// Looks ahead before each number, so the end of the file or a stray word gives nothing, and a
// swatch that is cut short is dropped whole. A minus is let through because the clamp then deals
// with it: -5 becomes 0, as 300 becomes 255.
std::optional<Pixel> read_swatch() {
    int components[3];
    for (int& component : components) {
        if (const int next = tok_peek(); !char_is_digit(next) && next != '-')
            return std::nullopt;
        component = std::clamp(tok_read_int(), 0, 255);
    }
    return make_pixel(components[0], components[1], components[2]);
}

// The file is read only while no swatches are held, so reopening the picker does not undo unsaved
// changes. The list only grows here: a smaller grid leaves the rest in place.
void picker_palette_load(std::size_t count) {
    if (palette.swatches.empty())
        palette.swatches = picker_palette_read(count);
    if (palette.swatches.size() < count)
        palette.swatches.resize(count, unset_swatch);
}

class SwatchFace : public PickerFace {
public:
    SwatchFace(Widget pad, int columns, int rows)
        : grid(pad, columns, rows, {pitch, pitch}), columns(columns), count(columns * rows) {
        // Must come before painting, which reads a swatch for each cell.
        picker_palette_load(count);
        paint();
        widget_on_action(pad, [this](Widget) { pressed(); });
    }

    bool show(RgbColour colour) override {
        // The first of several equal swatches is marked. A colour that is not found gives the size
        // of the list, which is never below the count, so the marker is hidden.
        const auto index = std::ranges::find(palette.swatches, to_pixel(colour)) - palette.swatches.begin();
        return grid.mark(index < count ? std::optional<int>(index) : std::nullopt);
    }

    RgbColour read() const override { return to_rgb(palette.swatches[grid.cell_at_marker()]); }

private:
    void paint() const {
        const Widget pad = grid.widget();
        const Size size = widget_box(pad).size();
        const int inset = widget_margin(pad);
        const std::span<Pixel> pixels = widget_image_pixels(pad, ImageSlot::normal);
        // The offsets below rest on the width of the box, so an image of another size is left
        // alone.
        if (pixels.size() != pixel_count(size))
            return;
        for (int index = 0; index < count; ++index) {
            // With an inset of 4 and 8 columns, swatch 10 lies in column 2 of row 1, and its
            // corner is at 24, 14.
            const Point corner{inset + index % columns * pitch, inset + index / columns * pitch};
            for (int y = corner.y; y < corner.y + pitch - 1; ++y)
                std::ranges::fill(pixels.subspan(y * size.width + corner.x, pitch - 1), palette.swatches[index]);
        }
        widget_draw(pad);
    }

    void pressed() {
        const int index = grid.cell_at_marker();
        grid.mark(index);
        if (!evt_key_ctrl())
            return picker_choose(read());
        // Ctrl stores the picker's colour in the cell. Without one, the swatch keeps its own.
        palette.swatches[index] = to_pixel(colour_picker_get().value_or(read()));
        palette.modified = true;
        paint();
        // One press stores one swatch, wherever the mouse goes next.
        evt_mouse_clear();
    }

    CellPad grid;
    int columns, count;
};

} // namespace

std::unique_ptr<PickerFace> picker_face_swatches(PickerSite& site) {
    const auto size = picker_look_size(look);
    if (!size)
        return nullptr;
    const Widget pad = site.add_pad(item_swatches, look, site.centred(*size), WidgetType::cross_pad);
    // The last swatch needs no line after it, hence the 1: an extent of 87 with margins of 4 gives
    // 80 / 10, so 8 cells and not 7.
    const auto fitting = [&](int extent) { return (extent - 2 * widget_margin(pad) + 1) / pitch; };
    const int columns = fitting(size->width), rows = fitting(size->height);
    return columns > 0 && rows > 0 ? std::make_unique<SwatchFace>(pad, columns, rows) : nullptr;
}

// Stops at the first thing that is not a swatch. A file that does not open gives an empty list.
std::vector<Pixel> picker_palette_read(std::size_t most) {
    std::vector<Pixel> swatches;
    if (const TokInput input = tok_open(palette_file(), TokEof::ok))
        for (auto swatch = read_swatch(); swatch && swatches.size() < most; swatch = read_swatch())
            swatches.push_back(*swatch);
    return swatches;
}

// Writes the filler greys too, as 127 127 127. After a failure the palette still counts as
// modified, so the next call tries again.
void picker_palette_save() {
    if (!palette.modified)
        return;
    std::string text;
    for (const Pixel swatch : palette.swatches)
        text_append(text, "%d %d %d\n", pixel_red(swatch), pixel_green(swatch), pixel_blue(swatch));
    if (file_write_all(palette_file(), text))
        palette.modified = false;
    else
        err_show(Error::file_not_created, path_pal());
}
