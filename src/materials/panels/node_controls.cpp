/*
 * Builds the control for each kind of node from the interface's templates and connects it to the
 * node. Using a control writes the new value into the node first and then starts a wave, which
 * reads it from there. Controls and captions are kept in a map keyed by the node's address,
 * through which display and propagation find them. Swatches differ in that pressing one selects it
 * and sends nothing; the wave follows when a colour is picked.
 */
#include "materials/panels/node_controls.h"

#include "foundation/folders.h"
#include "foundation/math/numeric.h"
#include "foundation/messages.h"
#include "foundation/text/format.h"
#include "imagefiles/thumbnails.h"
#include "materials/panels/curve_editor.h"
#include "materials/panels/display.h"
#include "materials/panels/propagation.h"
#include "scene/material/textures.h"
#include "toolkit/controls/dial.h"
#include "toolkit/controls/item_controls.h"
#include "toolkit/interface/windows.h"
#include "toolkit/widgets/draw.h"
#include "toolkit/widgets/value.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace {

constexpr int bar_steps = 8;
constexpr double snap_fraction = 1.0 / 90; ///< of a slider's range
constexpr int caption_gap = 5;
constexpr std::size_t extension_length = 4;

Rect box_of(const ShaderNode& node) {
    return {node.rect.x, node.rect.y, node.rect.w, node.rect.h};
}

Widget create_in(WindowId window, WidgetType type, const Rect& box) {
    return widget_create(type, itf_window(window), box.x, box.y, box.width, box.height);
}

/// With the template's own size.
Widget from_template(WindowId window, ShaderTemplate item, WidgetType type, Point at) {
    return itf_item_control_at(window, shader_templates, {at.x, at.y}, item, type);
}

void set_face(Widget widget, const Picture& picture, ImageSlot slot) {
    widget_set_image(widget, picture.pixels, picture.width, picture.height, slot);
}

Widget create_text(WindowId window, std::string_view text, const Rect& box) {
    const auto style = itf_item_text_style(shader_templates, template_text);
    if (!style)
        return {};
    const Widget label = create_in(window, WidgetType::label, box);
    itf_item_apply_images(shader_templates, template_text, label);
    itf_item_apply_cadre(shader_templates, template_text, label);
    widget_add_text(label, text, rect_at({}, box.size()), *style);
    return label;
}

Widget create_swatch(WindowId window, ShaderDoc& doc, ShaderNode& node) {
    const Widget swatch = from_template(window, template_swatch, WidgetType::button, box_of(node).origin());
    widget_set_sticky(swatch, true);
    widget_on_action(swatch, [&doc, &node](Widget) { shader_swatch_select(doc, node); });
    return swatch;
}

/// A slider catches at the value that changes nothing: 0 for an offset, 1 for a factor.
void choose_snap(ShaderNode& node) {
    const bool is_offset = node.min < 0 && node.max > 0;
    const bool is_factor = node.min > 0 && node.min < 1 && node.max > 1 && node.max < 2;
    node.step = (node.max - node.min) * snap_fraction;
    node.snap = is_offset || is_factor;
    node.snap_value = is_factor ? 1 : 0;
}

Widget create_slider(WindowId window, ShaderDoc& doc, ShaderNode& node) {
    // The shape of the node's rectangle decides the direction, and a square gives a vertical bar.
    const bool horizontal = node.rect.w > node.rect.h;
    const ShaderTemplate item = horizontal ? template_horizontal_bar : template_vertical_bar;
    // The bar keeps the template's width, so it is centred across the node's rectangle: a bar 10
    // wide in a rectangle 30 wide starts 10 to the right.
    const int width = itf_item_size(shader_templates, item).value_or(Size{}).width;
    const Widget bar = from_template(window, item, horizontal ? WidgetType::hbar : WidgetType::vbar,
                                     {node.rect.x + (node.rect.w - width) / 2, node.rect.y});
    widget_set_margin(bar, itf_widget_inset(itf_item_widget(shader_templates, item)).value_or(0));
    widget_set_steps(bar, bar_steps);
    widget_set_snap(bar, true);
    widget_set_ranges(bar, node.min, node.max, node.min, node.max, Notify::never);
    // The action reads the snap fields from the node, so they must be filled in before the bar is
    // used.
    choose_snap(node);
    widget_on_action(bar, [&doc, &node](Widget self) {
        const double value = widget_main_value(self);
        node.value = node.snap && std::abs(value - node.snap_value) < node.step ? node.snap_value : value;
        shader_propagate(doc, node);
    });
    return bar;
}

