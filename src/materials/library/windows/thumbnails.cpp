/*
 * Shows the current category's shaders in pages of icons and names, and handles the input on them.
 * Opening the window works out the grid and builds an icon and a label for each cell; these
 * widgets then stay, and browser_draw_page fills them from first_visible on. Cells count from the
 * start of the page, while the selection and drags use indices into the category, so first_visible
 * is added when a press arrives. Callers elsewhere use browser_show_items, which also ends a drag
 * and clears the selection. A new size or position closes the window and builds it again.
 */
#include "materials/library/windows/thumbnails.h"

#include "foundation/files/path.h"
#include "foundation/folders.h"
#include "foundation/message_ids.h"
#include "foundation/messages.h"
#include "imagefiles/preview_codec.h"
#include "materials/library/browser.h"
#include "materials/library/windows/categories.h"
#include "materials/library/windows/drag.h"
#include "materials/library/windows/grid.h"
#include "scene/shader/catalogue.h"
#include "scene/shader/shader_files.h"
#include "toolkit/controls/item_controls.h"
#include "toolkit/controls/popup_list.h"
#include "toolkit/dialogs/dialogs.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/interface/windows.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/text/list.h"
#include "toolkit/window/events.h"
#include "workbench/palette/controls.h"
#include "workbench/palette/window_grow.h"
#include "workbench/view/keys.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

