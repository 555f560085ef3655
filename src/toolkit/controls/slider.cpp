/*
 * Builds a slider from up to three item widgets and passes later changes on to them. No state is
 * kept here: everything hangs on the handles in the caller's struct, where a part with a negative
 * item stays an empty handle. Ranges and values go to the bar alone, and the value label changes
 * only through itf_slider_set_text.
 */
#include "toolkit/controls/slider.h"

#include "toolkit/widgets/value.h"

LabelledSlider itf_slider_create(WindowId window, int bar_item, int caption_item, int value_item, ItemText caption,
                                 double minimum, double maximum, double value, WidgetCallback action) {
    LabelledSlider slider;
    if (bar_item >= 0)
        slider.bar = itf_item_slider(window, bar_item);
    if (caption_item >= 0)
        slider.caption = itf_item_control(window, caption_item, WidgetType::list, caption);
    if (value_item >= 0)
        slider.value = itf_item_control(window, value_item, WidgetType::list, "");

    // Done silently and before the action is attached, so that creating a slider does not run it.
    itf_slider_set_range_value(slider, minimum, maximum, value, Notify::never);
    widget_show_thumb(slider.bar, true);
    widget_on_action(slider.bar, std::move(action));
    for (const Widget part : {slider.bar, slider.caption, slider.value})
        widget_show(part, true);
    return slider;
}

void itf_slider_free(LabelledSlider& slider) {
    for (const Widget part : {slider.bar, slider.caption, slider.value})
        widget_destroy(part);
    // Leaves the caller with empty handles instead of ones that name destroyed widgets.
    slider = {};
}

void itf_slider_enable(const LabelledSlider& slider, bool on) {
    for (const Widget part : {slider.bar, slider.caption, slider.value}) {
        widget_enable_item(part, 0, on);
        widget_enable(part, on);
    }
}

bool itf_slider_set_text(const LabelledSlider& slider, std::string_view text) {
    widget_set_item_text(slider.value, 0, text, Notify::never);
    return static_cast<bool>(slider.value);
}

// The bar holds a value for each axis. Both get the same number, so the shown axis need not be
// known.
void itf_slider_set_value(const LabelledSlider& slider, double value, Notify notify) {
    widget_set_values(slider.bar, value, value, Redraw::changed, notify);
}

void itf_slider_set_range(const LabelledSlider& slider, double minimum, double maximum, Notify notify) {
    widget_set_ranges(slider.bar, minimum, maximum, minimum, maximum, notify);
}

void itf_slider_set_range_value(const LabelledSlider& slider, double minimum, double maximum, double value,
                                Notify notify) {
    // The axis that the bar does not show goes first and silently, so that the action runs once, with the new value.
    const Widget bar = slider.bar;
    // For an hbar with range 0 to 10 and value 4, y takes these under Notify::never, then x takes
    // them with the caller's notify.
    if (widget_type(bar) == WidgetType::hbar) {
        widget_set_y_range_value(bar, minimum, maximum, value, Notify::never);
        widget_set_range_value(bar, minimum, maximum, value, notify);
    } else {
        widget_set_range_value(bar, minimum, maximum, value, Notify::never);
        widget_set_y_range_value(bar, minimum, maximum, value, notify);
    }
}
