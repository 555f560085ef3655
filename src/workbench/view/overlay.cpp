#include "workbench/view/overlay.h"

#include "foundation/errors.h"
#include "render/preview/frame_buffers.h"
#include "scene/stage/view.h"
#include "toolkit/window/drawing.h"
#include "workbench/view/frame_outline.h"
#include "workbench/view/preview_window.h"

#include <utility>
#include <vector>

namespace {

struct OverlayStack {
    OverlayCallbacks current;
    std::vector<OverlayCallbacks> saved;

    void push(std::string_view complaint) {
        if (saved.size() == INDIQ_DEPTH)
            err_fatal(complaint);
        saved.push_back(current);
    }

    void pop(std::string_view complaint) {
        if (saved.empty())
            err_fatal(complaint);
        current = std::move(saved.back());
        saved.pop_back();
    }
};

// Never destroyed, so that an owner in another module may still give its pair back while the program ends.
OverlayStack& overlay_stack = *new OverlayStack;
OverlayStack& drag_stack = *new OverlayStack;

void call_both(std::function<void()> OverlayCallbacks::*which) {
    for (const OverlayStack* stack : {&overlay_stack, &drag_stack})
        if (const std::function<void()> callback = stack->current.*which) // A copy: it may replace itself.
            callback();
}

template <class Draw>
void under_overlays(Draw draw) {
    if (!preview_window())
        return;
    overlay_before_blit();
    win_set_port(preview_window());
    draw();
    overlay_after_blit();
}

} // namespace

OverlayCallbacks& overlay() {
    return overlay_stack.current;
}

OverlayCallbacks& drag_overlay() {
    return drag_stack.current;
}

void indiq_reset() {
    overlay_stack.saved.clear();
    drag_stack.saved.clear();
}

void indiq_push() {
    overlay_stack.push("indiq push overflow\n");
}

void indiq_pop() {
    overlay_stack.pop("indiq pop overflow\n");
}

void indiq_drag_push() {
    drag_stack.push("indiq drag push overflow\n");
}

void indiq_pop_drag() {
    drag_stack.pop("indiq pop drag overflow\n");
}

DragOverlayScope::DragOverlayScope(OverlayCallbacks pair) : depth_(drag_stack.saved.size()) {
    indiq_drag_push();
    drag_overlay() = std::move(pair);
}

DragOverlayScope::~DragOverlayScope() {
    if (drag_stack.saved.size() > depth_)
        indiq_pop_drag();
}

void overlay_before_blit() {
    call_both(&OverlayCallbacks::before);
    frame_outline_take_off();
}

void overlay_after_blit() {
    call_both(&OverlayCallbacks::after);
    frame_outline_put_back();
}

void view_draw_row(int row, std::span<const Pixel> pixels) {
    const PreviewFrame& frame = preview_frame();
    gfx_move_to(view_image_to_window(0, row));
    if (frame.zoom == 1)
        gfx_draw_pixels(frame.width, 1, pixels);
    else
        gfx_draw_pixels_scaled(frame.width, 1, pixels, frame.zoom);
}

// A row drawn over takes the frame's edges with it on its own lines only, so only those are put back there.
void view_blit_row(int row, std::span<const Pixel> pixels) {
    if (!preview_window())
        return;
    call_both(&OverlayCallbacks::before);
    win_set_port(preview_window());
    view_draw_row(row, pixels);
    const PreviewFrame& frame = preview_frame();
    call_both(&OverlayCallbacks::after);
    frame_outline_put_back_in(rect_at(view_image_to_window(0, row), {frame.width * frame.zoom, frame.zoom}));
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