Widget create_dial(WindowId window, ShaderDoc& doc, ShaderNode& node) {
    const Widget pad = from_template(window, template_dial, WidgetType::round_pad, box_of(node).origin());
    compass_dial_needle_colours(shader_templates, template_dial);
    compass_dial_text_style(shader_templates, template_dial_number);
    compass_dial_enable(true);
    widget_show_thumb(pad, false);
    widget_set_ranges(pad, -1, 1, -1, 1, Notify::never);
    widget_on_postdraw(pad, [&node](Widget self) {
        // The remainder of a negative angle is negative, hence the second turn: -30 becomes 330.
        // The text is given the angle as stored, and only the needle uses the wrapped one.
        const int angle = (node.angle % 360 + 360) % 360;
        compass_dial_draw_value(self, node.angle);
        compass_dial_draw_needle(self, angle + 90, angle);
    });
    // The angle is a whole number for drawing and stepping, while the value keeps the fraction.
    // The value is in radians when the output format is 1, otherwise in degrees.
    const auto turned = [&doc, &node](Widget self, double degrees) {
        node.angle = to_int(degrees);
        node.value = node.out_format == 1 ? degrees * radians_per_degree : degrees;
        widget_draw(self);
        shader_propagate(doc, node);
    };
    widget_on_action(pad, [turned](Widget self) {
        // The pad's angle is a quarter turn ahead of the node's, as with the needle: 30 on the pad
        // gives -60, which wraps to 300.
        const double from_top = compass_dial_angle(self) - 90;
        turned(self, from_top < 0 ? from_top + 360 : from_top);
    });
    widget_on_step(pad, [turned, &node](Widget self, int steps) {
        turned(self, compass_dial_stepped((node.angle % 360 + 360) % 360, steps));
    });
    return pad;
}

Widget create_picture(WindowId window, const ShaderNode& node) {
    // A picture that is unnamed, not found or not loaded gives a null control, as does an empty
    // rectangle, so no thumbnail is asked for without a size.
    const TexRef texture = node.picture.empty() ? nullptr : tex_find(node.picture);
    if (!texture || !texture->loaded() || box_of(node).empty())
        return {};
    const Widget pad = create_in(window, WidgetType::cross_pad, box_of(node));
    widget_show_thumb(pad, false);
    set_face(pad, tex_thumbnail(*texture, node.rect.w, node.rect.h).picture, ImageSlot::normal);
    if (const ThumbEntry* sharp = tex_thumbnail_sharp(*texture, node.rect.w, node.rect.h, win_display_scale()))
        widget_set_sharp_image(pad, sharp->picture.pixels, win_display_scale(), ImageSlot::normal);
    return pad;
}

WidgetCallback toggle_action(ShaderDoc& doc, ShaderNode& node) {
    return [&doc, &node](Widget self) {
        // The new state is stored before the wave starts, and an action that leaves it unchanged
        // sends nothing.
        const double value = widget_is_pressed(self);
        if (std::exchange(node.value, value) != value)
            shader_propagate(doc, node);
    };
}

Widget create_button(WindowId window, ShaderDoc& doc, ShaderNode& node) {
    // Buttons of other name kinds get no control and keep their value.
    if (node.name_kind != ShaderParamName::rotation)
        return {};
    const Widget button = from_template(window, template_button, WidgetType::picture, box_of(node).origin());
    // The value is cleared here and again on release, without a wave. The next press is then a
    // change from 0 to 1 and sends once more.
    node.value = 0;
    widget_set_sticky(button, true);
    widget_on_action(button, toggle_action(doc, node));
    widget_on_release(button, [&node](Widget) { node.value = 0; });
    return button;
}

/// One of the numbered pictures that come with a shader. The control keeps a copy, so nothing is shared with the
/// interface, which may be read again at any time.
std::optional<Picture> shader_picture(const ShaderDoc& doc, int number) {
    // The last four characters give way to the number: "glass.abc" with 2 becomes "glass2.tga". A
    // name shorter than that leaves just the number and the extension.
    const std::string& shader = doc.file_name;
    const std::string name =
        text_format("%s%d.tga", shader.substr(0, shader.size() - std::min(shader.size(), extension_length)), number);
    if (const Picture* known = simage_pixels(simage_find(name)))
        return *known;
    // The name has no folder, so loading depends on folder_shaders having succeeded first. The
    // guard covers both steps.
    const CurrentFolderGuard guard;
    return folder_shaders() ? picture_load(name) : std::nullopt;
}