namespace {

constexpr WindowId window = WindowId::shader_browser;
constexpr int item_icon = 0, item_label = 1, item_selected_label = 2;
constexpr int item_previous = 10, item_next = 20, item_category = 30, item_trash = 40, item_categories = 50;
constexpr int item_grid = 100, item_popup = 1000;

constexpr std::string_view placeholder_file = "rien.tga";
constexpr int step_ms = 250;
/// Added to the size that the mouse asks for, so that a further cell appears about half-way to it.
constexpr int grow_lead = 40;
constexpr int zoom_corner = 40, zoom_shrink = 50;

struct {
    BrowserGrid grid;
    // One for each cell, at the cell's number; empty while the window is closed. Its size sets how
    // many cells are drawn.
    std::vector<Widget> labels;
    Widget prev_button, next_button, category_button, trash, categories_toggle;
    int first_visible = 0;
    // Indices into the category, so a selection survives the turning of pages. The set keeps them
    // in ascending order, on which moving the selection depends.
    std::set<int> selected;
    // Kept apart, so that turning a page does not hold up a change of category.
    Pace page_pace{step_ms}, category_pace{step_ms};
    std::optional<Rect> zoom_place; ///< Where the zoom box sends the window next.
} state;

// Empty when there is no current category, so callers need no test of their own.
std::span<ShaderItem> shown_items() {
    ShaderCategory* category = catalogue_current_category();
    return category ? std::span(category->items) : std::span<ShaderItem>();
}

/// Null for an empty cell.
ShaderItem* item_in(int cell) {
    // With first_visible 20, cell 3 holds shader 23, provided that the category has at least 24.
    const int index = state.first_visible + cell;
    return index < std::ssize(shown_items()) ? &shown_items()[index] : nullptr;
}

// Measures that the interface does not give count as zero; browser_grid_layout then falls back on
// its own minimum sizes.
BrowserGrid grid_for(Size size) {
    return browser_grid_layout({itf_item_size(window, item_icon).value_or(Size{}),
                                itf_item_size(window, item_label).value_or(Size{}),
                                itf_item_box(window, item_grid).value_or(Rect{})},
                               size);
}

void blank_icon(ToolWindow* target, Point corner) {
    win_set_port(target);
    gfx_set_mode(GFX_COPY);
    gfx_set_colour(itf_background(window).value_or(WIN_BACKGROUND));
    gfx_move_to(corner);
    gfx_fill_rect(prw_icon_side, prw_icon_side);
}

void style_labels() {
    for (int cell = 0; cell < std::ssize(state.labels); ++cell) {
        const bool selected = state.selected.contains(state.first_visible + cell);
        itf_item_apply_style_colours(window, selected ? item_selected_label : item_label, state.labels[cell], 0);
    }
}

bool has_next_page() {
    // With 20 cells from 0 on, 20 shaders give no next page and 21 give one.
    return state.first_visible + state.grid.page_cells() < std::ssize(shown_items());
}

void browser_draw_page() {
    // State may thus be changed while the window is closed, and shows when it opens.
    if (!browser_window())
        return;
    const std::string folder = folder_get(FolderKind::shaders).path;
    for (int cell = 0; cell < std::ssize(state.labels); ++cell) {
        // A cell may be larger than an icon, so the icon is centred in it.
        const Point corner = state.grid.icon_box(cell).centre() - Point{prw_icon_side / 2, prw_icon_side / 2};
        ShaderItem* item = item_in(cell);
        if (item)
            browser_draw_icon(browser_window(), corner, folder, item->file_name);
        else
            blank_icon(browser_window(), corner);
        control_set_text(state.labels[cell], item ? catalogue_name(item->names) : " ");
    }
    // Follows every change of first_visible, because the same label may now stand for a shader
    // that is selected or not.
    style_labels();
    widget_enable(state.prev_button, state.first_visible > 0);
    widget_enable(state.next_button, has_next_page());
    ShaderCategory* category = catalogue_current_category();
    control_set_text(state.category_button, category ? catalogue_name(category->names) : " ");
}

// Held buttons and a drag resting on one ask again and again; this lets one step through per
// step_ms. The pace starts anew only when a step is granted.
bool may_step(Pace& pace) {
    if (!pace.due())
        return false;
    pace.restart();
    return true;
}

bool may_turn_page(int direction) {
    return direction < 0 ? state.first_visible > 0 : has_next_page();
}

void show_page_after(int direction) {
    // A page back from 7 with 20 cells would be -13 and becomes 0.
    state.first_visible = std::max(0, state.first_visible + direction * state.grid.page_cells());
    browser_draw_page();
}

void turn_page(int direction) {
    // The pace is asked last, so that an attempt at the first or last page does not use up a step.
    if (may_turn_page(direction) && may_step(state.page_pace))
        show_page_after(direction);
}

/// A notch scrolls the rows that it scrolls in a list, as far as the last row; away from the user goes back. As in the
/// desktop's own lists, it never scrolls by more than the rows in view, so that none goes by unseen.
void wheel_turned(Widget, Point, int notches) {
    // The grid's own columns and rows start at 0, so at least 1 is taken for the divisions below.
    const int columns = std::max(1, state.grid.columns), rows = std::max(1, state.grid.rows);
    // Rounded up: 21 shaders in 5 columns make (21 + 4) / 5 = 5 rows.
    const int rows_in_all = (static_cast<int>(std::ssize(shown_items())) + columns - 1) / columns;
    // A page turned with the buttons may show fewer icons than a page; the wheel does not go further.
    const int last_first = std::max(std::max(0, rows_in_all - rows) * columns, state.first_visible);
    const int first =
        std::clamp(state.first_visible - notches * std::min(widget_wheel_rows(), rows) * columns, 0, last_first);
    // Redraws only when the start really moved, so turning the wheel at an end costs nothing.
    if (first != std::exchange(state.first_visible, first))
        browser_draw_page();
}

void step_category(int direction) {
    const int count = static_cast<int>(catalogue().categories.size());
    // The count is tested first, as the remainder below can't be taken by zero. Adding it to the
    // sum lets the step wrap: from 0 back with 6 categories gives (0 - 1 + 6) % 6 = 5.
    if (count > 0 && may_step(state.category_pace))
        browser_select_category((catalogue().current_category + direction + count) % count);
}

void browser_key_event(ToolWindow*, EvtCode key) {
    // The application's own keys go first; what they use never reaches the browser.
    if (app_key_handler(key))
        return;
    switch (key) {
    case EVT_ESCAPE: return browser_close();
    case EVT_UP: return step_category(-1);
    case EVT_DOWN: return step_category(+1);
    case EVT_LEFT: return turn_page(-1);
    case EVT_RIGHT: return turn_page(+1);
    default: return;
    }
}

void browser_category_popup() {
    std::vector<std::string> names;
    for (ShaderCategory& category : catalogue().categories)
        names.push_back(catalogue_name(category.names));
    // The button is let go before the list opens, so that it does not stay pressed while the
    // choice is made.
    widget_release(state.category_button);
    const int chosen = list_picker(window, item_popup, names, {}, catalogue().current_category);
    // A negative result means that nothing was chosen. Choosing the current category again is
    // ignored too, which keeps the page and the selection.
    if (chosen >= 0 && chosen != catalogue().current_category)
        browser_select_category(chosen);
}

// Runs both on the button's action and on its release, and goes by the button's present state to
// show or close the window.
void browser_categories_toggle() {
    if (widget_is_pressed(state.categories_toggle))
        browser_categories_show();
    else
        browser_categories_close();
}

void browser_label_press(int cell) {
    if (!item_in(cell))
        return;
    const int index = state.first_visible + cell;
    // With 2 and 5 selected, pressing 5 leaves 2; pressing 7 leaves just 7, or 2, 5 and 7 with
    // Shift.
    if (state.selected.erase(index) == 0) {
        if (!evt_key_shift())
            state.selected.clear();
        state.selected.insert(index);
    }
    style_labels();
}

void icon_press(int cell) {
    const ShaderItem* item = item_in(cell);
    if (!item)
        return;
    const int index = state.first_visible + cell;
    // A shader that is already selected is left alone, so that the drag takes the whole selection;
    // pressing its label would have removed it.
    if (!state.selected.contains(index))
        browser_label_press(cell);
    if (evt_key_ctrl()) {
        msg_format(Msg::shader_file_name, item->file_name);
        status_message({.temporary = true});
    }
    browser_drag_start(index);
}

// `renamed` is a copy from the time of the question. The name is written only if the same shader
// still stands at that index, as the category or its order may have changed since.
void browser_rename_done(int index, const ShaderItem& renamed, DialogAnswer answer) {
    status_default();
    if (answer != DialogAnswer::accept || index >= std::ssize(shown_items()) || shown_items()[index] != renamed)
        return;
    catalogue_name(shown_items()[index].names) = dialog_text();
    browser_catalogue_changed();
    browser_draw_page();
    browser_bring_forward();
}

void browser_rename_start(int cell) {
    ShaderItem* item = item_in(cell);
    // Shift extends the selection, so a double click with it renames nothing.
    if (!item || evt_key_shift())
        return;
    status_help(Help::type_new_name);
    message_dialog({.preset = catalogue_name(item->names),
                    .field_length = CATALOGUE_MAX_NAME + 1,
                    .on_answer = std::bind_front(browser_rename_done, state.first_visible + cell, *item)});
}

Widget make_cell_part(int item, const Rect& box) {
    const Widget widget = widget_create(WidgetType::picture, browser_window(), box.x, box.y, box.width, box.height);
    itf_item_apply_cadre(window, item, widget);
    itf_item_apply_images(window, item, widget);
    widget_enable(widget, true);
    return widget;
}

// The handlers capture the cell number rather than a shader, because other shaders come into the
// cell when the page changes.
void build_cell(int cell) {
    const Widget icon = make_cell_part(item_icon, state.grid.icon_box(cell));
    widget_set_press_redraw(icon, false);
    widget_on_press(icon, [cell](Widget) { icon_press(cell); });
    // Runs while the icon is held, and this is what drives the drag that icon_press started.
    widget_on_action(icon, [](Widget) { browser_drag_motion(); });
    widget_on_wheel(icon, wheel_turned);
    widget_show(icon, true);

    const Widget label = make_cell_part(item_label, state.grid.label_box(cell));
    if (const auto style = itf_item_text_style(window, item_label))
        widget_add_text(label, " ", rect_at({}, state.grid.label), *style);
    widget_on_press(label, [cell](Widget) { browser_label_press(cell); });
    widget_on_double_click(label, [cell](Widget) { browser_rename_start(cell); });
    widget_on_wheel(label, wheel_turned);
    widget_show(label, true);
    // Cells must be built in rising order from an empty list, so that labels[cell] belongs to that
    // cell.
    state.labels.push_back(label);
}

void build_buttons() {
    using enum Control;
    controls_build(
        window, {
                    {item_previous, held_button, {.keep = &state.prev_button, .action = [] { turn_page(-1); }}},
                    {item_next, held_button, {.keep = &state.next_button, .action = [] { turn_page(+1); }}},
                    {item_trash, lamp, {.keep = &state.trash}},
                    {item_categories, latch, {.keep = &state.categories_toggle, .action = browser_categories_toggle}},
                });
    widget_on_release(state.categories_toggle, [](Widget) { browser_categories_toggle(); });
    for (const Widget page_button : {state.prev_button, state.next_button})
        widget_on_wheel(page_button, wheel_turned);

    state.category_button = itf_item_control(window, item_category, WidgetType::picture, " ");
    widget_on_action(state.category_button, [](Widget) { browser_category_popup(); });
    widget_show(state.category_button, true);
    // The toggle has just been made, so it is set to whether the categories window is open.
    browser_categories_button_sync();
}

// If the window can't be opened again, the browser is closed altogether.
void browser_reopen() {
    if (!browser_thumbs_open())
        browser_close();
}

// Position and size are set while the window is closed, because browser_thumbs_open reads the size
// to work out the grid. The selection is lost, but first_visible stays.
void rebuild_at(const Rect& place) {
    browser_thumbs_close();
    itf_set_position(window, place.origin());
    itf_set_size(window, place.size());
    browser_reopen();
}

void browser_grow(ToolWindow* grown) {
    const auto snapped = [](Size wanted) {
        // With cells 80 apart, a further column appears once the mouse is 40 past the present
        // edge, since 40 + 40 makes a whole column.
        return grid_for({wanted.width + grow_lead, wanted.height + grow_lead}).window;
    };
    if (const auto size = window_grow(grown, snapped))
        rebuild_at(rect_at(win_position(grown), *size));
}

void browser_zoom(ToolWindow* zoomed) {
    const Rect large{zoom_corner, zoom_corner, win_main_right() - zoom_shrink, win_main_bottom() - zoom_shrink};
    // Stores the present place and takes the one stored before, so that zooming swaps between two
    // places. The first time there is none, and the large rectangle is used.
    rebuild_at(std::exchange(state.zoom_place, zoomed->client).value_or(large));
}

void browser_paint(ToolWindow* painted) {
    // The standard painting comes first, as the icons are drawn on top of it.
    itf_std_paint(painted);
    browser_draw_page();
}

} // namespace

