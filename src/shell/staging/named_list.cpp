/*
 * Ties a scroll list, two buttons and a naming dialog to the owner's callbacks, which supply the
 * names and carry out the changes. `create` has to run first, because the other methods do nothing
 * while the list tests false. `show` refreshes the rows quietly, whereas `step` reports its choice
 * to the owner. Naming ends later, in a callback that first checks that its row is still the one
 * asked about.
 */
#include "shell/staging/named_list.h"

#include "toolkit/dialogs/dialogs.h"
#include "toolkit/dialogs/status_bar.h"
#include "workbench/palette/controls.h"

namespace {

constexpr int item_names = 10, item_bar = 11, item_marks = 12, item_add = 80, item_delete = 81;
constexpr int name_field_length = 32;

} // namespace

void NamedList::create(NamedListSpec spec) {
    spec_ = std::move(spec);
    rows_.create({.window = spec_.window,
                  .names_item = item_names,
                  .bar_item = item_bar,
                  .count = spec_.count,
                  .name = spec_.name,
                  .marks = {{.item = item_marks, .is_set = spec_.is_marked, .toggle = spec_.toggle_mark}},
                  .on_select = spec_.on_select,
                  .on_double_click = [this] { ask_name(IfRefused::keep); },
                  .on_move = spec_.on_move,
                  .edge_row_pause_ms = drag_rest_scroll_ms});
    controls_build(spec_.window,
                   {
                       {item_add, Control::button, {.action = spec_.on_add}},
                       {item_delete,
                        Control::button,
                        {.keep = &delete_button_, .action = [this] { spec_.on_delete(Removal::deleted); }}},
                   });
}

void NamedList::show(int selected_row) {
    if (!*this)
        return;
    rows_.fill();
    rows_.select(selected_row);
    control_enable(delete_button_, spec_.count() > 1);
}

void NamedList::step(int rows) {
    const int count = *this ? spec_.count() : 0;
    if (count == 0)
        return;
    // Adding the count keeps the remainder from going negative: with 3 rows, a step of -1 from row
    // 0 gives (0 - 1 + 3) % 3 = 2.
    rows_.select((rows_.selected() + rows + count) % count);
    spec_.on_select(rows_.selected());
}

void NamedList::ask_name(IfRefused if_refused) {
    const int row = rows_.selected();
    if (!*this || row < 0)
        return;
    const std::string name = spec_.name(row);
    const auto answered = [=, this](DialogAnswer answer) {
        // Comes before the check, so that the naming help leaves the status bar even when the
        // answer is dropped.
        status_default();
        // The menus stay alive under the dialog, so the palette may have closed, or show another scene.
        if (!*this || rows_.selected() != row || spec_.name(row) != name)
            return;
        if (answer == DialogAnswer::accept) {
            spec_.rename(row, dialog_text());
            // The name is asked of the owner again, since `rename` may have stored something other
            // than what was typed.
            rows_.fill();
        } else if (if_refused == IfRefused::remove) {
            spec_.on_delete(Removal::unnamed);
        }
    };
    if (message_dialog(
            {.message = Msg::prompt_name, .preset = name, .field_length = name_field_length, .on_answer = answered}))
        status_help(spec_.naming_help);
}
