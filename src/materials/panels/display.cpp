/*
 * Copies a node's state to its control, choosing the method by the kind of node. Swatches,
 * sliders, diodes and buttons are given their new look explicitly, while the other kinds are
 * simply redrawn; dials and curves read the node as they draw. Nothing here changes the node.
 */
#include "materials/panels/display.h"

#include "materials/colour/colour_picker.h"
#include "materials/panels/node_controls.h"
#include "toolkit/interface/description.h"
#include "toolkit/widgets/draw.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/value.h"

namespace {

void shader_diode_refresh(const ShaderNode& diode) {
    // A value equal to the threshold counts as lit. The lit face is the template's pressed
    // picture, but it goes into the normal slot, so the diode changes without being pressed.
    const ImageSlot face = diode.value >= diode.threshold ? ImageSlot::pressed : ImageSlot::normal;
    if (const Picture* picture = itf_widget_pixels(itf_item_widget(shader_templates, template_diode), face))
        widget_set_image(node_control(diode), picture->pixels, picture->width, picture->height, ImageSlot::normal);
}

} // namespace

void shader_control_show(const ShaderDoc& doc, const ShaderNode& node) {
    using enum ShaderNodeKind;
    if (!node_control(node))
        return;
    switch (node.kind) {
    case picker:
        shader_swatch_refresh(node);
        // The colour picker follows the selected swatch alone; a wave that recolours another
        // swatch leaves it as it is.
        if (&node == doc.shader_selected_picker)
            colour_picker_set(node.rgb, Notify::never);
        break;
    case scrollbar:
        widget_set_values(node_control(node), node.value, node.value, Redraw::changed, Notify::never);
        break;
    case diode: shader_diode_refresh(node); break;
    case button:
    case checkbox:
    case radio: shader_button_show(node_control(node), node.value != 0); break;
    default: widget_draw(node_control(node));
    }
}

void shader_swatch_refresh(const ShaderNode& picker) {
    // Both faces take the colour, as the swatch may be up or down. The redraw waits for the second
    // call, so one is enough.
    widget_set_replace_colour(node_control(picker), to_pixel(picker.rgb), ImageSlot::normal, Redraw::never);
    widget_set_replace_colour(node_control(picker), to_pixel(picker.rgb), ImageSlot::pressed, Redraw::always);
}

void shader_button_show(Widget button, bool pressed) {
    if (widget_is_pressed(button) == pressed)
        return;
    const Widget hot = widget_hot();
    if (pressed)
        widget_set_pressed(button);
    else
        widget_release(button);
    widget_set_hot(hot);
}
