/*
 * Keeps the displayed image as one array of pixels, row after row from the bottom, in the size
 * that frame_buffers_create gives the preview frame. An empty array means that there are no
 * buffers.
 */
#include "render/preview/frame_buffers.h"

#include "foundation/check.h"
#include "foundation/memory.h"
#include "render/preview/reshade.h"
#include "scene/stage/view.h"

namespace {

MemVector<Pixel> displayed_image;

} // namespace

void frame_buffers_create(int display_scale) {
    scene_render_caches_free();
    frame_buffers_free();
    PreviewFrame& frame = preview_frame();
    frame.scale = display_scale;
    frame.width = preview_size_requested().width * frame.scale;
    frame.height = preview_size_requested().height * frame.scale;
    // Comes last, as pixel_count needs the width and height set just above.
    displayed_image.assign(frame.pixel_count(), preview_blank_colour);
}

void frame_buffers_free() {
    displayed_image = MemVector<Pixel>();
}

bool frame_buffers_exist() {
    return !displayed_image.empty();
}

std::span<Pixel> displayed_row(int row) {
    const int width = preview_frame().width;
    CHECK(row >= 0 && row < std::ssize(displayed_image) / width);
    return std::span(displayed_image).subspan(row * width, width);
}
