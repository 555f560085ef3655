#include "workbench/palette/controls.h"

#include "toolkit/controls/item_controls.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/value.h"

namespace {

Widget make_slider(WindowId window, int item, const ControlOptions& options) {
    const Widget bar = itf_item_slider(window, item);
    widget_set_ranges(bar, options.minimum, options.maximum, options.minimum, options.maximum, Notify::never);
    control_set_value(bar, options.value);
    return bar;
}

Widget make_field(WindowId window, int item, const ItemOptions& options) {
    const Widget field = itf_item_control(window, item, WidgetType::list);
    itf_item_add_text(window, field, item, "", options);
    return field;
}

Widget make(WindowId window, const ControlEntry& entry) {
    switch (entry.kind) {
    case Control::label: {
        const Widget label = itf_item_control(window, entry.item, WidgetType::label);
        widget_set_transparent_text(label, true);
        return label;
    }
    case Control::figure: return itf_item_control(window, entry.item, WidgetType::label, " ");
    case Control::lamp: {
        const Widget lamp = itf_item_control(window, entry.item, WidgetType::picture, "");
        widget_set_disabled_tint(lamp, std::nullopt, ImageSlot::normal);
        widget_set_disabled_tint(lamp, std::nullopt, ImageSlot::pressed);
        widget_enable(lamp, false);
        return lamp;
    }
    case Control::button:
    case Control::held_button: return itf_item_control(window, entry.item, WidgetType::picture);
    case Control::list_button: return itf_item_control(window, entry.item, WidgetType::picture, "");
    case Control::latch: return itf_item_control(window, entry.item, WidgetType::button);
    case Control::slider: return make_slider(window, entry.item, entry.options);
    case Control::text_field:
    case Control::number_field:
        return make_field(
            window, entry.item,
            {.max_length = entry.options.max_length, .numeric = entry.kind == Control::number_field, .editable = true});
    case Control::list: return itf_item_control(window, entry.item, WidgetType::list);
    }
    return {};
}

WidgetCallback calling(const std::function<void()>& function) {
    return function ? WidgetCallback([function](Widget) { function(); }) : nullptr;
}

} // namespace

Widget control_build(WindowId window, const ControlEntry& entry) {
    const Widget widget = make(window, entry);
    const ControlOptions& options = entry.options;

    if (options.on_value)
        widget_on_action(widget, [moved = options.on_value](Widget bar) { moved(widget_main_value(bar)); });
    else if (entry.kind == Control::button)
        widget_on_click(widget, calling(options.action));
    else
        widget_on_action(widget, calling(options.action));
    if (options.on_text)
        widget_on_item_text(
            widget, [edited = options.on_text](Widget field, int item) { edited(widget_item_text(field, item)); });
    widget_on_press(widget, calling(options.on_press));
    widget_on_double_click(widget, calling(options.on_double_click));

    widget_show(widget, true);
    if (options.keep)
        *options.keep = widget;
    return widget;
}

void controls_build(WindowId window, std::initializer_list<ControlEntry> table) {
    for (const ControlEntry& entry : table)
        control_build(window, entry);
}

void control_set_text(Widget control, std::string_view text) {
    widget_set_item_text(control, 0, text, Notify::never);
}

void control_set_value(Widget slider, double value) {
    widget_set_values(slider, value, value, Redraw::changed, Notify::never);
}

void control_light(Widget lamp, bool on) {
    if (on)
        widget_show_pressed(lamp);
    else
        widget_release_pressed(lamp);
}

void control_enable(Widget control, bool on) {
    widget_enable(control, on);
    for (int item = 0; item < widget_item_count(control); ++item)
        widget_enable_item(control, item, on);
}
