/*
 * Keeps one block of colour rows that share a slider, a number field, a caption and the colour
 * picker. Selecting a row points these controls at it; picker changes then go to its swatch and
 * the colour callback, while typed text moves the slider, whose action stores and reports the
 * value. colour_rows_init must come before colour_rows_add, which builds buttons in the window it
 * names. Closing resets the whole block, callbacks included.
 */
#include "materials/colour/colour_rows.h"

#include "foundation/math/numeric.h"
#include "foundation/scoped_value.h"
#include "foundation/text/format.h"
#include "foundation/text/strings.h"
#include "materials/colour/colour_picker.h"
#include "toolkit/controls/slider.h"
#include "toolkit/interface/description.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/value.h"
#include "toolkit/window/cursors.h"
#include "workbench/palette/controls.h"
#include "workbench/palette/palettes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A slider value closer than this to the row's default becomes exactly the default.
constexpr double default_snap = 0.01;
constexpr int largest_decade = 6;

struct ColourRow {
    Widget swatch, label;
    RgbColour colour;
    std::optional<ColourRowRange> range;
    double value = 0;
};

struct Block {
    WindowId window = WindowId::none;
    int slider_item = -1, caption_item = -1, field_item = -1;
    Widget slider, caption, field;
    std::vector<ColourRow> rows;
    int current = -1;
    bool enabled = true;
    bool typing = false; ///< the field is left alone while its own text is being applied
    std::function<void(int, RgbColour)> on_colour;
    std::function<void(int, double)> on_value;
    std::function<void(int)> on_row;
};

Block block;

/// Any callback may close the block, so a row is looked up again after each.
ColourRow* row_at(int row) {
    return row >= 0 && row < std::ssize(block.rows) ? &block.rows[row] : nullptr;
}

// Null when no row is selected or the selected one has no range, so callers may use the range
// unchecked.
ColourRow* current_with_value() {
    ColourRow* row = row_at(block.current);
    return row && row->range ? row : nullptr;
}

/// Takes the callback by value, because closing the block clears it.
template <class Function, class... Arguments>
void report(Function callback, Arguments... arguments) {
    // Nothing is reported while a palette is being filled.
    if (callback && !palette_filling())
        callback(arguments...);
}

// Adding 1 places the value 0 at position 0 on a logarithmic slider; 99 lies at 2.
// colour_rows_on_slider does the inverse.
double to_slider(const ColourRowRange& range, double value) {
    return range.logarithmic ? std::log10(value + 1) : value;
}

// The next power of ten above the value: 5 gives 10, 50 gives 100 and 10 itself gives 100. Below 1
// the extra 0.9 makes the truncation step down, so 0.05 gives -2 + 1 and thus 0.1. Zero, negative
// values and NaN give 100, and nothing exceeds a million.
double maximum_for(double value) {
    if (!(value > 0))
        return 100;
    const double decades = std::log10(value);
    return util_pow10(std::min<double>(std::trunc(decades < 0 ? decades - 0.9 : decades) + 1, largest_decade));
}

// The ends are set along with the value, because the slider is shared and may still have those of
// another row.
void move_slider(const ColourRowRange& range, double value, Notify notify) {
    itf_slider_set_range_value({.bar = block.slider}, to_slider(range, range.minimum), to_slider(range, range.maximum),
                               to_slider(range, value), notify);
}

void show_value(double value) {
    if (!block.typing)
        widget_set_item_text(block.field, 0, text_format("%6.4f", value), Notify::never);
}

void paint_swatch(const ColourRow& row) {
    // Only the second call redraws, so the swatch is painted once, with both images already
    // changed.
    widget_set_replace_colour(row.swatch, to_pixel(row.colour), ImageSlot::normal, Redraw::never);
    widget_set_replace_colour(row.swatch, to_pixel(row.colour), ImageSlot::pressed, Redraw::always);
}

void colour_rows_on_picker(RgbColour colour) {
    const int index = block.current;
    if (!row_at(index))
        return;
    // The callback runs before the row is updated, so during it colour_rows_colour still returns
    // the old colour.
    report(block.on_colour, index, colour);
    if (ColourRow* row = row_at(index)) {
        row->colour = colour;
        paint_swatch(*row);
    }
}

