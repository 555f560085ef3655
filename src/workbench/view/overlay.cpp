/*
 * Puts rows of the displayed image on the preview window without spoiling the marks and the
 * dimming that lie over it. Before the image is drawn the marks come off first and the dimming
 * second; afterwards they return in the opposite order. A single row takes a shorter way, which
 * leaves the dimming on the window and renews it on that row only.
 */
#include "workbench/view/overlay.h"

#include "render/preview/frame_buffers.h"
#include "scene/stage/view.h"
#include "toolkit/window/drawing.h"
#include "workbench/view/frame_outline.h"
#include "workbench/view/preview_window.h"

namespace {

void call_both(std::function<void()> OverlayCallbacks::*which) {
    for (const OverlayCallbacks* pair : {&overlay(), &drag_overlay()})
        if (const std::function<void()> callback = pair->*which) // A copy: it may replace itself.
            callback();
}

template <class Draw>
void under_overlays(Draw draw) {
    if (!preview_window())
        return;
    overlay_before_blit();
    // Set after the callbacks have run, since they may leave another port current.
    win_set_port(preview_window());
    draw();
    overlay_after_blit();
}

} // namespace

void overlay_before_blit() {
    call_both(&OverlayCallbacks::before);
    frame_outline_take_off();
}

// The marks go over the dimming, which keeps what it covers.
void overlay_after_blit() {
    frame_outline_put_back();
    call_both(&OverlayCallbacks::after);
}

void view_draw_row(int row, std::span<const Pixel> pixels) {
    const PreviewFrame& frame = preview_frame();
    gfx_move_to(view_image_to_window(0, row));
    if (frame.zoom == 1)
        gfx_draw_pixels(frame.width, 1, pixels);
    else
        gfx_draw_pixels_scaled(frame.width, 1, pixels, frame.zoom);
}

// A row drawn over takes the dimming with it on its own lines only, so only those are dimmed again.
void view_blit_row(int row, std::span<const Pixel> pixels) {
    if (!preview_window())
        return;
    call_both(&OverlayCallbacks::before);
    win_set_port(preview_window());
    view_draw_row(row, pixels);
    const PreviewFrame& frame = preview_frame();
    // The strip that the row has just covered: in a frame 320 wide at zoom 2 it is 640 by 2 window
    // pixels. The dimming goes back before the marks, which belong on top.
    frame_outline_put_back_in(rect_at(view_image_to_window(0, row), {frame.width * frame.zoom, frame.zoom}));
    call_both(&OverlayCallbacks::after);
}

void view_blit_image_row(int row) {
    if (frame_buffers_exist())
        view_blit_row(row, displayed_row(row));
}

void view_blit_rows() {
    if (!frame_buffers_exist())
        return;
    under_overlays([] {
        for (int row = 0; row < preview_frame().height; ++row)
            view_draw_row(row, displayed_row(row));
    });
}

void view_show_rows(RowsShown what, int row) {
    switch (what) {
    case RowsShown::finished_row: return view_blit_image_row(row);
    case RowsShown::unfinished_row: return row_indicator_draw(row);
    case RowsShown::whole_image: return view_blit_rows();
    }
}
