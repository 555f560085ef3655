#include "workbench/menus/command_sets.h"

#include "render/flags.h"
#include "render/preview/prepass.h"
#include "scene/files/scene_load.h"
#include "scene/geometry/databases.h"
#include "scene/material/current.h"
#include "scene/material/material.h"
#include "scene/stage/render_settings.h"
#include "toolkit/menu/menus.h"
#include "workbench/palette/palettes.h"

#include <initializer_list>

using enum Command;

namespace {

struct {
    void (*asked_for)() = commands_enable_normal;
    int restrictions = 0;
    CommandConditions conditions;
} state;

void enable(std::initializer_list<Command> commands, bool on = true) {
    for (const Command command : commands)
        command_enable(command, on);
}

void enable_editing() {
    enable({cancel_edit, cut, copy, paste, copy_view, print_setup, print});
}

/// These change nothing that a render reads, or are passed on to it.
void enable_while_rendering() {
    enable({toggle_raytracing, toggle_transparency, toggle_shadows});
    commands_check_render_toggles();
    enable({print_setup, print, quit, materials_list, status_bar, spare_window});
    enable({lights_plan}, palette_state() == PaletteId::lights);
    enable({viewpoint_plan}, palette_state() == PaletteId::viewpoints);
}

void enable_only_while_rendering() {
    commands_enable_all(false);
    enable_while_rendering();
}

} // namespace

void commands_enable_rendering() {
    state.asked_for = commands_enable_rendering;
    enable_only_while_rendering();
}

void commands_enable_edit() {
    state.asked_for = commands_enable_edit;
    if (state.restrictions > 0)
        return;
    commands_enable_all(false);
    enable_editing();
}

void commands_enable_normal() {
    state.asked_for = commands_enable_normal;
    // A palette may close, or have the preview computed anew, while a render waits with its picture.
    if (render_flags().job_running || state.restrictions > 0)
        return enable_only_while_rendering();

    const bool has_materials = material_count() > 0;
    enable_editing();
    enable_while_rendering();

    enable({Command::open, import_gs1, import_dxf, import_syn}, scene_accepts_more());
    enable({spare_file}, false);
    enable({new_scene, save, save_as}, db_count() > 0);
    enable({tool_material, tool_assign, tool_viewpoints}, has_materials);
    enable({tool_background, tool_lights, tool_atmosphere, tool_spare, preferences, zoom_tool, recompute_preview});
    enable({zoom_reframe, zoom_full_view}, state.conditions.view_zoomed);
    enable({material_editor, import_shaders, import_shaders_with_language});
    enable({shader_browser}, !state.conditions.browser_suspended);
    enable({new_shader}, has_materials && state.conditions.browser_open);
    enable({change_preview_icon, change_shader_map, spare_shader_1, compile_custom_picker, spare_shader_2});
    enable({render_dialog, render_to_file, render_option_file, render_folder, render_resume, render_settings_file});
    enable({image_viewer, play_movie, slide_show, convert_to_tga, convert_to_pict, convert_to_aro, convert_to_prw});
    enable({picture_index_build, picture_index_show, toggle_expert, switch_viewpoint_mode});
    for (int material = 0; command_of_material(material) != none; ++material)
        command_enable(command_of_material(material), material < material_count());
}

CommandConditions& command_conditions() {
    return state.conditions;
}

void prepass_run_with_commands(int display_scale) {
    if (prepass_under_way())
        return prepass_run(display_scale);
    commands_enable_rendering();
    prepass_run(display_scale);
    commands_enable_normal();
}

void commands_enable_print(bool on) {
    command_enable(print, on);
}

void commands_enable_new_shader() {
    command_enable(new_shader, material_count() > 0);
}

void commands_check_render_toggles() {
    const ShadingSwitches& switches = shading_switches();
    command_check(toggle_raytracing, switches.switch_raytracing);
    command_check(toggle_transparency, switches.switch_transparency);
    command_check(toggle_shadows, switches.switch_shadows);
}

void material_menu_check() {
    for (int material = 0; material < material_count() && command_of_material(material) != none; ++material)
        command_check(command_of_material(material), material == material_current());
}

CommandsRestricted::CommandsRestricted() {
    ++state.restrictions;
    enable_only_while_rendering();
}

CommandsRestricted::~CommandsRestricted() {
    if (--state.restrictions == 0)
        state.asked_for();
}