void colour_rows_on_slider(Widget slider) {
    ColourRow* row = current_with_value();
    if (!row)
        return;
    const ColourRowRange& range = *row->range;
    double value = widget_main_value(slider);
    if (range.logarithmic)
        value = util_pow10(value) - 1;
    value = std::max(std::min(value, range.maximum), range.minimum);
    if (std::abs(value - range.default_value) < default_snap)
        value = range.default_value;
    // A move that ends on the stored value, after limiting and snapping, is not reported again.
    if (value == row->value)
        return;
    // Stored and shown before the report, since the callback may close the block and leave the row
    // and range dangling.
    row->value = value;
    show_value(value);
    report(block.on_value, block.current, value);
}

/// A slip of the finger beeps only when it is not put right in time.
void colour_rows_on_field(Widget field, int index) {
    const ColourRow* row = current_with_value();
    const auto typed = util_str_to_real(widget_item_text(field, index));
    const ScopedValue typing(block.typing, true);
    const double position = row && typed ? to_slider(*row->range, *typed) : 0;
    // Notify::changed runs colour_rows_on_slider, which limits, stores and reports the value. The
    // typing flag keeps it from rewriting the field meanwhile.
    if (row && typed && widget_set_values(block.slider, position, position, Redraw::changed, Notify::changed))
        util_beep_cancel();
    else
        util_beep_later();
}

void colour_rows_reset_value(Widget) {
    const ColourRow* row = current_with_value();
    // A default at or below the minimum counts as none, and the double click then does nothing.
    if (row && row->range->default_value > row->range->minimum)
        colour_rows_set_value(block.current, row->range->default_value);
}

// Builds only the controls that do not exist, so it can run at every selection.
void create_shared_controls() {
    if (!block.slider) {
        block.slider = itf_item_slider(block.window, block.slider_item);
        widget_on_action(block.slider, colour_rows_on_slider);
        widget_show_thumb(block.slider, true);
    }
    if (!block.field) {
        block.field = itf_item_control(block.window, block.field_item, WidgetType::list);
        itf_item_add_text(block.window, block.field, block.field_item, "", {.editable = true});
        widget_on_item_text(block.field, colour_rows_on_field);
        widget_on_double_click(block.field, colour_rows_reset_value);
    }
    if (!block.caption)
        block.caption = itf_item_control(block.window, block.caption_item, WidgetType::label, "");
}

void show_current_value() {
    create_shared_controls();
    const ColourRow* row = current_with_value();
    // Without a range the controls stay visible but disabled, with their previous contents.
    if (row) {
        widget_set_item_text(block.caption, 0, row->range->caption, Notify::never);
        move_slider(*row->range, row->value, Notify::never);
        show_value(row->value);
    }
    for (const Widget part : {block.slider, block.field, block.caption}) {
        control_enable(part, row != nullptr && block.enabled);
        widget_show(part, true);
    }
}

void colour_rows_on_select(int index) {
    if (!row_at(index))
        return;
    {
        // Both buttons of the row are pressed as a pair. Their action is this very function, so
        // without the suspension each trigger would enter it again.
        const WidgetSuspension quietly(WidgetSwitch::callbacks);
        widget_trigger(row_at(index)->swatch);
        widget_trigger(row_at(index)->label);
    }
    // Pressing the current row again only restores its pressed look.
    if (index == block.current)
        return;
    if (const ColourRow* previous = row_at(block.current)) {
        widget_release_pressed(previous->label);
        widget_release_pressed(previous->swatch);
    }
    // Set before the picker and slider are filled, because their handlers act on the current row.
    block.current = index;

    const RgbColour colour = row_at(index)->colour;
    widget_set_erase_colour(itf_background(block.window).value_or(WIN_BACKGROUND));
    // The picker opens with the first selection. It opens enabled, so the block's own state is
    // applied at once.
    if (!colour_picker_is_open()) {
        colour_picker_open();
        colour_picker_enable(block.enabled);
    }
    colour_picker_callback(colour_rows_on_picker);
    // Loading the row's stored colour is no change, so it must not come back through
    // colour_rows_on_picker.
    colour_picker_set(colour, Notify::never);
    // The slider, field and caption are built only if at least one row has a range.
    if (std::any_of(block.rows.begin(), block.rows.end(), [](const ColourRow& row) { return row.range.has_value(); }))
        show_current_value();
    report(block.on_row, index);
}

Widget create_button(int row, int item, ItemText text) {
    // A negative item number leaves the widget empty, for a row without a label or swatch.
    const Widget button = item >= 0 ? itf_item_control(block.window, item, WidgetType::button, text) : Widget();
    // The row is captured as an index, which stays valid when the vector grows.
    widget_on_action(button, [row](Widget) { colour_rows_on_select(row); });
    widget_set_transparent_text(button, true);
    widget_set_sticky(button, true);
    return button;
}

} // namespace

