// workbench/palette/palettes.h: the palette manager. At most one palette is open; this knows which, what Cancel
// restores, which palette belongs to the current material, and which pixels an edit can change.
//
// The palettes live in the folders above and are reached through one table, which the shell installs. How a palette
// builds its window is told in palette_window.h.
#pragma once

#include "scene/material/prop_node.h"

#include <span>

struct ToolWindow;

enum class PaletteId {
    none,
    material_colour,
    material_editor,
    background,
    lights,
    material_assign,
    atmosphere,
    preferences,
    render_dialog,
    viewpoints,
    shader_panel,
};

struct PaletteRoutines {
    PaletteId id = PaletteId::none;
    void (*open)() = nullptr; ///< Only fills the controls anew when the palette is open already.
    void (*close)() = nullptr;
    /// Keep the values for Cancel, and put them back. Without a snapshot it is the current material that is kept.
    void (*snapshot)() = nullptr;
    void (*restore)() = nullptr;
};

/// The table must last for the run. An entry for PaletteId::none serves while no palette is open.
void palettes_install(std::span<const PaletteRoutines> table);

/// The open palette.
PaletteId& palette_state();

void palette_open(PaletteId id);
/// Gives back first what a tool has borrowed from the palette (its mouse, its keys).
void palette_close();
/// A tool that borrows from the open palette says how it gives that back, and null once it has. Returns what was
/// set before.
using GiveBack = void (*)();
GiveBack palette_lend(GiveBack give_back);
void palette_snapshot();
/// The Cancel command.
void palette_cancel();
/// A dialog that is not the open palette takes the Cancel command while it is up; null gives it back.
void palette_cancel_divert(void (*restore)());

/// Set while a palette fills its controls, so that values set by the program are not taken for edits.
bool& palette_filling();

/// To be called after every edit of the scene: marks it modified, and marks the pixels that the open palette can
/// affect. Nothing while a palette is being filled.
void palette_changed();
/// The same for a value that a palette has itself brought into shape for showing: the scene stays unmodified.
void palette_adjusted();

/// Checkers and turbulences have no palette.
PaletteId palette_for_node_kind(PropKind kind);
/// Opens the palette that suits the current material, with the material tool. False when the tool was refused.
bool palette_reopen_material();
/// Makes a material current and opens its palette, first raising on_material_leaving.
void palette_follow_material(int material);
/// After a node of the current material's tree was chosen.
void palette_follow_node(bool take_snapshot);
/// Set while a dropped shader selects its material, whose old palette is then closed and not opened.
bool& palette_shader_dropping();

/// Titles a window with the current material's name and its shader's. False without a window or a material.
bool palette_set_title(ToolWindow* window);

/// In advanced mode materials are edited node by node, and not through their shaders' panels.
bool advanced_mode();
void advanced_mode_toggle();
