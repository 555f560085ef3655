// materials/panels/display.h: makes the control of a shader node show what the node holds.
//
// None of this calls back, and a node without a control is left alone, so waves run the same with and without a panel.
#pragma once

#include "scene/shader/graph.h"
#include "toolkit/widgets/widget.h"
#include "toolkit/window_ids.h"

/// Its items give the pictures and styles of the controls, whatever window a panel uses.
constexpr WindowId shader_templates = WindowId::default_shader_panel;

enum ShaderTemplate {
    template_vertical_bar = 1,
    template_horizontal_bar,
    template_swatch,
    template_text,
    template_diode,
    template_button,
    template_dial,
    template_curve,
    template_check_box,
    template_dial_number,
};

/// For the selected swatch this includes the colour picker.
void shader_control_show(const ShaderDoc& doc, const ShaderNode& node);
void shader_swatch_refresh(const ShaderNode& picker);

/// Puts a button down or lets it up, without taking the mouse from a control that is being dragged.
void shader_button_show(Widget button, bool pressed);
