// workbench/menus/command_sets.h: which commands are open to the user, and which carry a check mark.
//
// Long work and modal edits serve events as they go. What keeps them safe is that the commands which would pull the
// scene from under them are greyed, for the menus, the shortcuts and dropped files alike.
#pragma once

#include "foundation/non_copyable.h"

/// While a pre-pass or a render runs.
void commands_enable_rendering();
/// While a modal edit runs: Cancel, the clipboard and printing.
void commands_enable_edit();
/// Everything that the scene and the open palette allow.
void commands_enable_normal();
/// The pre-pass, with the commands of a render while it runs and the normal ones afterwards. Inside a pre-pass that is
/// under way, only makes that one start over.
void prepass_run_with_commands(int display_scale);

/// What the normal set depends on beyond the scene and the palette. The modules that own these states keep them up
/// to date here: the shader browser and the zoom tool.
struct CommandConditions {
    bool browser_open = false; ///< Also while its window is being built anew.
    bool browser_suspended = false;
    bool view_zoomed = false;
};
CommandConditions& command_conditions();

void commands_enable_print(bool on);
/// For the shader browser, when it opens.
void commands_enable_new_shader();

/// Check the items of the three shading switches, and that of the current material.
void commands_check_render_toggles();
void material_menu_check();

/// While one lives the commands are those of a render, whichever set is asked for; afterwards, the set asked for last.
class [[nodiscard]] CommandsRestricted : NonCopyable {
public:
    CommandsRestricted();
    ~CommandsRestricted();
};
