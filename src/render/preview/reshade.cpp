/*
 * Turns an edit of a material into marks on the pixels that show it or lie in its shadow.
 * Dependencies and shadows are recorded pixel by pixel in one bitmap per material, made at the
 * first mark with the preview's pixel count of that moment. An edit merges such bitmaps into the
 * work sets, and the shading slices take the marks out again. All functions share one state,
 * `bitmaps`, so a change of preview size needs the bitmaps made anew.
 */
#include "render/preview/reshade.h"

#include "foundation/check.h"
#include "render/hooks.h"
#include "render/preview/hit_records.h"
#include "render/trace/kernels.h"
#include "render/trace/octree.h"
#include "scene/hooks.h"
#include "scene/material/current.h"
#include "scene/modified.h"
#include "scene/stage/reorder.h"
#include "scene/stage/view.h"

#include <array>

namespace {

struct Bitmaps {
    WorkSets work;
    std::array<PixelBitmap, MATERIALS_MAX> materials;
    std::array<PixelBitmap, MATERIALS_MAX> shadows; ///< Of the pixels whose light a material's opaque faces block.
    PixelBitmap background;
} bitmaps;

void add_to(PixelBitmap& work_set, const PixelBitmap* bitmap) {
    if (bitmap)
        work_set.add(*bitmap);
}

const PixelBitmap* current_material_bitmap() {
    return dependency_bitmap(material_current());
}

} // namespace

WorkSets& work_sets() {
    return bitmaps.work;
}

void work_sets_alloc() {
    const int pixels = preview_frame().pixel_count();
    // The re-map set starts empty while the other two start full. Replacing the whole struct also
    // drops marks and a walk position that belonged to the former size.
    bitmaps.work = {.reshade_bitmap = PixelBitmap(pixels, true),
                    .remap_bitmap = PixelBitmap(pixels),
                    .retrack_bitmap = PixelBitmap(pixels, true),
                    .reshade_pending = true,
                    .reshade_restart = true};
}

PixelBitmap* dependency_bitmap(int material) {
    const bool exists = material >= 0 && material < MATERIALS_MAX && bitmaps.materials[material].allocated();
    return exists ? &bitmaps.materials[material] : nullptr;
}

// Only the call that makes the bitmap sets the flag and tells the hook; later marks cost one test.
// An index from `material_count()` up to the maximum gets a bitmap but neither flag nor hook,
// since the table has no entry for it.
PixelBitmap& dependency_bitmap_get(int material) {
    CHECK(material >= 0 && material < MATERIALS_MAX);
    PixelBitmap& bitmap = bitmaps.materials[material];
    if (!bitmap.allocated()) [[unlikely]] {
        bitmap = PixelBitmap(preview_frame().pixel_count());
        if (material < material_count()) {
            material_at(material).flags |= MAT_HAS_BITMAP;
            render_hooks().on_material_seen(material, true);
        }
    }
    return bitmap;
}

void dependency_bitmap_move(int from, int to) {
    // Both lists must move alike, or a material would take over the shadows of another.
    list_move<PixelBitmap>(bitmaps.materials, from, to);
    list_move<PixelBitmap>(bitmaps.shadows, from, to);
}

void dependency_bitmap_forget(int material) {
    if (material >= 0 && material < MATERIALS_MAX)
        bitmaps.materials[material] = bitmaps.shadows[material] = {};
}

void pixel_shadow_mark(int pixel, int material) {
    CHECK(material >= 0 && material < MATERIALS_MAX);
    PixelBitmap& bitmap = bitmaps.shadows[material];
    if (!bitmap.allocated()) [[unlikely]]
        bitmap = PixelBitmap(preview_frame().pixel_count());
    bitmap.set(pixel);
}

void reshade_shadows_of(int material) {
    if (material < 0 || material >= MATERIALS_MAX)
        return;
    // A re-map traces the pixel's rays again, and so forgets the shadows that its hits keep.
    reshade_add_bitmap(&bitmaps.shadows[material]);
    // Marks in the re-map set wait until the same pixel is marked for shading, so both sets need
    // these bits.
    reshade_remap_add_bitmap(&bitmaps.shadows[material]);
}

PixelBitmap& background_bitmap() {
    return bitmaps.background;
}

// Bit n of `pixels` stands for pixel n of the word: 0110 takes out its second and third pixel.
// Shadow bitmaps are left as they are. The background bitmap must already be allocated, as it is
// indexed without a test.
void pixel_dependencies_clear(int word, PixelBitmap::Word pixels) {
    for (PixelBitmap& bitmap : std::span(bitmaps.materials).first(material_count()))
        if (bitmap.allocated())
            bitmap.words()[word] &= ~pixels;
    bitmaps.background.words()[word] &= ~pixels;
}

void reshade_all() {
    bitmaps.work.reshade_bitmap.fill();
    // Without an allocated set nothing may be pending, or the walk would index an empty bitmap.
    bitmaps.work.reshade_pending = bitmaps.work.reshade_bitmap.allocated();
    scene_modified() = true;
}

void reshade_add_bitmap(const PixelBitmap* bitmap) {
    if (bitmap && bitmaps.work.reshade_bitmap.add(*bitmap)) {
        bitmaps.work.reshade_pending = true;
        scene_modified() = true;
    }
}

void reshade_current_material() {
    reshade_add_bitmap(current_material_bitmap());
}

void reshade_all_materials() {
    for (int material = 0; material < material_count(); ++material)
        reshade_add_bitmap(dependency_bitmap(material));
}

void reshade_remap_add_bitmap(const PixelBitmap* bitmap) {
    add_to(bitmaps.work.remap_bitmap, bitmap);
}

void reshade_remap_current() {
    reshade_remap_add_bitmap(current_material_bitmap());
}

void reshade_retrack_add_bitmap(const PixelBitmap* bitmap) {
    add_to(bitmaps.work.retrack_bitmap, bitmap);
}

void reshade_retrack_current() {
    reshade_retrack_add_bitmap(current_material_bitmap());
}

void reshade_retrack_all() {
    bitmaps.work.retrack_bitmap.fill();
}

// Works on the current material, so that must be the edited one. Bits may be combined. Apart from
// the shadowed pixels nothing is marked for shading here: the re-track and re-map marks take
// effect once the caller marks the same pixels.
void reshade_follow_edit(int what) {
    if (what & CHANGED_FACES)
        octree_invalidate();
    if (what & CHANGED_RAYS) {
        reshade_retrack_current();
        reshade_shadows_of(material_current());
    }
    if (what & CHANGED_MAPPING)
        reshade_remap_current();
    if (what & CHANGED_NORMALS)
        normal_cache_reset();
}

void reshade_bitmaps_free() {
    // The defaults leave `reshade_pending` false, which keeps a slice from touching the freed
    // sets, and `reshade_restart` true.
    bitmaps = {};
}

void scene_render_caches_free() {
    reshade_bitmaps_free();
    hit_records_free();
    for (Material& material : material_table()) {
        // The flag stands for an allocated bitmap, so it goes with them; `dependency_bitmap_get`
        // sets it again.
        material.flags &= ~MAT_HAS_BITMAP;
        material.pick = hit_none;
    }
}
