/*
 * Turns a command number into the work behind it. do_command first puts away tools that wait for a
 * click or borrow the view, then tries the number as the choice of a material, and last looks it
 * up in a constant table of functions without arguments. The small templates make such functions
 * out of a tool, a render job, a CAD type or the three functions of a window, so that the table
 * needs no argument column. The result tells whether the number was known, not whether the command
 * succeeded or the user cancelled it.
 */
#include "shell/app/commands.h"

#include "cadimport/commands.h"
#include "materials/colour/custom_picker_compile.h"
#include "materials/editing/place_controls.h"
#include "materials/layers/material_editor.h"
#include "materials/library/browser.h"
#include "materials/library/import.h"
#include "materials/library/making/new_shader.h"
#include "materials/library/making/preview_square.h"
#include "materials/library/preview_recompute.h"
#include "scene/shader/custom_picker.h"
#include "shell/app/app.h"
#include "shell/app/clipboard.h"
#include "shell/app/document.h"
#include "shell/app/info_box.h"
#include "shell/app/switches.h"
#include "shell/pictures/convert.h"
#include "shell/pictures/shows.h"
#include "shell/pictures/viewers.h"
#include "shell/rendering/batch.h"
#include "shell/rendering/job.h"
#include "shell/staging/lights/lights_palette.h"
#include "shell/staging/viewpoints/viewpoints_palette.h"
#include "shell/staging/zoom/zoom_tool.h"
#include "toolkit/dialogs/index_window.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/window/printing.h"
#include "workbench/palette/materials_list.h"
#include "workbench/palette/palettes.h"
#include "workbench/view/tools.h"

#include <algorithm>

