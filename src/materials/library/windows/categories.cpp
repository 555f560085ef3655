/*
 * Runs a window that lists the shader categories, with buttons to add and delete them. Opening it
 * builds the buttons and the list, whose callbacks choose, rename and move rows. Each edit of the
 * categories made here ends in changed(), which marks the catalogue as changed, refills the list
 * and then selects a category. The current category is kept in the catalogue, not here; the state
 * below holds the widgets, the row lit by a drag and the time of the last choice.
 */
#include "materials/library/windows/categories.h"

#include "foundation/message_ids.h"
#include "foundation/messages.h"
#include "materials/library/windows/thumbnails.h"
#include "scene/shader/catalogue.h"
#include "scene/stage/reorder.h"
#include "system/machine.h"
#include "toolkit/dialogs/dialogs.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/interface/windows.h"
#include "workbench/palette/controls.h"
#include "workbench/palette/scroll_list.h"
#include "workbench/palette/window_grow.h"
#include "workbench/view/keys.h"

#include <algorithm>
#include <utility>

namespace {

constexpr WindowId window = WindowId::shader_categories;
constexpr int item_names = 10, item_target_style = 11, item_bar = 12, item_forward = 13, item_back = 14;
constexpr int item_add = 80, item_delete = 81;

constexpr int lowest = 97, highest = 500;
constexpr int arrow_period_ms = 250;

struct {
    ScrollList list;
    Widget add_button, delete_button;
    std::int64_t selected_at = -1; ///< The second in which the mouse chose the current row.
    // The row lit as a drop target, -1 for none. It is kept so that the row can get its normal
    // style back.
    int highlighted = -1;
} state;

int category_count() {
    return static_cast<int>(catalogue().categories.size());
}

// Whole seconds, rounded down: 1999 ms gives 1 and 2000 ms gives 2.
std::int64_t clock_seconds() {
    return sys::clock_ms() / 1000;
}

// Needs the list and both buttons to exist. Run after every change of the number of categories,
// since the buttons depend on it.
void browser_categories_fill() {
    state.list.fill();
    state.list.select(catalogue().current_category);
    control_enable(state.add_button, category_count() < CATALOGUE_MAX_CATEGORIES);
    // A catalogue without categories is never written, so the last one would come back.
    control_enable(state.delete_button, category_count() > 1);
}

// The list is refilled before the selection, so that the row is chosen among rows that match the
// catalogue. `current` is an index after the edit, not before it.
void changed(int current) {
    browser_catalogue_changed();
    browser_categories_fill();
    browser_select_category(current);
}

// `renamed` is a copy of the names taken when the question was asked. If another category has
// become current since then, the names differ and the answer is dropped.
void browser_category_rename_done(const ColumnNames& renamed, DialogAnswer answer) {
    status_default();
    ShaderCategory* category = catalogue_current_category();
    if (answer == DialogAnswer::accept && category && category->names == renamed) {
        catalogue_name(category->names) = dialog_text();
        changed(catalogue().current_category);
    }
    win_activate(browser_categories_window());
}

void browser_category_rename() {
    ShaderCategory* category = catalogue_current_category();
    if (!category)
        return;
    status_help(Help::type_category_name);
    message_dialog({.message = Msg::prompt_category_name,
                    .preset = catalogue_name(category->names),
                    .field_length = CATALOGUE_MAX_NAME + 1,
                    .on_answer = std::bind_front(browser_category_rename_done, category->names)});
}

void browser_category_add() {
    // Read once, before anything else, because the key decides the name, the filling and whether a
    // name is asked for.
    const bool gather = evt_key_ctrl();
    if (!catalogue_add_category(msg_text(gather ? Msg::uncatalogued_category : Msg::new_category),
                                gather ? CategoryFill::uncatalogued : CategoryFill::empty))
        return;
    // The new category is taken to be the last: with five after the addition, row 4 is selected.
    changed(category_count() - 1);
    // A gathered category keeps its ready-made name; an empty one goes straight on to the rename
    // dialog, which works on the category just made current.
    if (!gather)
        browser_category_rename();
}

void browser_category_delete() {
    const ShaderCategory* category = catalogue_current_category();
    if (!category)
        return;
    if (!category->items.empty())
        return status_alert(Alert::category_not_empty);
    const int row = catalogue().current_category;
    catalogue().categories.erase(catalogue().categories.begin() + row);
    // The category that followed takes over the row: deleting row 1 of five selects row 1 again.
    // Deleting row 4 of five leaves four, so the selection falls back to row 3.
    changed(std::min(row, category_count() - 1));
}

void choose(int row) {
    browser_select_category(row);
    state.selected_at = clock_seconds();
}

/// Not at once, so that a double click that slips a little moves nothing.
bool may_drag(int row) {
    // Seconds are compared, not milliseconds: a row chosen at 5900 ms can be dragged from 6000 ms
    // on, and so can one chosen at 5000 ms. The wait is therefore at most one second.
    return row == catalogue().current_category && clock_seconds() > state.selected_at;
}

// may_drag lets just the current row move, so selecting `to` keeps the same category current.
void move(int from, int to) {
    list_move(std::span(catalogue().categories), from, to);
    changed(to);
}

// The size is set between closing and opening, so that the list and the buttons are built for the
// new height. Without a size nothing is closed.
void browser_categories_grow(ToolWindow* grown) {
    if (const auto size = window_grow_height(grown, lowest, highest)) {
        itf_close(window);
        itf_set_size(window, *size);
        browser_categories_show();
    }
}

void browser_categories_open() {
    if (!itf_open(window, {.close = [](ToolWindow*) { browser_categories_close(); },
                           .grow = browser_categories_grow,
                           .reopen = [](WindowId) { browser_categories_show(); }}))
        return;
    itf_on_event(window, app_key_callback);
    // The drag looks for this flag before it treats a window as a place to drop on.
    win_set_flags(browser_categories_window(), WIN_ACCEPTS_PREVIEWS, true);
    controls_build(
        window, {
                    {item_add, Control::button, {.keep = &state.add_button, .action = browser_category_add}},
                    {item_delete, Control::button, {.keep = &state.delete_button, .action = browser_category_delete}},
                });
    // A newly built list has no lit row. With an old number left here, lighting that same row
    // would be skipped as already done.
    state.highlighted = -1;
    state.list.create({.window = window,
                       .names_item = item_names,
                       .bar_item = item_bar,
                       .count = category_count,
                       .name = [](int row) { return catalogue_name(catalogue().categories[row].names); },
                       .up_item = item_back,
                       .down_item = item_forward,
                       .arrow_period_ms = arrow_period_ms,
                       .on_select = choose,
                       .on_double_click = browser_category_rename,
                       .on_move = move,
                       .may_drag = may_drag,
                       .on_drag_over = browser_category_row_highlight});
    // Comes last, because it uses the buttons and the list made above.
    browser_categories_fill();
}

} // namespace

void browser_categories_show() {
    browser_categories_open();
    browser_categories_button_sync();
}

void browser_categories_close() {
    if (itf_close(window))
        browser_categories_button_sync();
}

bool browser_categories_shown() {
    return browser_categories_window() != nullptr;
}

ToolWindow* browser_categories_window() {
    return itf_window(window);
}

// The index is stored first, because browser_show_items draws from the current category. That call
// also ends a running drag and empties the selection, as indices into the former category mean
// nothing here.
void browser_select_category(int index) {
    catalogue().current_category = index;
    browser_show_items(0);
    state.list.select(index);
}

int browser_category_target_at(Point point) {
    const int row = state.list.row_at(point);
    return row == catalogue().current_category ? -1 : row;
}

void browser_category_row_highlight(int row) {
    if (row == state.highlighted)
        return;
    // Going from row 2 to row 5 gives row 2 the normal style and row 5 the target style. One of
    // the two calls gets -1 when a highlight begins or ends.
    state.list.set_style(std::exchange(state.highlighted, row), item_names);
    state.list.set_style(row, item_target_style);
}

void browser_categories_autoscroll(int mouse_y) {
    state.list.autoscroll(mouse_y);
}
