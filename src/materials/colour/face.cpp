/*
 * Creates and sets up the sliders and pads from which the picker's faces are built, and turns a
 * pad's marker into a cell and back. A site defines an item from a look and a box, gives its
 * control a range, and keeps it in its list. Faces rely on those ranges when they read a control.
 * CellPad works on a pad that is already made.
 */
#include "materials/colour/face.h"

#include "toolkit/controls/item_controls.h"
#include "toolkit/interface/description.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/value.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

/// The pad counts in pixels, from the bottom left of what its margin leaves.
Size usable_size(Widget pad) {
    const Rect box = widget_box(pad);
    return {box.width - 2 * widget_margin(pad), box.height - 2 * widget_margin(pad)};
}

} // namespace

Widget PickerSite::adopt(Widget control) {
    widget_show(control, true);
    return controls.emplace_back(control);
}

Widget PickerSite::add_slider(int item, std::string_view look, Rect box) {
    itf_item_define(window, item, {.look = look, .box = box});
    const Widget slider = itf_item_slider(window, item);
    // A slider's value is thus a fraction, which the faces scale themselves.
    widget_set_ranges(slider, 0, 1, 0, 1, Notify::never);
    widget_show_thumb(slider, true);
    return adopt(slider);
}

Widget PickerSite::add_pad(int item, std::string_view look, Rect box, WidgetType type) {
    itf_item_define(window, item, {.look = look, .box = box});
    const Widget pad = itf_item_control(window, item, type);
    if (type == WidgetType::round_pad) {
        // The centre is 0, 0, so a marker's distance from it can be read as a fraction of the
        // radius.
        widget_set_ranges(pad, -1, 1, -1, 1, Notify::never);
    } else {
        // The margin has to be set before usable_size reads it for the ranges. A look without an
        // inset, or with a negative one, gets none.
        widget_set_margin(pad, std::max(0, itf_widget_inset(itf_widget_index(look)).value_or(0)));
        const Size usable = usable_size(pad);
        widget_set_ranges(pad, 0, usable.width, 0, usable.height, Notify::never);
    }
    widget_show_thumb(pad, true);
    return adopt(pad);
}

std::optional<Size> picker_look_size(std::string_view look) {
    const auto size = itf_widget_size(itf_widget_index(look));
    return size && size->width > 0 && size->height > 0 ? size : std::nullopt;
}

CellPad::CellPad(Widget pad, int columns, int rows, Size cell) : pad(pad), columns(columns), rows(rows), cell(cell) {
    widget_set_press_redraw(pad, true);
    // The marker is hidden while the pad is held down. The callbacks copy the widget and not this
    // object, so they do not depend on where the CellPad lives.
    widget_on_press(pad, [pad](Widget) { widget_show_thumb(pad, false); });
    widget_on_release(pad, [pad](Widget) { widget_show_thumb(pad, true); });
}

int CellPad::cell_at_marker() const {
    const int x = static_cast<int>(std::lround(widget_x_value(pad)));
    const int y = usable_size(pad).height - static_cast<int>(std::lround(widget_y_value(pad)));
    // The limits matter at the right and bottom edges: in 5 columns of 20 pixels, an x of 100
    // would be column 5 and is taken back to 4. The cell's width and height must not be 0.
    return std::clamp(y / cell.height, 0, rows - 1) * columns + std::clamp(x / cell.width, 0, columns - 1);
}

bool CellPad::mark(std::optional<int> index) {
    if (index) {
        // The marker goes to the middle of the cell: with 5 columns and cells of 20 by 20, index 7
        // is column 2 of row 1, at 49, 29 from the top left, and cell_at_marker finds 7 there
        // again.
        const int x = *index % columns * cell.width + (cell.width - 1) / 2;
        const int y = *index / columns * cell.height + (cell.height - 1) / 2;
        widget_set_values(pad, x, usable_size(pad).height - y, Redraw::never, Notify::never);
    }
    // Without an index the marker stays where it was but is hidden.
    widget_show_thumb(pad, index && !widget_is_pressed(pad));
    // A colour that no cell has is always news.
    return std::exchange(marked, index) != index || !index;
}
