// toolkit/controls/slider.h: a bar with a caption and a label for its value.
//
// The slider is only its three handles, so it is held by value and is as safe to keep as they are. The palette
// formats the value label itself, from the bar's action.
#pragma once

#include "toolkit/controls/item_controls.h"

struct LabelledSlider {
    Widget bar, caption, value;
};

/// Shows the widgets whose items are not negative.
LabelledSlider itf_slider_create(WindowId window, int bar_item, int caption_item, int value_item, ItemText caption,
                                 double minimum, double maximum, double value, WidgetCallback action);
void itf_slider_free(LabelledSlider& slider);

void itf_slider_enable(const LabelledSlider& slider, bool on);
/// Writes the value label. False when there is none.
bool itf_slider_set_text(const LabelledSlider& slider, std::string_view text);
void itf_slider_set_value(const LabelledSlider& slider, double value, Notify notify);
void itf_slider_set_range(const LabelledSlider& slider, double minimum, double maximum, Notify notify);
void itf_slider_set_range_value(const LabelledSlider& slider, double minimum, double maximum, double value,
                                Notify notify);
