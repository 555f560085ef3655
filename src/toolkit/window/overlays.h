// toolkit/window/overlays.h: the callbacks that take the XOR marks of tools off a window and put them back.
//
// Tools draw their marks in XOR, so anything drawn over them would ruin them. Whatever draws under them, the preview's
// rows or a list that scrolls under a dragged row, is therefore bracketed by callbacks that take the marks off and put
// them back. There are two pairs, one for the tool that owns the view and one for a drag; an owner saves the pair on
// its stack, installs its own, and restores it when it is done.
#pragma once

#include "foundation/non_copyable.h"

#include <cstddef>
#include <functional>

constexpr int INDIQ_DEPTH = 10;

/// Either may be empty.
struct OverlayCallbacks {
    std::function<void()> before, after;
};

OverlayCallbacks& overlay();
OverlayCallbacks& drag_overlay();

/// Empties both stacks and leaves the current pairs.
void indiq_reset();
/// Save and restore overlay(). Going past either end of the stack is fatal.
void indiq_push();
void indiq_pop();
/// The same for drag_overlay().
void indiq_drag_push();
void indiq_pop_drag();

/// Owns the drag pair while a drag runs: saves the pair it finds and puts it back when it goes, on every path that
/// ends the drag. The pair may be changed in between. After `indiq_reset` it has nothing to put back.
class DragOverlayScope : NonCopyable {
public:
    explicit DragOverlayScope(OverlayCallbacks pair);
    ~DragOverlayScope();

private:
    std::size_t depth_; ///< Of the stack before the push.
};

/// Run the drag pair alone, for a caller that draws in a window other than the preview's.
inline void drag_overlay_before() {
    if (drag_overlay().before)
        drag_overlay().before();
}
inline void drag_overlay_after() {
    if (drag_overlay().after)
        drag_overlay().after();
}
