// materials/library/windows/thumbnails.h: the browser's window, which shows the current category a page at a time.
//
// It keeps only the page and the selection; names and order are read from the catalogue, and icons from their files,
// whenever a page is drawn. Items are addressed by their index in the category.
#pragma once

#include "imagefiles/picture.h"
#include "system/geometry.h"

#include <optional>
#include <string_view>
#include <vector>

struct ToolWindow;

bool browser_thumbs_open();
void browser_thumbs_close();
/// Null while it is closed.
ToolWindow* browser_window();
void browser_bring_forward();

/// Shows the current category from that item on, with nothing selected.
void browser_show_items(int first);
int browser_first_visible();
/// In ascending order.
std::vector<int> browser_selection();

/// Puts a new shader first on the page. Nothing while the browser is closed.
void catalogue_insert(std::string_view file_name, std::string_view name);
/// After a change to the catalogue that a dialog has confirmed: the browser may have closed while it was up.
void browser_catalogue_changed();

/// For a drag, at a point of the window. Any empty cell stands for the last item.
std::optional<int> browser_item_at(Point point);
bool browser_trash_at(Point point);
void browser_trash_light(bool on);
/// Turns the page when the point is on one of the page buttons.
void browser_page_button_at(Point point);

/// Shows on the button whether the categories window is open.
void browser_categories_button_sync();

/// The icon of a shader of that folder, or the picture that stands in for a missing one; nothing without either.
std::optional<Picture> browser_icon(std::string_view folder, std::string_view shader);
/// Draws that.
void browser_draw_icon(ToolWindow* window, Point corner, std::string_view folder, std::string_view shader);
