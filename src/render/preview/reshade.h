// render/preview/reshade.h: which pixels depend on what, and which must be shaded again.
//
// Each material, and the background, has a bitmap of the pixels whose colour it enters, directly or through mirrors and
// glass. An edit adds such a bitmap to up to three work sets, which the main loop consumes: pixels to shade again,
// pixels whose first hit must be re-mapped before that, and pixels whose dependencies must be recorded anew. Only the
// first causes work. Until the first pre-pass there are no bitmaps, and marking does nothing.
#pragma once

#include "render/preview/pixel_bitmap.h"

struct WorkSets {
    PixelBitmap reshade_bitmap;
    PixelBitmap remap_bitmap;
    PixelBitmap retrack_bitmap;
    bool reshade_pending = false; ///< Some pixel may be marked in `reshade_bitmap`.
    bool reshade_restart = true;  ///< The walk is to start again from the top row.
};

WorkSets& work_sets();

/// Marks every pixel to be shaded and re-tracked; the last step of a pre-pass.
void work_sets_alloc();

/// The pixels that depend on a material; null when none has since the last pre-pass.
PixelBitmap* dependency_bitmap(int material);
/// The same, made empty when there is none; the material then counts as visible.
PixelBitmap& dependency_bitmap_get(int material);
/// Follows a material that is taken out of the table and put back at another index.
void dependency_bitmap_move(int from, int to);
/// Forgets the pixels of a material that leaves the table.
void dependency_bitmap_forget(int material);
/// The pixels of which some ray leaves the scene.
PixelBitmap& background_bitmap();

/// Records that a pixel depends on a material.
inline void pixel_dependency_mark(int pixel, int material) {
    dependency_bitmap_get(material).set(pixel);
}
/// Records that an opaque face of a material blocks a light of a pixel. These bitmaps only grow until the next
/// pre-pass, since the hits keep the shadows that they found and do not test them again.
void pixel_shadow_mark(int pixel, int material);
/// For an edit after which the faces of a material may let light through: their shadows are tested again.
void reshade_shadows_of(int material);

/// Takes some pixels of one word out of every dependency bitmap, for the shading to enter them anew.
void pixel_dependencies_clear(int word, PixelBitmap::Word pixels);

/// These set scene_modified when they mark a pixel. A null bitmap marks nothing.
void reshade_all();
void reshade_add_bitmap(const PixelBitmap* bitmap);
void reshade_current_material();
/// Every pixel that depends on any material: for an edit of the lights, whose cached shadows look after themselves.
void reshade_all_materials();

/// For an edit that moves texture coordinates or bends rays.
void reshade_remap_add_bitmap(const PixelBitmap* bitmap);
void reshade_remap_current();

/// For an edit that can change which materials a pixel depends on.
void reshade_retrack_add_bitmap(const PixelBitmap* bitmap);
void reshade_retrack_current();
void reshade_retrack_all();

/// Asks for what an edit of the scene needs of the preview and the ray caches, given the `CHANGED_` bits of
/// `on_scene_changed`, all but a changed look, for which the caller decides what else the edit means.
void reshade_follow_edit(int what);

/// Frees the dependency bitmaps and the work sets.
void reshade_bitmaps_free();

/// Frees all that the preview knows about the scene: hit records, dependency bitmaps and picks. To be called before
/// materials or triangles go; until the next pre-pass nothing is shaded.
void scene_render_caches_free();