Widget create_toggle(WindowId window, ShaderDoc& doc, ShaderNode& node) {
    // The two pictures are used together or not at all: if either is missing, both faces come from
    // the check box template.
    const auto on = node.image_on >= 0 ? shader_picture(doc, node.image_on) : std::nullopt;
    const auto off = on ? shader_picture(doc, node.image_off) : std::nullopt;
    const auto face = off ? Size{std::max(on->width, off->width), std::max(on->height, off->height)}
                          : itf_item_size(shader_templates, template_check_box);
    if (!face)
        return {};
    // The box holds the larger of the node's rectangle and the face in each direction. Pictures of
    // 16 by 20 and 24 by 12 give a face of 24 by 20; with a rectangle of 20 by 30 the box is 24 by
    // 30.
    const Rect box{node.rect.x, node.rect.y, std::max(node.rect.w, face->width), std::max(node.rect.h, face->height)};
    if (node.name_kind == ShaderParamName::detourage) {
        const std::string caption = msg_text(Msg::cut_out);
        const int width = gfx_text_width(caption, itf_item_font(shader_templates, template_text));
        // The caption starts beside the face, not beside the box, so a wide rectangle does not
        // push it away.
        node_label(node) =
            create_text(window, caption, {box.x + face->width + caption_gap, box.y, width, face->height});
    }

    const Widget toggle = create_in(window, WidgetType::button, box);
    if (off) {
        set_face(toggle, *off, ImageSlot::normal);
        set_face(toggle, *on, ImageSlot::pressed);
    } else {
        itf_item_apply_images(shader_templates, template_check_box, toggle);
    }
    widget_on_action(toggle, toggle_action(doc, node));
    return toggle;
}

Widget create_control(WindowId window, ShaderDoc& doc, ShaderNode& node) {
    using enum ShaderNodeKind;
    switch (node.kind) {
    case picker: return create_swatch(window, doc, node);
    case scrollbar: return create_slider(window, doc, node);
    case diode: return from_template(window, template_diode, WidgetType::picture, box_of(node).origin());
    case button: return create_button(window, doc, node);
    case picture: return create_picture(window, node);
    case compass: return create_dial(window, doc, node);
    case table: return shader_curve_create(window, doc, node);
    case checkbox:
    case radio: return create_toggle(window, doc, node);
    case comment: return create_text(window, node.name, box_of(node));
    default: return {};
    }
}

struct NodeWidgets {
    Widget control, label;
};

// Looking up an unknown node adds an entry with null widgets, so even a read may grow the map.
// References to entries survive that growth, but not the clearing when the panel is forgotten.
std::unordered_map<const ShaderNode*, NodeWidgets>& node_widgets() {
    static std::unordered_map<const ShaderNode*, NodeWidgets> widgets;
    return widgets;
}

} // namespace

Widget& node_control(const ShaderNode& node) {
    return node_widgets()[&node].control;
}

Widget& node_label(const ShaderNode& node) {
    return node_widgets()[&node].label;
}

void node_widgets_forget() {
    node_widgets().clear();
}

void shader_control_create(WindowId window, ShaderDoc& doc, ShaderNode& node) {
    // The control must be in the map before its contents are shown, because display looks it up
    // there. It is made visible after that, already holding the node's value. A diode is disabled,
    // as it has no action of its own.
    node_control(node) = create_control(window, doc, node);
    widget_enable(node_control(node), node.kind != ShaderNodeKind::diode);
    shader_control_show(doc, node);
    widget_show(node_control(node), true);
    widget_enable(node_label(node), true);
    widget_show(node_label(node), true);
}

void shader_swatch_select(ShaderDoc& doc, ShaderNode& picker) {
    if (doc.shader_selected_picker == &picker)
        return;
    // The old swatch is let up while the document still points to it; afterwards there would be no
    // way to tell which one was down.
    if (doc.shader_selected_picker)
        shader_button_show(node_control(*doc.shader_selected_picker), false);
    doc.shader_selected_picker = doc.shader_last_changed = &picker;
    shader_button_show(node_control(picker), true);
    // Must follow the change of selection, since display hands a colour to the colour picker for
    // the selected swatch alone.
    shader_control_show(doc, picker);
}

void shader_colour_picked(ShaderDoc& doc, RgbColour colour) {
    if (ShaderNode* picker = doc.shader_selected_picker) {
        picker->rgb = colour;
        // Refreshes the swatch directly: shader_control_show would also set the colour picker,
        // which is where this colour has just come from.
        shader_swatch_refresh(*picker);
        shader_propagate(doc, *picker);
    }
}