bool browser_thumbs_open() {
    const BrowserGrid grid = grid_for(itf_size(window).value_or(Size{}));
    // The size is fitted to whole cells before the window opens, so that it opens without a part
    // of a cell.
    itf_set_size(window, grid.window);
    if (!itf_open(window, {.paint = browser_paint,
                           .close_me = [](ToolWindow*) { browser_thumbs_close(); },
                           .close = [](ToolWindow*) { browser_close(); },
                           .grow = browser_grow,
                           .zoom = browser_zoom,
                           .reopen = [](WindowId) { browser_reopen(); }}))
        return false;
    itf_on_event(window, browser_key_event);
    win_set_flags(browser_window(), WIN_ACCEPTS_PREVIEWS, true);
    // Set only after the window has opened, and before the cells, which take their boxes from it.
    state.grid = grid;
    for (int cell = 0; cell < grid.page_cells(); ++cell)
        build_cell(cell);
    build_buttons();
    return true;
}

void browser_thumbs_close() {
    // The drag ends first, while the trash and the other widgets that it lights still exist.
    browser_drag_cancel();
    state.labels.clear();
    state.selected.clear();
    itf_close(window);
}

ToolWindow* browser_window() {
    return itf_window(window);
}

void browser_bring_forward() {
    win_activate(browser_window());
    win_to_front(browser_window());
}

