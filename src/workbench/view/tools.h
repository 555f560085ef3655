// workbench/view/tools.h: the view tools, which decide what the mouse does on the preview and which palette is open.
//
// One tool is current. Selecting it sets the menu's check marks, shows or hides the materials list, gives the view's
// mouse to material picking or takes it away, and opens the tool's palette, which may then borrow the mouse.
#pragma once

#include "toolkit/command_numbers.h"

/// A tool has the number of the command that selects it.
enum class ViewTool {
    none = 0, ///< Before the first selection, and while the preview is computed anew.
    preferences = static_cast<int>(Command::preferences),
    material = static_cast<int>(Command::tool_material),
    background = static_cast<int>(Command::tool_background),
    lights = static_cast<int>(Command::tool_lights),
    assign = static_cast<int>(Command::tool_assign),
    atmosphere = static_cast<int>(Command::tool_atmosphere),
    spare = static_cast<int>(Command::tool_spare),
    viewpoints = static_cast<int>(Command::tool_viewpoints),
    render_dialog = static_cast<int>(Command::render_dialog),
};

/// False when it is called from inside another selection, as by a palette's open routine.
bool tool_select(ViewTool tool);
ViewTool tool_current();

/// The material tool when a material is current, else the background's.
bool tool_material_select();
/// The same, and opens the material's palette.
bool tool_material_follow();
/// Esc in a palette, or its close box: back to the current material.
bool tool_leave();
/// After a scene was opened: its first material, or the background when it has none.
void tool_reset();

/// Around a recomputation of the preview: puts the tool and its palette away, and brings them back.
void tool_save();
void tool_restore();
