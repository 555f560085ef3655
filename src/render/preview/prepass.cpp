/*
 * Finds the first surface at each preview pixel and stores it as a hit record. A depth-buffered
 * scan of the triangles fills a Visibility, and first_hits_build then meets each covered pixel's
 * ray with the winning face. Both steps serve events as they go, so an event can ask for another
 * pass or free the records meanwhile. The shared `prepass` state shows this, and prepass_run
 * starts over until a pass ends without it.
 */
#include "render/preview/prepass.h"

#include "foundation/memory.h"
#include "foundation/non_copyable.h"
#include "foundation/progress.h"
#include "render/flags.h"
#include "render/hooks.h"
#include "render/preview/frame_buffers.h"
#include "render/preview/hit_records.h"
#include "render/preview/reshade.h"
#include "render/scan/polygon.h"
#include "render/shade/background.h"
#include "render/trace/kernels.h"
#include "scene/geometry/geometry.h"
#include "scene/material/material.h"
#include "scene/stage/camera.h"
#include "system/machine.h"

namespace {

constexpr int triangle_bar = 0, row_bar = 1;

/// Events are served after this many triangles, or sooner when those have covered that many pixels.
constexpr int triangles_between_events = 512;
constexpr int pixels_between_events = 4'000'000;

constexpr std::uint8_t no_material = 0xFF;
constexpr Pixel outline_colour = 0x000000;

// A request made during a pass only sets asked_again, because the running pass still has its
// buffers and loops on the stack. It stops at its next check and start_over clears the request.
struct Prepass {
    bool under_way = false;
    bool asked_again = false;