void browser_show_items(int first) {
    // The indices of a running drag would now mean other shaders.
    browser_drag_cancel();
    state.first_visible = first;
    state.selected.clear();
    browser_draw_page();
}

int browser_first_visible() {
    return state.first_visible;
}

std::vector<int> browser_selection() {
    return {state.selected.begin(), state.selected.end()};
}

void catalogue_insert(std::string_view file_name, std::string_view name) {
    ShaderCategory* category = catalogue_current_category();
    if (!browser_window() || !category)
        return;
    // The new shader goes in front of the first visible one, and the page then begins with it. If
    // first_visible is 20 in a category of 15, it goes to the end, at 15.
    const int position = std::min(state.first_visible, static_cast<int>(category->items.size()));
    category->items.insert(category->items.begin() + position, catalogue_item(file_name, name));
    catalogue().modified = true;
    browser_show_items(position);
}

void browser_catalogue_changed() {
    catalogue().modified = true;
    // While the browser is open the change is just marked; otherwise the catalogue is saved at
    // once.
    if (!browser_is_open())
        catalogue_save();
}

std::optional<int> browser_item_at(Point point) {
    const auto cell = state.grid.cell_at(point);
    if (!cell || shown_items().empty())
        return std::nullopt;
    // A point beyond the last shader counts as the last: with 23 shaders and first_visible 20,
    // cell 7 gives 22 rather than 27. A drop on empty cells thus moves to the end.
    return std::min(state.first_visible + *cell, static_cast<int>(shown_items().size()) - 1);
}

bool browser_trash_at(Point point) {
    return widget_box(state.trash).contains(point);
}

void browser_trash_light(bool on) {
    // Put back after the lamp has been set, so that the held icon remains the hot widget during a
    // drag.
    const Widget dragged = widget_hot();
    control_light(state.trash, on);
    widget_set_hot(dragged);
}

// Called at every poll of a drag over the browser; turn_page limits it to one page per step_ms.
void browser_page_button_at(Point point) {
    if (widget_box(state.prev_button).contains(point))
        turn_page(-1);
    else if (widget_box(state.next_button).contains(point))
        turn_page(+1);
}

void browser_categories_button_sync() {
    control_light(state.categories_toggle, browser_categories_shown());
}

// Falls back on the placeholder picture, and is empty only if that can't be loaded either.
std::optional<Picture> browser_icon(std::string_view folder, std::string_view shader) {
    auto icon = preview_load(folder, shader);
    if (!icon)
        icon = picture_load(path_join(folder_get(FolderKind::resource).path, placeholder_file));
    return icon;
}

void browser_draw_icon(ToolWindow* target, Point corner, std::string_view folder, std::string_view shader) {
    if (!target)
        return;
    // Loaded before the square is blanked, so that it does not stand empty while the file is read.
    const auto icon = browser_icon(folder, shader);
    // Also sets the window and the corner for gfx_draw_pixels, which is given neither, and clears
    // what a smaller icon would leave uncovered.
    blank_icon(target, corner);
    if (icon)
        gfx_draw_pixels(icon->width, icon->height, icon->pixels);
}
