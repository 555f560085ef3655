// materials/library/windows/categories.h: the browser's second window, which lists the catalogue's categories.
//
// Here categories are chosen, added, renamed, reordered and deleted. Its rows also take shaders that are dragged out of
// the browser.
#pragma once

#include "system/geometry.h"

struct ToolWindow;

/// Opens the window unless it is open.
void browser_categories_show();
void browser_categories_close();
bool browser_categories_shown();
/// Null while it is closed.
ToolWindow* browser_categories_window();

/// Makes a category current and shows it from its first shader, whether or not this window is open.
void browser_select_category(int index);

/// For a drag. The category at a point of the window; -1 for none and for the current one, which takes no drop.
int browser_category_target_at(Point point);
/// Lights the row on which a drop would land, in place of the one before; -1 for none.
void browser_category_row_highlight(int row);
void browser_categories_autoscroll(int mouse_y);
