// workbench/palette/materials_list.h: the window that lists the scene's materials.
//
// A row chooses, renames, hides or unshadows its material, and holding it shows the material in the view. A slider
// under the list sets the current material's smoothing angle. The list is no palette: it stays open beside them, and
// is only put away for the tools that have no use for materials.
#pragma once

void materials_list_open();
void materials_list_close();
/// Opens it unless it is open.
void materials_list_show();
bool materials_list_is_open();

/// Put the list away, with its command, and bring back what was there.
void materials_list_hide();
void materials_list_restore();

/// Makes a material current, also while the list is closed. With `force` its palette is opened even if it already is.
void materials_list_select(int material, bool force);
/// After materials were added, moved or deleted: shows them, and makes one current.
void materials_list_rebuild(int material);
/// Shows the materials as they now are.
void materials_list_fill();

enum class RowStyle {
    unseen,      ///< no pixel of the view depends on the material
    seen,        ///< some do
    highlighted, ///< also scrolls the row into view
};

void materials_list_row_style(int material, RowStyle style);
/// Seen or unseen, as the material is.
void materials_list_row_normal(int material);

/// The material at a point of the list's window, while that is the active one; else -1.
int materials_list_hit(int x, int y);
/// For every poll of a drag over the list.
void materials_list_autoscroll(int y);

/// Shows the current material's smoothing angle.
void angle_slider_refresh();
