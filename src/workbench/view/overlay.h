// workbench/view/overlay.h: drawing rows of the image under the marks that tools keep on the preview window.
//
// Tools draw their marks in XOR, so a row drawn over them would ruin them. Every blit is therefore bracketed by
// callbacks that take the marks off and put them back. There are two pairs, one for the tool that owns the view and one
// for a drag; an owner saves the pair on its stack, installs its own, and restores it when it is done.
#pragma once

#include "foundation/colour.h"

#include <cstddef>
#include <functional>
#include <span>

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
class DragOverlayScope {
public:
    explicit DragOverlayScope(OverlayCallbacks pair);
    ~DragOverlayScope();
    DragOverlayScope(const DragOverlayScope&) = delete;
    DragOverlayScope& operator=(const DragOverlayScope&) = delete;

private:
    std::size_t depth_; ///< Of the stack before the push.
};

/// Run the callbacks of both pairs, and take off and put back the edges of the rendered part (frame_outline.h), for a
/// caller that draws on the preview window by itself.
void overlay_before_blit();
void overlay_after_blit();
/// The same for the drag pair alone, for a caller that draws in another window.
inline void drag_overlay_before() {
    if (drag_overlay().before)
        drag_overlay().before();
}
inline void drag_overlay_after() {
    if (drag_overlay().after)
        drag_overlay().after();
}

/// Draws pixels as a row of the image into the current port, zoomed, without the callbacks.
void view_draw_row(int row, std::span<const Pixel> pixels);

/// These draw into the preview window, between the callbacks; without that window they do nothing.
void view_blit_row(int row, std::span<const Pixel> pixels);
void view_blit_image_row(int row);
void view_blit_rows();
