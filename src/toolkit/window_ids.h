// toolkit/window_ids.h: the windows that the interface file describes.
//
// The numbers are those of the file's "window" statements and of the positions saved in the preferences, so they
// never change. The numbers of a window's items are named in the source file that builds the window.
#pragma once

enum class WindowId : int {
    none = -1,
    material_simple = 1,
    material_advanced = 2,
    lights = 3,
    lights_plan = 4,
    shader_categories = 5,
    shader_browser = 6,
    materials_list = 7,
    status_bar = 8,
    material_assign = 9,
    material_editor = 10,
    map_placement = 11,
    render_dialog = 12,
    render_status = 13, ///< Never opened: its item gives the style of the render's status strip.
    background = 14,
    message_dialog = 15,
    atmosphere = 16,
    progress = 17,
    about = 18,
    preferences = 19,
    shader_import = 20,
    question_dialog = 21,
    viewpoints_alternative = 22,
    viewpoints_plan = 23,
    dxf_options = 24,
    viewpoints = 27,
    error = 50,
    first_shader_panel = 101, ///< One window for each surface type of the older shaders.
    last_shader_panel = 120,
    default_shader_panel = 199, ///< Also holds the templates of every panel's controls.
};

/// The window of a shader panel: 1..20 for the surface types, 99 for the default panel.
constexpr WindowId shader_panel_window(int panel_id) {
    return static_cast<WindowId>(static_cast<int>(WindowId::first_shader_panel) - 1 + panel_id);
}
