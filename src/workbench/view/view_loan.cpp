/*
 * Puts a tool's handlers into the slots of the preview window for the lifetime of an object. The
 * constructor notes what each slot holds before filling it, and the destructor puts that back,
 * along with the overlay pair if mark was called.
 */
#include "workbench/view/view_loan.h"

#include "foundation/check.h"
#include "render/flags.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/window/cursors.h"
#include "toolkit/window/events.h"

#include <utility>

ViewLoan::ViewLoan(ViewLoanTerms terms) {
    ToolWindow* const window = preview_window();
    found_.mouse = pick_callbacks();
    if (window) {
        found_.keys = window->event;
        found_.idle = window->idle;
        found_.deactivate = window->deactivate;
    }
    found_.show_instead = preview_window_show_instead(terms.show_instead);
    found_.give_back = palette_lend(terms.give_back);

    // Ending a pick lifts the suspension of the blits, so it must come before the flag is saved
    // below; otherwise the loan would bring back a suspension that no pick is left to lift.
    pick_callbacks_clear();
    pick_callbacks_replace(terms.mouse);
    preview_window_set_keys(std::move(terms.keys));
    win_on_idle(window, std::move(terms.idle));
    win_on_deactivate(window, std::move(terms.deactivate));
    blit_suspended_ = std::exchange(render_flags().view_blit_suspended, true);
}

ViewLoan::~ViewLoan() {
    palette_lend(found_.give_back);
    preview_window_show_instead(found_.show_instead);
    win_on_idle(preview_window(), std::move(found_.idle));
    win_on_deactivate(preview_window(), std::move(found_.deactivate));
    win_set_cursor(Cursor::arrow);

    evt_mouse_clear();
    widget_release_pressed(preview_widget());
    pick_callbacks_replace(found_.mouse);
    preview_window_set_keys(std::move(found_.keys));

    if (marked_)
        indiq_pop();
    render_flags().view_blit_suspended = blit_suspended_;
}

void ViewLoan::mark(OverlayCallbacks pair) {
    CHECK(!marked_);
    marked_ = true;
    // Pushed first, so that the assignment fills the new top pair and the palette's own waits
    // beneath it for indiq_pop.
    indiq_push();
    overlay() = std::move(pair);
}