// Resets the rows, the selection and the enabled state, but keeps callbacks given earlier; only
// colour_rows_close clears those.
void colour_rows_init(WindowId window, int slider_item, int caption_item, int field_item) {
    block.window = window;
    block.slider_item = slider_item;
    block.caption_item = caption_item;
    block.field_item = field_item;
    block.rows.clear();
    block.current = -1;
    block.enabled = true;
}

void colour_rows_add(int swatch_item, int label_item, ItemText label) {
    const int index = static_cast<int>(block.rows.size());
    // A row beyond the maximum is ignored without a report.
    if (index == COLOUR_ROWS_MAX)
        return;
    ColourRow& row = block.rows.emplace_back();
    row.label = create_button(index, label_item, label);
    row.swatch = create_button(index, swatch_item, std::nullopt);
    paint_swatch(row);
    for (const Widget part : {row.label, row.swatch}) {
        control_enable(part, block.enabled);
        widget_show(part, true);
    }
}

void colour_rows_set_range(int index, const ColourRowRange& range) {
    ColourRow* row = row_at(index);
    if (!row)
        return;
    // Once set, the logarithmic and automatic flags stay: a later range without them changes the
    // limits only. For a first range the old one is the range itself, so nothing is added. The
    // shared controls are not moved here.
    const ColourRowRange old = row->range.value_or(range);
    row->range = range;
    row->range->logarithmic |= old.logarithmic;
    row->range->automatic_maximum |= old.automatic_maximum;
}

void colour_rows_close() {
    for (const ColourRow& row : block.rows) {
        widget_destroy(row.swatch);
        widget_destroy(row.label);
    }
    for (const Widget part : {block.slider, block.field, block.caption})
        widget_destroy(part);
    // The picker goes with the rows, since its callback would otherwise find no current row.
    colour_picker_close();
    block = {};
}

void colour_rows_on_colour(std::function<void(int, RgbColour)> callback) {
    block.on_colour = std::move(callback);
}

void colour_rows_on_value(std::function<void(int, double)> callback) {
    block.on_value = std::move(callback);
}

void colour_rows_on_row(std::function<void(int)> callback) {
    block.on_row = std::move(callback);
}

void colour_rows_set_colour(int index, RgbColour colour) {
    ColourRow* row = row_at(index);
    if (!row)
        return;
    row->colour = colour;
    paint_swatch(*row);
    // For the current row, an open picker passes the colour on to colour_rows_on_picker, which
    // reports it. Other rows are repainted without a report.
    if (index == block.current)
        colour_picker_set(colour, Notify::always);
}

void colour_rows_set_current_colour(RgbColour colour) {
    colour_rows_set_colour(block.current, colour);
}

std::optional<RgbColour> colour_rows_colour(int index) {
    const ColourRow* row = row_at(index);
    return row ? std::optional(row->colour) : std::nullopt;
}

void colour_rows_set_value(int index, double value) {
    ColourRow* row = row_at(index);
    if (!row || !row->range)
        return;
    // An automatic maximum follows the value, so 250 sets it to 1000; a fixed one limits the value
    // instead.
    if (row->range->automatic_maximum)
        row->range->maximum = maximum_for(value);
    else
        value = std::min(value, row->range->maximum);
    // With no slider showing this row, the value is stored without a report.
    if (index != block.current || !block.slider) {
        row->value = value;
        return;
    }
    // Notify::always runs colour_rows_on_slider, which stores and reports the value. Its callback
    // may close the block, so the row is fetched again afterwards.
    move_slider(*row->range, value, Notify::always);
    // Also when the value is the old one: the field may hold a text that was refused.
    if (const ColourRow* shown = current_with_value())
        show_value(shown->value);
}

void colour_rows_enable(bool on) {
    // Remembered for rows, shared controls and a picker that are created later.
    block.enabled = on;
    for (const ColourRow& row : block.rows)
        for (const Widget part : {row.swatch, row.label})
            control_enable(part, on);
    if (block.slider)
        show_current_value();
    colour_picker_enable(on);
}

void colour_rows_select(int index) {
    // An index out of range selects the first row when none is selected, and otherwise keeps the
    // selection.
    if (index < 0 || index >= COLOUR_ROWS_MAX)
        index = block.current < 0 ? 0 : -1;
    if (const ColourRow* row = row_at(index))
        widget_trigger(row->swatch ? row->swatch : row->label);
}

int colour_rows_current() {
    return block.current;
}
