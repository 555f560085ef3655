// workbench/view/view_loan.h: what a tool borrows of the preview window while it runs, given back as it was found.
//
// A tool that works on the view takes it from the open palette for a while: the mouse on the image, the keys, what the
// window does while the pointer rests and when it loses the focus, the blits of the preview's new rows, what is drawn
// in place of the image, and the palette manager's way of ending the tool before the palette closes. Each of these is
// a slot of a lower layer that anyone may set, so a tool that set them by hand had to put every one back, on every path
// that ends it. A ViewLoan sets them all, keeps what it found, and puts that back when it goes: the tool holds one
// while it runs, and ends by letting go of it.
#pragma once

#include "foundation/non_copyable.h"
#include "toolkit/window/overlays.h"
#include "toolkit/window/window.h"
#include "workbench/palette/palettes.h"
#include "workbench/view/picking.h"
#include "workbench/view/preview_window.h"

/// What the tool puts in the view's slots while it runs. An empty callback leaves the slot empty.
struct ViewLoanTerms {
    ViewMouse mouse;
    EventCallback keys; ///< Empty: the application's keys.
    WindowCallback idle, deactivate;
    ShownInstead show_instead = nullptr; ///< Drawn in place of the image, as by preview_window_show_instead.
    GiveBack give_back = nullptr;        ///< Ends the tool when the open palette closes, as by palette_lend.
};

class ViewLoan : NonCopyable {
public:
    /// Ends a pick in progress, suspends the blits of the preview's rows, and puts the terms in place.
    explicit ViewLoan(ViewLoanTerms terms);
    /// Ends the press that is under way, so that the slots' owners do not get the rest of it, and gives every slot
    /// back, the pointer's shape too.
    ~ViewLoan();

    /// Brackets every blit of the view with the tool's marks, in place of the palette's, until the loan ends. Once
    /// at most; the tool erases its marks before it lets go.
    void mark(OverlayCallbacks pair);

private:
    ViewLoanTerms found_;
    bool blit_suspended_ = false;
    bool marked_ = false;
};
