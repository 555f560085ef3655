// workbench/palette/controls.h: a window's controls, built from a table.
//
//     controls_build(window, {
//         {item_caption, Control::label},
//         {item_width, Control::number_field, {.keep = &state.width, .max_length = 6, .on_text = width_typed}},
//         {item_ok, Control::button, {.action = accept}},
//     });
//
// The interface file says where each stands and how it looks; the table only says what it is and what it calls.
#pragma once

#include "toolkit/widgets/text/items.h"
#include "toolkit/widgets/widget.h"
#include "toolkit/window_ids.h"

#include <functional>
#include <initializer_list>
#include <string>

enum class Control {
    label,        ///< A text without a background.
    figure,       ///< A text that the program rewrites through `control_set_text`.
    lamp,         ///< Shows a state through `control_light`, and ignores the mouse.
    button,       ///< Acts when it is released with the pointer on it.
    held_button,  ///< Acts at the press and for as long as it is held: scroll arrows.
    list_button,  ///< Pops a list up at the press, and shows the choice through `control_set_text`.
    latch,        ///< Acts at the press and stays down.
    slider,       ///< Acts when its value changes.
    text_field,   ///< One editable text.
    number_field, ///< The same, for a number.
    list,         ///< Empty; acts when a row is picked.
};

struct ControlOptions {
    Widget* keep = nullptr;                     ///< Receives the widget.
    double minimum = 0, maximum = 1, value = 0; ///< Of a slider.
    int max_length = ITEM_MAX_LENGTH;           ///< A field's text stays shorter than this.
    std::function<void()> action;
    std::function<void(double value)> on_value;           ///< A slider was moved.
    std::function<void(const std::string& text)> on_text; ///< A field was edited.
    std::function<void()> on_press;                       ///< Before the action; where an edit takes its snapshot.
    std::function<void()> on_double_click;
};

struct ControlEntry {
    int item = 0;
    Control kind = Control::label;
    ControlOptions options = {};
};

/// Shown and enabled; null when the window has no such item.
Widget control_build(WindowId window, const ControlEntry& entry);
void controls_build(WindowId window, std::initializer_list<ControlEntry> table);

/// None of these calls back.
void control_set_text(Widget control, std::string_view text);
void control_set_value(Widget slider, double value);
void control_light(Widget lamp, bool on);
/// Enables or greys a control with its texts.
void control_enable(Widget control, bool on);
