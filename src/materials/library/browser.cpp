/*
 * Opens and closes the browser's windows as a unit, keeping the menu conditions and the material
 * snapshot in step with them. Closing and suspending share close_with and differ in how a changed
 * catalogue is written. Suspensions are counted, and the outermost one decides whether the browser
 * comes back.
 */
#include "materials/library/browser.h"

#include "foundation/errors.h"
#include "foundation/message_ids.h"
#include "materials/library/import.h"
#include "materials/library/making/preview_square.h"
#include "materials/library/windows/categories.h"
#include "materials/library/windows/thumbnails.h"
#include "scene/material/current.h"
#include "scene/shader/catalogue.h"
#include "toolkit/menu/menus.h"
#include "workbench/menus/command_sets.h"

#include <utility>

namespace {

struct {
    bool open = false; ///< Also while its window is being built anew.
    bool categories_were_shown = false;
    int suspend_count = 0;
    bool reopen_on_resume = false;
} state;

void open_set(bool open) {
    state.open = open;
    command_conditions().browser_open = open;
}

void close_with(void (*write_catalogue)()) {
    if (!state.open)
        return;
    // Cleared first, so that a second close arriving while the windows go returns at once.
    open_set(false);
    state.categories_were_shown = browser_categories_shown();
    browser_categories_close();
    browser_thumbs_close();
    preview_square_end();
    // What was dropped now stays, but a palette may still be open, and its next edits can be cancelled.
    material_snapshot_take();
    command_enable(Command::new_shader, false);
    if (catalogue().modified)
        write_catalogue();
}

} // namespace

void browser_command() {
    if (!browser_is_suspended())
        browser_open();
}

void browser_open() {
    if (!state.open && !catalogue_ensure())
        return err_show(Error::catalogue_not_loaded);
    if (!state.open) {
        // The state changes only after this succeeds, so a failure leaves the browser closed and a
        // later call tries again.
        if (!browser_thumbs_open())
            return;
        open_set(true);
        material_snapshot_take();
        browser_select_category(catalogue_current_category() ? catalogue().current_category : 0);
        if (state.categories_were_shown)
            browser_categories_show();
        commands_enable_new_shader();
    }
    browser_bring_forward();
}

void browser_close() {
    close_with(catalogue_write);
}

bool browser_is_open() {
    return state.open;
}

void browser_suspend() {
    // Only the first of nested suspensions notes whether the browser was open; by the second it is
    // closed, and noting that would lose the reopening.
    if (state.suspend_count++ == 0)
        state.reopen_on_resume = state.open;
    command_conditions().browser_suspended = true;
    preview_square_end();
    // Here Ctrl belongs to a shortcut such as Ctrl+Q, and does not mean that the changes are unwanted.
    close_with(catalogue_save);
    command_enable(Command::shader_browser, false);
}

void browser_resume() {
    // A resume without a suspend is ignored. After two suspends, the first resume takes the count
    // from 2 to 1 and stops here; the second reaches 0 and goes on.
    if (state.suspend_count == 0 || --state.suspend_count > 0)
        return;
    command_conditions().browser_suspended = false;
    command_enable(Command::shader_browser, true);
    if (std::exchange(state.reopen_on_resume, false))
        browser_open();
}

bool browser_is_suspended() {
    return state.suspend_count > 0;
}
