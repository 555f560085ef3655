/*
 * Makes three editable number fields and a caption, and hands each accepted number on in
 * centimetres with the axis it belongs to. Showing and typing both go through axis_of_field, so a
 * field stands for the same coordinate in both directions.
 */
#include "workbench/palette/coordinate_fields.h"

#include "foundation/text/units.h"
#include "scene/geometry/box.h"
#include "toolkit/controls/item_controls.h"
#include "toolkit/window/cursors.h"
#include "workbench/palette/controls.h"

#include <cmath>

namespace {

constexpr int field_count = 3;
constexpr int axis_of_field[field_count] = {0, 2, 1};
// The longest coordinate within coordinate_max, "-1000000000".
constexpr int longest_text = 11;

} // namespace

CoordinateFields coordinate_fields_create(WindowId window, int list_item,
                                          std::function<void(int axis, double centimetres)> on_typed) {
    const Widget list = itf_item_control(window, list_item, WidgetType::list);
    // With list_item 20 the fields are items 21, 22 and 23. A text stays shorter than max_length,
    // so 12 is passed to let the 11 characters of longest_text in.
    for (int field = 0; field < field_count; ++field)
        itf_item_add_text(window, list, list_item + 1 + field, "",
                          {.max_length = longest_text + 1, .numeric = true, .editable = true});
    widget_on_item_text(list, [on_typed = std::move(on_typed)](Widget edited, int field) {
        // The range test is a negated <= because a NaN fails that too. The test of field keeps the
        // index inside axis_of_field.
        const std::optional<double> centimetres = scene_length_parse(widget_item_text(edited, field));
        // The scene's files hold no point farther out, and would not open again.
        if (!centimetres || !(std::abs(*centimetres) <= coordinate_max) || field >= field_count)
            return util_beep_later();
        // An earlier, half-typed text may have left a beep waiting.
        util_beep_cancel();
        on_typed(axis_of_field[field], *centimetres);
    });
    widget_show(list, true);
    return {list, control_build(window, {list_item + 1 + field_count, Control::label})};
}

void coordinate_fields_show(const CoordinateFields& fields, Vec3 point) {
    for (int field = 0; field < field_count; ++field)
        widget_set_item_text(fields.list, field, scene_length_format(point[axis_of_field[field]]), Notify::never);
}

void coordinate_fields_enable(const CoordinateFields& fields, bool on) {
    control_enable(fields.list, on);
    control_enable(fields.caption, on);
}
