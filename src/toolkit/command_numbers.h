// toolkit/command_numbers.h: the numbered commands that menus, shortcuts and the close box send.
//
// The numbers are those of the menu files, so they never change.
#pragma once

#include <optional>

enum class Command : int {
    none = -1,

    open = 1,
    spare_file = 2, ///< Reserved: always greyed.
    new_scene = 3,
    save = 4,
    save_as = 5,
    new_shader = 6,
    import_shaders = 7,
    import_shaders_with_language = 8,
    about = 10, ///< The About entry of the menu bar, which no menu file numbers.
    print_setup = 11,
    print = 12,
    preferences = 14,

    cancel_edit = 20,
    cut = 21,
    copy = 22,
    paste = 23,
    copy_view = 25,

    tool_material = 30,
    tool_background = 31,
    tool_lights = 32,
    tool_assign = 33,
    tool_atmosphere = 34,
    tool_spare = 35, ///< Reserved: a tool without a palette.
    tool_viewpoints = 36,

    zoom_tool = 40,
    zoom_reframe = 41,
    zoom_full_view = 42,
    recompute_preview = 44,

    material_editor = 50,
    shader_browser = 51,

    toggle_raytracing = 60,
    toggle_transparency = 61,
    toggle_shadows = 62,

    materials_list = 70,
    status_bar = 71,
    spare_window = 72, ///< Reserved: enabled with the other windows, but does nothing.
    lights_plan = 73,
    viewpoint_plan = 74,

    render_dialog = 80,
    render_to_file = 81,
    render_option_file = 82,
    render_folder = 83,
    render_resume = 84,
    render_settings_file = 85,

    import_gs1 = 90,
    import_dxf = 91,
    import_syn = 92,

    change_preview_icon = 100,
    change_shader_map = 101,
    spare_shader_1 = 102, ///< Reserved: does nothing.
    compile_custom_picker = 103,
    spare_shader_2 = 104, ///< Reserved: does nothing.

    picture_index_show = 110,
    picture_index_build = 111,
    toggle_expert = 112,
    switch_viewpoint_mode = 113,

    slide_show = 120,
    image_viewer = 121,
    play_movie = 122,

    convert_to_tga = 130,
    convert_to_pict = 131,
    convert_to_aro = 132,
    convert_to_prw = 133,

    first_material = 800, ///< Up to `last_material`: select that material.
    last_material = 998,
    quit = 999,
};

/// Commands are numbered from 0 to one below this.
inline constexpr int command_count = 1000;

/// The command that selects a material; `Command::none` for those past the last that has one.
constexpr Command command_of_material(int index) {
    constexpr int first = static_cast<int>(Command::first_material);
    constexpr int last = static_cast<int>(Command::last_material);
    return index >= 0 && index <= last - first ? static_cast<Command>(first + index) : Command::none;
}

/// The material that a command selects, if it selects one.
constexpr std::optional<int> material_of_command(Command command) {
    if (command < Command::first_material || command > Command::last_material)
        return std::nullopt;
    return static_cast<int>(command) - static_cast<int>(Command::first_material);
}