namespace {

// Each tool gives a function of its own, so the tool is fixed when the table is compiled and the
// entry still fits a plain function pointer.
template <ViewTool tool>
void select_tool() {
    tool_select(tool);
}

template <RenderJob job>
void render_and_wait() {
    // Set before the call, so that the flag already holds while render_to_file runs. Nothing here
    // clears it again.
    render_wait() = true;
    render_to_file(job);
}

// The importer starts only after scene_replace_confirm agrees. That is at once for an empty scene,
// after a question when a database is loaded, and not at all when the scene accepts no more, which
// the status bar then tells.
template <CadType type>
void import_model() {
    if (scene_replace_confirm())
        cad_import_command(type);
}

/// The command of a window that it opens and closes in turn.
template <auto is_open, auto open, auto close>
void toggle_window() {
    // The window is asked each time and no flag is kept here, so the toggle stays right when the
    // window was closed by other means.
    if (is_open())
        close();
    else
        open();
}

struct CommandEntry {
    Command command;
    // A plain pointer, with no room for arguments or a result. A function that returns something,
    // as scene_save does, is therefore wrapped in a lambda without captures that drops the result.
    void (*run)();
};

// The order serves the reader only, as long as each command stands here once: the search takes the
// first match. Commands that do_command handles before the search, such as about and the choice of
// a material, would never be reached here. An entry with an empty body, as for the spare shaders,
// still counts as a known command.
constexpr CommandEntry command_table[] = {
    // The document
    {Command::new_scene, scene_new_command},
    {Command::open, scene_open_command},
    {Command::save, [] { scene_save(); }},
    {Command::save_as, [] { scene_save_as(); }},
    {Command::print_setup, print_setup},
    {Command::print, print_window},
    {Command::quit, app_quit},

    // Importing
    {Command::import_gs1, import_model<CadType::gs1>},
    {Command::import_dxf, import_model<CadType::dxf>},
    {Command::import_syn, import_model<CadType::syn>},

    // Editing
    {Command::cancel_edit, palette_cancel},
    {Command::cut, clipboard_cut},
    {Command::copy, clipboard_copy},
    {Command::paste, clipboard_paste},
    {Command::copy_view, clipboard_copy_view},
    {Command::material_editor, [] { medit_open(); }},
    {Command::toggle_expert, advanced_mode_toggle},

    // Tools
    {Command::tool_material, [] { tool_material_follow(); }},
    {Command::tool_background, select_tool<ViewTool::background>},
    {Command::tool_lights, select_tool<ViewTool::lights>},
    {Command::tool_assign, select_tool<ViewTool::assign>},
    {Command::tool_atmosphere, select_tool<ViewTool::atmosphere>},
    {Command::tool_spare, select_tool<ViewTool::spare>},
    {Command::tool_viewpoints, select_tool<ViewTool::viewpoints>},
    {Command::preferences, select_tool<ViewTool::preferences>},

    // The view
    {Command::zoom_tool, zoom_tool_start},
    {Command::zoom_reframe, zoom_reframe_start},
    {Command::zoom_full_view, zoom_full_view_start},
    {Command::recompute_preview, [] { preview_recompute(ToolAfter::kept); }},
    {Command::toggle_raytracing, switch_toggle_raytracing},
    {Command::toggle_transparency, switch_toggle_transparency},
    {Command::toggle_shadows, switch_toggle_shadows},

    // Windows
    {Command::materials_list, toggle_window<materials_list_is_open, materials_list_show, materials_list_close>},
    {Command::lights_plan, toggle_window<lights_plan_is_open, lights_plan_open, lights_plan_close>},
    {Command::status_bar, toggle_window<status_is_open, status_open, status_close>},
    {Command::viewpoint_plan, toggle_window<viewpoint_plan_is_open, viewpoint_plan_open, viewpoint_plan_close>},
    {Command::switch_viewpoint_mode, viewpoint_pov_switch},

    // Rendering
    {Command::render_dialog, select_tool<ViewTool::render_dialog>},
    {Command::render_to_file, render_and_wait<RenderJob::current_view>},
    {Command::render_resume, render_and_wait<RenderJob::resume_current_view>},
    {Command::render_option_file, job_render_option_file},
    {Command::render_folder, job_render_folder},
    {Command::render_settings_file, render_settings_file_edit},

    // Shaders
    {Command::compile_custom_picker, custom_picker_compile},
    {Command::shader_browser, browser_command},
    {Command::new_shader, shader_from_material_start},
    {Command::change_preview_icon, preview_square_start},
    {Command::change_shader_map, shader_map_change},
    {Command::import_shaders, catalogue_import_command},
    {Command::import_shaders_with_language, catalogue_import_with_language},
    {Command::spare_shader_1, [] {}},
    {Command::spare_shader_2, [] {}},

    // Pictures
    {Command::image_viewer, image_viewer_open},
    {Command::slide_show, slide_show_command},
    {Command::play_movie, movie_play},
    {Command::convert_to_tga, [] { images_convert_command(ConvertTo::tga); }},
    {Command::convert_to_pict, [] { images_convert_command(ConvertTo::pict); }},
    {Command::convert_to_aro, [] { images_convert_command(ConvertTo::aro); }},
    {Command::convert_to_prw, [] { images_convert_command(ConvertTo::prw); }},
    {Command::picture_index_show, img_etoc_show},
    {Command::picture_index_build, img_etoc_build},
};

} // namespace

bool do_command(Command command) {
    // The box tells about the program beside whatever is going on, and ends no tool.
    if (command == Command::about) {
        // The box can refuse to open, for instance while document.cpp holds the commands suspended
        // for loading or saving. The number was known all the same, so the answer stays true.
        info_box_open();
        return true;
    }
    // This comes before any look-up, so a zoom command also starts with the previous zoom tool
    // ended, and a number that turns out to be unknown has ended the tools as well.
    zoom_tool_end();
    medit_place_release();
    // The icon tool has only borrowed the view, which the command may want for itself.
    if (command != Command::new_shader && command != Command::change_preview_icon)
        preview_square_end();
    // Materials are chosen by numbers that are worked out and not listed, so they are tried before
    // the table.
    if (const auto material = material_of_command(command)) {
        materials_list_select(*material, false);
        return true;
    }
    // The projection compares only the command of each entry. A linear search will do for a table
    // this short, run once for each user action.
    const auto* entry = std::ranges::find(command_table, command, &CommandEntry::command);
    if (entry == std::end(command_table))
        return false;
    entry->run();
    return true;
}