    /// Whether an event has pulled the scene or the frame from under the pass.
    bool outdated() const { return asked_again || !hit_records_exist(); }
} prepass;

/// Marks the pre-pass as under way for its length.
class PrepassScope : NonCopyable {
public:
    PrepassScope() { prepass.under_way = render_flags().prepass_running = true; }
    ~PrepassScope() { prepass.under_way = render_flags().prepass_running = false; }
};

/// False when the step under way is to stop.
bool serve_events() {
    // Comes before the tests, since the events served here can change what they read.
    progress_serve(Pump::with_mouse);
    return !progress_cancelled() && !progress_ending() && !prepass.outdated();
}

/// The nearest triangle so far at each pixel.
struct Visibility {
    // Copied once, so the buffers keep their row length even if an event resizes the frame.
    const int width = preview_frame().width, height = preview_frame().height;
    // Zero stands for infinitely far: a surface at z = 4 enters 0.25, and one at z = 2 replaces it
    // with 0.5.
    MemVector<double> depth_buffer = MemVector<double>(width * height, 0); ///< 1 / z
    MemVector<std::int32_t> polygon_buffer = MemVector<std::int32_t>(width * height, no_face);
    MemVector<std::uint8_t> material_buffer = MemVector<std::uint8_t>(width * height, no_material);
};

/// Returns how many pixels the triangle covers. At equal depth the one drawn first stays.
int polygon_scan_convert(Visibility& seen, const RasterProjection& projection, int index) {
    const Triangle face = face_store()[index];
    // A hidden material covers nothing, so its triangles do not use up the pixel allowance of a
    // batch.
    if (material_at(face.material).flags & MAT_HIDDEN)
        return 0;
    int covered = 0;
    polygon_for_each_span(projection.project(face), seen.width, [&](int row, ScanSpan span) {
        // Keeps rows outside the picture from becoming offsets outside the buffers.
        if (row < 0 || row >= seen.height)
            return;
        const int first = row * seen.width + span.first, count = span.end - span.first;
        double* const depths = seen.depth_buffer.data() + first;
        std::int32_t* const polygons = seen.polygon_buffer.data() + first;
        std::uint8_t* const materials = seen.material_buffer.data() + first;
        for (int step = 0; step < count; ++step, span.w += span.dw) {
            if (depths[step] < span.w) {
                depths[step] = span.w;
                polygons[step] = index;
                materials[step] = static_cast<std::uint8_t>(face.material);
            }
        }
        // Counts the whole span, even where something nearer hides it, because the count measures
        // work done.
        covered += count;
    });
    return covered;
}

/// Shows the borders between materials, so that the scene takes shape before any pixel is shaded.
void outline_picture_draw(const Visibility& seen) {
    for (int row = 0; row < seen.height; ++row) {
        const std::uint8_t* const here = &seen.material_buffer[row * seen.width];
        // The top row has no row above and is compared with itself.
        const std::uint8_t* const above = row + 1 < seen.height ? here + seen.width : here;
        const std::span<Pixel> pixels = displayed_row(row);
        for (int x = 0; x + 1 < seen.width; ++x) {
            // Looks only right and up, which keeps the lines thin: in a row of materials 3 3 7 7
            // with the same above, only the second pixel turns black.
            const bool inside = here[x] == here[x + 1] && here[x] == above[x] && here[x] == above[x + 1];
            pixels[x] = inside ? preview_blank_colour : outline_colour;
        }
        pixels.back() = preview_blank_colour;
    }
    if (!render_flags().view_blit_suspended)
        render_hooks().on_rows_shown(RowsShown::whole_image, 0);
}

void triangles_scan(Visibility& seen) {
    const int count = face_total();
    const int outline_interval_ms = count < 8000 ? 3000 : 5000;
    std::int64_t outline_drawn = sys::clock_ms();
    const RasterProjection projection;

    progress_cancelled() = false;
    for (int next = 0; next < count && serve_events();) {
        // No outline is drawn in the last tenth, as the finished one follows soon. With 1000
        // triangles that starts at 900; with fewer than ten, the division gives 0 and no interim
        // outline appears.
        const bool nearly_done = next >= count / 10 * 9;
        if (!nearly_done && sys::clock_ms() - outline_drawn > outline_interval_ms) {
            outline_picture_draw(seen);
            outline_drawn = sys::clock_ms();
        }
        const int first = next, end = std::min(count, first + triangles_between_events);
        // The allowance is tested between triangles, so the last one of a batch may overrun it.
        // This loop also moves the outer loop's counter.
        for (int covered = 0; next < end && covered < pixels_between_events; ++next)
            covered += polygon_scan_convert(seen, projection, next);
        progress_advance(triangle_bar, next - first);
    }
}

void first_hits_build(const Visibility& seen) {
    // Cancelling the triangle scan does not end the pass: the flag is reset, and records are made
    // from what was drawn so far.
    progress_cancelled() = false;
    for (int row = 0; row < seen.height; ++row) {
        for (int column = 0; column < seen.width; ++column) {
            const int pixel = row * seen.width + column;
            // Taken at every column, so that each pixel's ray is the one that ray_direction_in_row gives a re-map.
            const Vec3 direction = ray_direction_span(column, row);
            const int face = seen.polygon_buffer[pixel];
            if (face == no_face)
                continue;
            HitRecord record;
            hit_record_pack(primary_hit(face, direction), record);
            pixel_hit_add(pixel, record);
            pixel_dependency_mark(pixel, record.material);
            // The bitmap starts full, so pixels without a face, and rows not reached after a
            // cancel, stay in the background's set.
            background_bitmap().clear(pixel);
        }
        progress_advance(row_bar, 1);
        if (!serve_events())
            return;
    }
}

void first_hits_find() {
    const ProgressWindow progress(Msg::preparing_view);
    progress_add_bar(triangle_bar, face_total(), Msg::triangles, BarLabel::counted);
    progress_add_bar(row_bar, preview_frame().height, Msg::rows);
    const BusyScope busy(Busy::cursor);

    Visibility seen;
    triangles_scan(seen);
    // Must come before the outline is drawn, as the displayed image may no longer have the size of
    // `seen`.
    if (prepass.outdated())
        return;
    progress_fill(triangle_bar);
    outline_picture_draw(seen);
    seen.depth_buffer = MemVector<double>(); // Makes room for the records.
    first_hits_build(seen);
}

void frame_follow_request(int display_scale) {
    const PreviewFrame& frame = preview_frame();
    // The request is in units before scaling, so a change of display scale has to be tested
    // separately.
    if (frame_buffers_exist() && frame.scale == display_scale &&
        preview_size_requested() == PreviewSize{frame.units_width(), frame.units_height()})
        return;
    frame_buffers_create(display_scale);
    render_hooks().on_frame_resized();
}

void start_over(int display_scale) {
    // Cleared first, so that a request made during the steps below still counts.
    prepass.asked_again = false;
    frame_follow_request(display_scale);
    for (int material = 0; material < material_count(); ++material)
        render_hooks().on_material_seen(material, false);
    scene_render_caches_free();

    view_set_preview_frame();
    view_build();
    background_prepare();
    // Needs the frame's final size, and makes outdated() false again after records were freed.
    hit_records_create();
    background_bitmap() = PixelBitmap(preview_frame().pixel_count(), true);
}

} // namespace

void prepass_run(int display_scale) {
    if (prepass.under_way) {
        prepass.asked_again = true;
        return;
    }
    {
        const PrepassScope scope;
        do {
            start_over(display_scale);
            // Without triangles there is nothing to scan, and each pixel keeps the background that
            // start_over gave it.
            if (face_total() > 0)
                first_hits_find();
        } while (prepass.outdated());
    }
    // Runs after the scope has closed, when prepass_under_way() is false again.
    work_sets_alloc();
}

bool prepass_under_way() {
    return prepass.under_way;
}
