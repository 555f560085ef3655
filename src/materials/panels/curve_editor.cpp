/*
 * Draws a table node's values as a polyline over its pad and turns drags on the pad into changes
 * to them. A press clears the remembered starting point; the first step after it records the point
 * under the mouse, which the Shift and Ctrl modes then use. Each step writes into the table,
 * redraws the pad and sends a wave from the node. The pad itself stores no curve: the drawing
 * callback reads the node afresh each time.
 */
#include "materials/panels/curve_editor.h"

#include "foundation/math/numeric.h"
#include "materials/panels/display.h"
#include "materials/panels/node_controls.h"
#include "materials/panels/propagation.h"
#include "toolkit/controls/item_controls.h"
#include "toolkit/interface/windows.h"
#include "toolkit/widgets/draw.h"
#include "toolkit/widgets/value.h"
#include "toolkit/window/events.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int brush_reach = 4; ///< points on either side
constexpr double brush_falloff = 0.04;

struct CurvePoint {
    int index = 0;
    double value = 0;
};

/// Empty from a press until its first step.
std::optional<CurvePoint> curve_drag_start;

int last_index(const ShaderNode& table) {
    return static_cast<int>(table.values.size()) - 1;
}

// Needs at least two values, since the width is divided by the last index. The maximum lands on
// row 0. With a width of 64 and five values the spacing is 16, so the last point falls on 64 and
// is clamped to column 63.
Point place_of(const ShaderNode& table, int index) {
    const Rect box = widget_box(node_control(table));
    const double range = std::abs(table.max - table.min);
    const double level = range > 0 ? (table.values[index] - table.min) / range : 0;
    const double x = static_cast<double>(box.width) / last_index(table) * index, y = (box.height - 1) * (1 - level);
    return box.origin() + Point{std::clamp(to_int(x), 0, box.width - 1), std::clamp(to_int(y), 0, box.height - 1)};
}

void draw_curve(const ShaderNode& table) {
    if (table.values.size() < 2 || widget_box(node_control(table)).empty())
        return;
    gfx_set_colour(itf_item_colours(shader_templates, template_curve).value_or(StyleColours{}).text);
    gfx_move_to(place_of(table, 0));
    for (int index = 1; index <= last_index(table); ++index) {
        const Point point = place_of(table, index);
        gfx_line_to(point.x, point.y);
    }
}

CurvePoint point_under_mouse(const ShaderNode& table) {
    return {std::clamp(to_int(widget_x_value(node_control(table)) * last_index(table) + 0.5), 0, last_index(table)),
            table.min + widget_y_value(node_control(table)) * (table.max - table.min)};
}

// The pull is taken before the loop changes the centre, so all points share it. Its share is 1,
// 0.96, 0.84, 0.64 and 0.36 at distances 0 to 4: a pull of 10 moves the farthest neighbour by 3.6.
void brush(ShaderNode& table, int centre, double value) {
    const double pull = value - table.values[centre];
    // The first point moves only when the brush is right on it.
    const int first = std::max(centre - brush_reach, std::min(centre, 1));
    for (int index = first; index <= std::min(centre + brush_reach, last_index(table)); ++index) {
        const int away = index - centre;
        const double moved = table.values[index] + pull * (1 - brush_falloff * away * away);
        table.values[index] = std::min(std::max(moved, table.min), table.max);
    }
}

void edit_step(ShaderDoc& doc, ShaderNode& table) {
    if (table.values.empty())
        return;
    // The start is replaced when its index lies beyond the end of the table, because the brush
    // indexes the values with it unchecked.
    CurvePoint point = point_under_mouse(table);
    if (!curve_drag_start || curve_drag_start->index > last_index(table))
        curve_drag_start = point;
    if (evt_key_ctrl()) {
        brush(table, curve_drag_start->index, point.value);
    } else {
        if (evt_key_shift())
            point.value = curve_drag_start->value;
        table.values[point.index] = point.value;
    }
    // The wave carries this as the node's value, so it must be set before the wave is sent.
    table.value = point.value;
    widget_draw(node_control(table));
    shader_propagate(doc, table);
}

} // namespace

Widget shader_curve_create(WindowId window, ShaderDoc& doc, ShaderNode& table) {
    if (!itf_item(shader_templates, template_curve))
        return {};
    const Picture* face = itf_widget_pixels(itf_item_widget(shader_templates, template_curve), ImageSlot::normal);
    const Size size = face ? face->size() : Size{table.rect.w, table.rect.h};
    const Widget pad =
        widget_create(WidgetType::cross_pad, itf_window(window), table.rect.x, table.rect.y, size.width, size.height);
    itf_item_apply_images(shader_templates, template_curve, pad);
    // The background is what wipes out the curve as it was.
    if (!itf_item_apply_cadre(shader_templates, template_curve, pad))
        widget_set_background(pad,
                              itf_item_colours(shader_templates, template_curve).value_or(StyleColours{}).background);
    widget_show_thumb(pad, false);
    // Both axes run from 0 to 1, and the callbacks scale them to the table's indices and its own
    // minimum and maximum.
    widget_set_ranges(pad, 0, 1, 0, 1, Notify::never);
    widget_on_postdraw(pad, [&table](Widget) { draw_curve(table); });
    widget_on_press(pad, [](Widget) { curve_drag_start.reset(); });
    widget_on_action(pad, [&doc, &table](Widget) { edit_step(doc, table); });
    return pad;
}
