/*
 * Walks the marked pixels word by word and shades them until time runs out. The position is kept
 * in `walk` between calls, while the marks live in the shared work sets, so each call resumes
 * where the last one stopped. Within a word, stale dependencies go first, then hits are re-mapped,
 * then colours are computed.
 */
#include "render/preview/shade_slice.h"

#include "render/flags.h"
#include "render/hooks.h"
#include "render/preview/frame_buffers.h"
#include "render/preview/hit_records.h"
#include "render/preview/pixel_shade.h"
#include "render/preview/prepass.h"
#include "render/preview/reshade.h"
#include "render/trace/octree.h"
#include "scene/stage/view.h"
#include "system/machine.h"

#include <bit>
#include <utility>

namespace {

using Word = PixelBitmap::Word;

constexpr int slice_ms = 25;

/// Where the walk over the marked pixels stands.
struct Walk {
    int row = 0, column = 0;
    bool row_touched = false;
} walk;

/// Shades the marked pixels of the word at which the walk stands; false when it has none.
bool shade_word(const ShadeContext& context) {
    WorkSets& work = work_sets();
    // A word must not straddle two rows, so the width has to be a multiple of `word_bits`. If that
    // were 64, row 2 and column 128 at width 640 would give (1280 + 128) / 64 = 22.
    const int word = (walk.row * preview_frame().width + walk.column) / PixelBitmap::word_bits;
    const Word marked = std::exchange(work.reshade_bitmap.words()[word], 0);
    if (marked == 0)
        return false;

    // Takes out only bits that are being shaded: from 1110 with 0110 marked it returns 0110 and
    // leaves 1000 for later.
    const auto take_marked = [&](PixelBitmap& work_set) {
        Word& bits = work_set.words()[word];
        return std::exchange(bits, bits & ~marked) & marked;
    };
    const Word remapped = take_marked(work.remap_bitmap);
    // Must precede the shading, which enters these pixels anew.
    if (const Word retracked = take_marked(work.retrack_bitmap) | remapped)
        pixel_dependencies_clear(word, retracked);

    const std::span<Pixel> pixels = displayed_row(walk.row);
    for (Word rest = marked; rest != 0; rest &= rest - 1) {
        const int bit = std::countr_zero(rest), column = walk.column + bit;
        if (remapped >> bit & 1)
            pixel_remap(column, walk.row);
        pixels[column] = pixel_shade(context, column, walk.row);
    }
    walk.row_touched = true;
    return true;
}

/// Moves on by a word. Past the bottom row the walk is over, unless pixels were marked behind it.
void walk_advance() {
    walk.column += PixelBitmap::word_bits;
    if (walk.column < preview_frame().width)
        return;
    if (walk.row_touched && !render_flags().view_blit_suspended)
        render_hooks().on_rows_shown(RowsShown::finished_row, walk.row);
    walk = {.row = walk.row - 1};
    if (walk.row < 0) {
        work_sets().reshade_restart = true;
        work_sets().reshade_pending = work_sets().reshade_bitmap.any();
    }
}

} // namespace

bool preview_shade_slice() {
    const std::int64_t deadline = sys::clock_ms() + slice_ms;
    const ShadeContext context = shade_context();
    hit_records_follow_lights();

    WorkSets& work = work_sets();
    // The octree must be complete before any ray is cast. At least one step is done per call, so
    // repeated calls get there.
    if (work.reshade_pending && context.casts_rays())
        while (!octree_build_step())
            if (sys::clock_ms() >= deadline)
                return true;

    while (work.reshade_pending) {
        if (std::exchange(work.reshade_restart, false))
            walk = {.row = preview_frame().height - 1};
        const bool worked = shade_word(context);
        walk_advance();
        // Words without marks skip the clock, and one marked word is shaded even past the
        // deadline, so every slice gets further.
        if (worked && sys::clock_ms() >= deadline) {
            // If the word ended its row, `walk_advance` has reported it and reset `row_touched`,
            // so no row is reported twice.
            if (walk.row_touched && !render_flags().view_blit_suspended)
                render_hooks().on_rows_shown(RowsShown::unfinished_row, walk.row);
            break;
        }
    }
    return work.reshade_pending;
}

void preview_shade_pending() {
    while (preview_shade_slice()) {
    }
}
