// The colour picker's face for a shader's own picker: its cells, and below them the name of the one that is chosen.
#include "foundation/folders.h"
#include "foundation/text/strings.h"
#include "materials/colour/colour_picker.h"
#include "materials/colour/face.h"
#include "render/preview/reshade.h"
#include "scene/material/current.h"
#include "scene/material/textures.h"
#include "scene/modified.h"
#include "scene/shader/custom_picker.h"
#include "toolkit/controls/item_controls.h"
#include "toolkit/interface/windows.h"
#include "toolkit/widgets/value.h"
#include "workbench/palette/controls.h"

#include <algorithm>

namespace {

constexpr int item_first_field = picker_item_fields + 1;
constexpr int name_gap = 15, name_min_width = 100;

/// The first image of the current material's shader, which the cells exchange; null when it has none.
MapNode* first_shader_image() {
    MapNode* first = nullptr;
    prop_tree_each<MapNode>(material_cur_tree(), [&](MapNode& map) {
        if (!first && !prop_is_layer(map))
            first = &map;
    });
    return first;
}

/// A texture that cannot be loaded leaves the old one in place.
void apply_texture(const std::string& file) {
    if (file.empty() || !first_shader_image())
        return;
    const Folder shaders = folder_get(FolderKind::shaders);
    const TexRef texture = tex_acquire(file, shaders.volume, shaders.path);
    MapNode* map = tex_load(*texture) ? first_shader_image() : nullptr;
    if (!map || map->tex == texture)
        return;
    map->tex = texture;
    scene_modified() = true;
    reshade_current_material();
}

void fill(Picture& picture, const Rect& box, Pixel colour) {
    for (int y = box.y; y < box.bottom(); ++y)
        std::ranges::fill(picture.row(y).subspan(box.x, box.width), colour);
}

/// The cells in their colours, under the background picture as far as that reaches, under the grid.
Picture cells_picture(const CustomPicker& picker) {
    const auto [width, height] = picker.size();
    Picture picture(width, height);
    for (int index = 0; index < std::ssize(picker.cells); ++index)
        fill(picture, picker.cell_box(index), picker.cells[index].colour);

    const Picture background = custom_picker_picture(picker.background);
    for (int y = 0; y < std::min(height, background.height); ++y)
        std::ranges::copy(background.row(y).first(std::min(width, background.width)), picture.row(y).begin());

    if (picker.grid) {
        for (int column = 1; column < picker.columns; ++column)
            fill(picture, {column * picker.cell_size.width, 0, 1, height}, *picker.grid);
        for (int row = 1; row < picker.rows; ++row)
            fill(picture, {0, row * picker.cell_size.height, width, 1}, *picker.grid);
    }
    return picture;
}

Widget create(const PickerSite& site, WidgetType type, const Rect& box) {
    const Widget widget = widget_create(type, itf_window(site.window), box.x, box.y, box.width, box.height);
    widget_enable(widget, true);
    return widget;
}

Widget build_pad(PickerSite& site, const CustomPicker& picker) {
    const Picture picture = cells_picture(picker);
    const Widget pad = create(site, WidgetType::cross_pad, site.centred(picker.size()));
    widget_set_ranges(pad, 0, picture.width, 0, picture.height, Notify::never);
    widget_set_image(pad, picture.pixels, picture.width, picture.height, ImageSlot::normal);
    if (const ItfCadre* frame = itf_cadre_get(itf_cadre_index(picker.frame)))
        widget_set_frame(pad, frame->bevel);
    return site.adopt(pad);
}

/// One line, as high as a number field. Null when no cell has a name.
Widget build_name(PickerSite& site, const CustomPicker& picker) {
    const auto line = itf_item_size(site.window, item_first_field);
    if (!line || std::ranges::all_of(picker.cells, &std::string::empty, &PickerCell::name))
        return {};
    Rect box = site.centred({std::max(picker.size().width, name_min_width), line->height});
    box.y = site.centred(picker.size()).bottom() + name_gap;

    const auto own_style = itf_text_style(itf_style_index(picker.style));
    const auto style = own_style ? own_style : itf_item_text_style(site.window, item_first_field);
    const Widget name = create(site, WidgetType::label, box);
    itf_item_apply_cadre(site.window, picker_item_fields, name);
    if (style)
        widget_add_text(name, "", rect_at({}, box.size()), *style);
    return site.adopt(name);
}

class CustomFace : public PickerFace {
public:
    CustomFace(PickerSite& site, std::shared_ptr<const CustomPicker> shown)
        : picker(std::move(shown)), grid(build_pad(site, *picker), picker->columns, picker->rows, picker->cell_size),
          name(build_name(site, *picker)) {
        widget_on_action(grid.widget(), [this](Widget) { pressed(); });
    }

    bool show(RgbColour colour) override { return mark(custom_picker_find_colour(colour)); }
    RgbColour read() const override { return to_rgb(custom_picker_cell_at_cursor().colour); }

private:
    const PickerCell& custom_picker_cell_at_cursor() const { return picker->cells[grid.cell_at_marker()]; }

    /// The cell of the material's texture, else that of the colour.
    std::optional<int> custom_picker_find_colour(RgbColour colour) const {
        const auto& cells = picker->cells;
        auto found = cells.end();
        if (const MapNode* map = first_shader_image(); map && map->tex)
            found = std::ranges::find_if(
                cells, [&](const PickerCell& cell) { return util_str_iequal(cell.texture, map->tex->name); });
        if (found == cells.end())
            found = std::ranges::find(cells, to_pixel(colour), &PickerCell::colour);
        return found != cells.end() ? std::optional<int>(found - cells.begin()) : std::nullopt;
    }

    bool mark(std::optional<int> index) {
        control_set_text(name, index ? picker->cells[*index].name : "");
        return grid.mark(index);
    }

    // Another cell counts as a change even when it has the same colour, since its texture may differ.
    void pressed() {
        const PickerCell cell = custom_picker_cell_at_cursor();
        if (!mark(grid.cell_at_marker()) && colour_picker_get() == to_rgb(cell.colour))
            return;
        // Loading may serve events, which may close the picker.
        const Widget pad = grid.widget();
        apply_texture(cell.texture);
        if (pad)
            picker_choose(to_rgb(cell.colour), Notify::always);
    }

    std::shared_ptr<const CustomPicker> picker;
    CellPad grid;
    Widget name;
};

} // namespace

std::unique_ptr<PickerFace> custom_picker_view(PickerSite& site, std::shared_ptr<const CustomPicker> picker) {
    return std::make_unique<CustomFace>(site, std::move(picker));
}
