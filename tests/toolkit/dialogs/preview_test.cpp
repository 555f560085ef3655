/*
 * Checks the preview by comparing pictures of small scenes, mostly at 128 by 96 pixels. A prepass
 * finds what each pixel sees and keeps it as hit records and as one bitmap of dependent pixels per
 * material; shading then colours the pixels that are marked as pending. Edits reach the marking
 * through the scene hooks that the fixture installs, or through explicit reshade calls where a
 * test writes to the settings directly. A full prepass with shading serves as the reference for
 * partial reshading, and the render to a file as a second one.
 */
#include "render/hooks.h"
#include "render/preview/frame_buffers.h"
#include "render/preview/hit_records.h"
#include "render/preview/prepass.h"
#include "render/preview/reshade.h"
#include "render/preview/shade_slice.h"
#include "render/shade/background.h"
#include "render/trace/queries.h"
#include "scene/geometry/geometry.h"
#include "scene/hooks.h"
#include "scene/material/accessors.h"
#include "scene/material/current.h"
#include "scene/material/textures.h"
#include "scene/modified.h"
#include "scene/stage/camera.h"
#include "scene/stage/render_settings.h"
#include "scene/stage/view.h"
#include "support/foundation/faults.h"
#include "support/foundation/test_folder.h"
#include "support/render/scene_builder.h"
#include "toolkit/dialogs/progress.h"
#include "toolkit/widgets/timers.h"
#include "toolkit/window/window.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

namespace {

constexpr int width = 128, height = 96;
constexpr RgbColour white{255, 255, 255};

// Copies the shown rows in reverse order, since the two count rows from opposite ends: displayed
// row 0 becomes row 95 of a picture 96 high. The size comes from the frame, because some tests ask
// for another one.
Picture displayed_picture() {
    Picture picture{preview_frame().width, preview_frame().height};
    for (int row = 0; row < picture.height; ++row)
        std::ranges::copy(displayed_row(row), picture.row(picture.height - 1 - row).begin());
    return picture;
}

// Runs the prepass again before shading, so changes to the scene, camera or switches count even if
// nothing has marked them.
Picture fresh_preview() {
    prepass_run(win_display_scale());
    preview_shade_pending();
    return displayed_picture();
}

// Reads pixel 64, 48, so it fits only tests that keep the fixture's size.
RgbColour centre_colour() {
    return to_rgb(fresh_preview().at(width / 2, height / 2));
}

class Preview : public testing::Test {
protected:
    Preview() {
        progress_display_install(&progress_window_display());
        preview_size_request(width, height);
        // Makes the material setters mark pixels by themselves. A changed look also marks the
        // pixels of the current material, so a test must select the material before it sets
        // anything.
        scene_hooks().on_scene_changed = [](int what) {
            reshade_follow_edit(what);
            if (what & CHANGED_LOOK)
                reshade_current_material();
        };
    }
    ~Preview() override {
        // Runs before the members are destroyed, so the caches go while the scene that they
        // describe still exists.
        scene_render_caches_free();
        scene_hooks() = {};
        render_hooks() = {};
        progress_display_install(nullptr);
    }

    /// In the order in which `furnish` makes them.
    enum : int { ground, mirror, glass, ball, poster, behind_eye };

    /// A little of everything, including a box that only the mirror shows.
    void furnish() {
        // The order of these calls must match the enum above, whose values are used as material
        // indexes.
        scene.material({.diffuse = {150, 140, 120}});
        scene.material({.diffuse = {20, 20, 20}, .reflection = {200, 200, 200}});
        scene.material({.diffuse = {20, 30, 20}, .transparency = {120, 220, 160}, .refr_index = 1.3});
        scene.material({.diffuse = {200, 40, 40}, .specular = white});
        scene.material(poster_tree());
        scene.material({.diffuse = {40, 40, 220}});
        scene.box(ground, {-400, -10, -600}, {400, 0, 300});
        scene.quad(mirror, {{{-190, 1, 200}, {0, 1, 200}, {0, 150, 200}, {-190, 150, 200}}});
        scene.box(glass, {20, 1, -60}, {100, 90, -40});
        scene.sphere(ball, {-60, 41, 40}, 40, 6);
        scene.quad(poster, {{{20, 1, 150}, {180, 1, 150}, {180, 130, 150}, {20, 130, 150}}});
        // The eye is at z -320 and looks towards larger z, so this box at z -500 to -450 lies
        // behind it and is visible only by way of the mirror at z 200.
        scene.box(behind_eye, {-300, 1, -500}, {-100, 120, -450});
        scene.light({200, 400, -300}, {200, 200, 200});
        scene.light({-300, 200, -100}, {90, 70, 50});
        ambient_colour() = {30, 30, 30};
        scene.look({0, 90, -320}, {0, 50, 0});
    }

    PropTree poster_tree() {
        Picture image(4, 4);
        for (int index = 0; index < 16; ++index)
            image.pixels[index] = make_pixel(index * 71, index * 113, index * 29);
        // The file has to exist before the texture is loaded from the same folder below.
        EXPECT_TRUE(picture_save("poster.tga", image));
        // The poster measures 160 by 129, so a map of 70 by 70 repeats in both directions.
        auto map = std::make_unique<MapNode>(MapParameters{.proj_axis = {0, 0, 1},
                                                           .u_axis = {1, 0, 0},
                                                           .v_axis = {0, 1, 0},
                                                           .width = 70,
                                                           .height = 70,
                                                           .map_flags = MAP_REPEAT_U | MAP_REPEAT_V,
                                                           .tex = tex_acquire("poster.tga", -1, folder.path())});
        EXPECT_TRUE(tex_load(*map->tex));
        prop_block_flags(map->own);
        material_map_axes_update(*map);
        map->child = leaf_tree({.diffuse = white});
        return map;
    }

    // Declared before the scene and so destroyed after it.
    TestFolder folder;
    SceneBuilder scene;
};

// Makes a material and the root of its tree current, which is what the setters called after it act
// on. It changes no property itself.
void edit(int material) {
    material_select(material);
    material_node_select(material_cur_tree());
    material_node_update();
}

/// Shades what an edit has marked, and checks that this is all that is shaded and that nothing more was needed.
void expect_reshading_suffices() {
    // A tag in the top byte, which colours leave clear. Shading writes a plain colour over it, so
    // a pixel that still has the tag was not shaded, even if its new colour would equal the old
    // one.
    constexpr Pixel untouched = 0xFF000000;
    const Picture before = displayed_picture();
    // A copy, taken before the shading, of what the edit has marked.
    const PixelBitmap marked = work_sets().reshade_bitmap;
    for (int row = 0; row < height; ++row)
        for (Pixel& pixel : displayed_row(row))
            pixel |= untouched;

    preview_shade_pending();
    int wrongly_shaded = 0;
    for (int pixel = 0; pixel < width * height; ++pixel) {
        Pixel& shown = displayed_row(pixel / width)[pixel % width];
        // Counts both kinds of error: a marked pixel that kept its tag (true == true) and an
        // unmarked pixel that lost it (false == false).
        wrongly_shaded += marked.test(pixel) == (shown >= untouched);
        // The tag must go before the picture is compared or shown again.
        shown &= ~untouched;
    }
    EXPECT_EQ(wrongly_shaded, 0);

    const Picture reshaded = displayed_picture();
    // An edit without a visible effect would pass the other checks and prove nothing.
    EXPECT_LT(picture_agreement(reshaded, before, 2), 0.999) << "the edit does not show";
    // The fresh preview also leaves complete records for the next edit in a list.
    EXPECT_TRUE(pictures_agree(reshaded, fresh_preview(), 2));
}

TEST_F(Preview, ReshadingAfterAnEditEqualsAFreshPreview) {
    // A plain assignment to a light announces nothing to the scene hooks, so the pixels are marked
    // by hand.
    const auto move_light = [] {
        lights()[0].position = {-100, 300, -350};
        reshade_all_materials();
    };
    // The edits build on each other: each is applied to the scene as the ones before have left it.
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"colour",
         [] {
             edit(ground), material_diffuse_set({60, 160, 60});
         }},
        {"colour, seen only in the mirror",
         [] {
             edit(behind_eye), material_diffuse_set({250, 250, 0});
         }},
        {"highlight", [] { edit(ball), material_shininess_set(1); }},
        {"reflection",
         [] {
             edit(ball), material_reflection_set({180, 180, 180});
         }},
        {"smoothing", [] { edit(ball), material_smoothing_set(0.01, false); }},
        {"refraction", [] { edit(glass), material_refraction_set(1.9); }},
        {"texture size", [] { edit(poster), material_map_size_set(30, 45); }},
        {"bump", [] { edit(poster), material_map_bump_set(1); }},
        {"light moved", move_light},
        {"lights reordered", [] { light_move(0, 1), light_switch(lights()[0]), reshade_all_materials(); }},
        {"light deleted", [] { light_delete(1), reshade_all_materials(); }},
        {"background",
         [] {
             background_settings() = {.bg_up = {0, 1, 0}};
             // Prepared before marking, and only the pixels that show background are marked.
             background_prepare();
             reshade_add_bitmap(&background_bitmap());
         }},
        {"atmosphere",
         [] { atmosphere_settings() = {.atm_on = true, .atm_near2 = 1e4, .atm_far2 = 4e5}, reshade_all(); }},
    };
    furnish();
    fresh_preview();
    for (const auto& [name, apply] : edits) {
        SCOPED_TRACE(name);
        apply();
        expect_reshading_suffices();
    }
}

TEST_F(Preview, WhatAnEditRevealsIsReachedByTheNextEdit) {
    furnish();
    shading_switches().switch_shadows = false; // Shadows do not follow a change of transparency.
    // With a mirror that reflects nothing, no ray reaches the box behind the eye, which therefore
    // has no bitmap at all.
    edit(mirror), material_reflection_set({});
    fresh_preview();
    EXPECT_EQ(dependency_bitmap(behind_eye), nullptr);

    // Each pair holds an edit that brings something into view and the material that becomes
    // visible through it.
    const std::pair<std::function<void()>, int> reveals[] = {
        {[] { edit(mirror), material_reflection_set(white); }, behind_eye},
        {[] {
             edit(ball), material_transparency_set({200, 200, 200});
         },
         ground},
        {[] { edit(glass), material_refraction_set(0.6); }, poster},
    };
    for (const auto& [reveal, material] : reveals) {
        reveal();
        // This shading has to add the newly reached pixels to the material's bitmap. The colour
        // edit that follows marks pixels from that bitmap, so pixels missed here would keep their
        // old colour.
        preview_shade_pending();
        edit(material), material_diffuse_set({255, 0, 255});
        expect_reshading_suffices();
    }

    edit(mirror), material_reflection_set({});
    preview_shade_pending();
    // Once created, the bitmap stays, but it must be emptied when the mirror stops showing the
    // box.
    EXPECT_FALSE(dependency_bitmap(behind_eye)->any());
}

TEST_F(Preview, AColourEditTracesNoRay) {
    furnish();
    shading_switches().switch_transparency = false; // Light that passes through glass is always tested again.
    const Picture before = fresh_preview();
    const int records = hit_record_count();

    // Any ray that is traced now meets this wall or the box around everything.
    const int unseen = scene.material({.diffuse = white});
    scene.wall(unseen, 100);
    scene.box(unseen, {-250, -50, -250}, {190, 190, 250});
    // Marks all pixels without a new prepass. The colours must come from the stored hits: a ray
    // traced now would bring the white material into the picture or add to the records.
    reshade_all();
    preview_shade_pending();
    EXPECT_TRUE(pictures_agree(displayed_picture(), before));
    EXPECT_EQ(hit_record_count(), records);
}

TEST_F(Preview, AgreesWithTheRenderToAFile) {
    furnish();
    const Picture preview = fresh_preview();
    EXPECT_TRUE(pictures_agree(preview, render_picture(width, height), 8, 0.9));
}

TEST_F(Preview, EachPixelSeesWhatItsRayHits) {
    furnish();
    // This view, with the pitch and the wide angle below, makes faces cross the edges of the
    // picture, where the prepass has to clip them.
    scene.look({-30, 20, -100}, {40, 60, 200}); // So close that the ground is clipped on every side.
    camera().pitch = 0.3;
    camera().focal_angle = 100;
    // A hidden material must be passed over by the prepass just as by the ray.
    material_at(glass).flags |= MAT_HIDDEN;
    prepass_run(win_display_scale());

    int wrong = 0;
    for (int pixel = 0; pixel < width * height; ++pixel) {
        RayState ray{.origin = camera().eye, .dir = ray_direction(pixel % width, pixel / width)};
        const bool hits = ray_nearest_transmit(ray, no_face);
        // Compares the prepass with a ray traced through the same pixel in three ways: the same
        // face is hit, the background bitmap is set exactly where nothing is hit, and the bitmap
        // of the material that was hit includes the pixel.
        const int index = pixel_hit_index(pixel % width, pixel / width);
        wrong += ray.face_index != (index == hit_none ? no_face : hit_record_get(index).polygon);
        wrong += hits == background_bitmap().test(pixel);
        wrong += hits && !dependency_bitmap_get(face_store()[ray.face_index].material).test(pixel);
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(Preview, TheFirstOfTwoCoplanarFacesWins) {
    // Both walls stand at z 0, so depth cannot decide between them and the first one made must win
    // at every pixel.
    scene.wall(scene.material({.glow = {200, 0, 0}}), 0);
    scene.wall(scene.material({.glow = {0, 200, 0}}), 0);
    EXPECT_THAT(fresh_preview().pixels, testing::Each(make_pixel(200, 0, 0)));
}

TEST_F(Preview, ChildRaysFollowTheSwitchesAndTheDepthLimits) {
    const int pane = scene.material({.transparency = {127, 127, 127}, .reflection = {128, 128, 128}});
    scene.wall(pane, 0);
    scene.wall(scene.material({.glow = {200, 0, 0}}), 100);
    scene.wall(scene.material({.glow = {0, 200, 0}}), -300);
    // The red wall seen through the pane gives 200 * 127 / 255 = 99, and the green one behind the
    // eye, seen by reflection, gives 200 * 128 / 255 = 100.
    EXPECT_EQ(centre_colour(), (RgbColour{99, 100, 0}));

    render_settings().reflex = 0;
    EXPECT_EQ(centre_colour(), (RgbColour{99 + 20, 40, 80})) << "half the sky in place of the reflection";
    // The wall fills the view, yet its pixels count as background because the sky now stands in
    // for the reflection. A change of the sky must reach them.
    EXPECT_TRUE(background_bitmap().test(0));
    shading_switches().switch_raytracing = false;
    // Without ray tracing the reflection adds nothing, not even sky, while the view through the
    // pane remains.
    EXPECT_EQ(centre_colour(), (RgbColour{99, 0, 0}));
    shading_switches().switch_transparency = false;
    EXPECT_EQ(centre_colour(), RgbColour{});
}

TEST_F(Preview, EndlessMirrorsAndGlassComeToAnEnd) {
    // A small picture keeps the work bounded, as each pixel leads to a long chain of rays.
    preview_size_request(32, 8);
    render_settings().reflex = render_settings().refrac = 1'000'000;
    // The depth limits are too high to stop the rays here, so something else must end them. The
    // narrow angle keeps the rays nearly at right angles to the walls, so that they bounce between
    // them instead of escaping.
    camera().focal_angle = 1;
    const int mirror_only = scene.material({.reflection = white});
    const int pane = scene.material({.transparency = {128, 128, 128}, .reflection = {128, 128, 128}});
    scene.wall(mirror_only, -300, 1e5);
    scene.wall(pane, 0, 1e5);
    scene.wall(mirror_only, 100, 1e5);
    fresh_preview();
    // More than 250 records per pixel on average, 64000 in all, show that the rays were not cut
    // off early.
    EXPECT_GT(hit_record_count(), 32 * 8 * 250);
}

TEST_F(Preview, FogLiesOverTheSurfaceAndAMirrorKeepsItsOwn) {
    scene.wall(scene.material({.reflection = white}), 0);
    scene.wall(scene.material({.glow = {0, 0, 0}}), -300);
    FogBox& box = fog_box_add({-100, -100, -150}, {100, 100, -50});
    fog_box_set_colour(box, {200, 0, 0});
    fog_box_set_density(box, 1.0 / 3);
    // Each crossing gives a quarter of the colour to the fog. The way to the mirror adds 200 / 4 =
    // 50; the reflected fog adds another 50, of which three quarters, 37, get through. Together
    // that is 87.
    EXPECT_NEAR(centre_colour().r, 200 / 4 + 200 / 4 * 3 / 4, 2)
        << "half the margin is crossed on the way to the mirror and again in what it shows";

    fog_box_set_density(box, 1);
    atmosphere_settings() = {.atm_on = true, .atm_colour = {0, 0, 200}, .atm_far2 = 100 * 100};
    // The box begins 50 from the eye and the air is complete at 100. Its share grows with the
    // square of the distance, 2500 / 10000, so a quarter is blue and the rest is the opaque red
    // fog.
    EXPECT_LE(colour_distance(centre_colour(), {150, 0, 50}), 1) << "the air reaches only as far as the box";
    // Now the air is complete well before the box, so nothing of the fog is left.
    atmosphere_settings().atm_far2 = 10;
    EXPECT_EQ(centre_colour(), (RgbColour{0, 0, 200}));
}

TEST_F(Preview, TheAirInAMirrorIsMeasuredFromTheMirror) {
    scene.wall(scene.material({.reflection = white}), 0);
    scene.wall(scene.material({.glow = {0, 200, 0}}), -600); // 400 from the eye, 600 from the mirror.
    // The share of air in the reflection is 600² / 700², about 0.73. Measured from the eye it
    // would be 400² / 700², about 0.33, and the colour would be clearly different.
    atmosphere_settings() = {.atm_on = true, .atm_colour = {0, 0, 200}, .atm_far2 = 700 * 700};
    const RgbColour file = to_rgb(render_picture(width, height).at(width / 2, height / 2));
    EXPECT_LE(colour_distance(centre_colour(), file), 1);
}

TEST_F(Preview, AFogBoxLiesOverTheSkyToo) {
    // The box covers only the middle of the view and has no surface behind it, so the corner must
    // stay plain sky.
    FogBox& before = fog_box_add({-10, -10, -150}, {10, 10, -50});
    fog_box_set_colour(before, {200, 0, 0});
    fog_box_set_density(before, 1);
    EXPECT_EQ(centre_colour(), (RgbColour{200, 0, 0}));
    EXPECT_EQ(to_rgb(displayed_picture().at(0, 0)), SceneBuilder::sky) << "beside the box";

    fog_boxes_free();
    FogBox& behind = fog_box_add({-10, -10, -400}, {10, 10, -300}); // Behind the eye.
    fog_box_set_colour(behind, {0, 200, 0});
    fog_box_set_density(behind, 1);
    scene.wall(scene.material({.reflection = white}), 0, 50);
    EXPECT_EQ(centre_colour(), (RgbColour{0, 199, 0})) << "the sky in a mirror, through the box";
}

TEST_F(Preview, AClearPaneNeitherAddsNorTakesAwayAir) {
    scene.wall(scene.material({.glow = {0, 200, 0}}), 0, 50);
    atmosphere_settings() = {.atm_on = true, .atm_colour = {0, 0, 200}, .atm_far2 = 250 * 250};
    FogBox& box = fog_box_add({-200, -200, -180}, {200, 200, -170});
    fog_box_set_colour(box, {200, 0, 0});
    // Taken before the pane is there. The way to the wall is 200 long, an air share of 200² / 250²
    // = 0.64. If the air began anew at the pane, each half would count only 100² / 250² = 0.16 and
    // the colour would change.
    const RgbColour bare = centre_colour();
    scene.wall(scene.material({.transparency = white}), -100);
    EXPECT_EQ(centre_colour(), bare);
}

TEST_F(Preview, OnlyNewlyMarkedPixelsMakeWork) {
    furnish();
    fresh_preview();
    // Cleared so that only the calls below can set it again.
    scene_modified() = false;
    edit(ball);
    reshade_remap_current();
    reshade_retrack_all();
    // None of the calls up to here marks a new pixel, so neither the pending flag nor the modified
    // flag may be set.
    reshade_add_bitmap(nullptr);
    EXPECT_FALSE(work_sets().reshade_pending || scene_modified());

    reshade_current_material();
    EXPECT_TRUE(work_sets().reshade_pending && scene_modified());
    EXPECT_EQ(work_sets().reshade_bitmap, *dependency_bitmap(ball));

    scene_render_caches_free();
    // With the caches freed there are no pixels left to mark. The call must be harmless, leave no
    // work and not bring the bitmaps back.
    reshade_all();
    EXPECT_FALSE(preview_shade_slice());
    EXPECT_EQ(pixel_hit_index(width / 2, 0), hit_none);
    EXPECT_FALSE(material_at(ball).flags & MAT_HAS_BITMAP);
}

TEST_F(Preview, AnEmptySceneShowsTheSkyAtTheSizeLastAskedFor) {
    fresh_preview();
    // The new size takes effect with the next prepass, here giving 51200 pixels.
    preview_size_request(256, 200);
    const Picture picture = fresh_preview();
    EXPECT_EQ(picture.pixels.size(), 256 * 200);
    EXPECT_THAT(picture.pixels, testing::Each(to_pixel(SceneBuilder::sky)));
}

TEST_F(Preview, AnEventThatReplacesTheSceneMakesThePrepassStartOver) {
    furnish();
    // Due at once, the timer fires while the outer prepass handles events. It replaces the scene
    // and the size and runs a prepass of its own, so the outer one must drop what it has gathered.
    // One shot keeps it from firing again in the inner run.
    timer_add(
        [] {
            scene_render_caches_free();
            SceneBuilder replacement;
            replacement.wall(replacement.material({.glow = {1, 2, 3}}), 0);
            preview_size_request(64, 64);
            prepass_run(win_display_scale());
        },
        0, TimerKind::one_shot);
    const Picture picture = fresh_preview();
    EXPECT_EQ(picture.width, 64);
    EXPECT_THAT(picture.pixels, testing::Each(make_pixel(1, 2, 3)));
}

TEST_F(Preview, IsTheSameWhenItsRecordsAreSwappedOut) {
    furnish();
    const Picture roomy = fresh_preview();
    const std::size_t records_size = hit_record_count() * sizeof(HitRecord);
    // Freed first, so that the second preview has to build its records under the limit.
    scene_render_caches_free();
    // Half of what the records need; the limit holds until the end of the test.
    const HeapLimit limit(records_size / 2);
    EXPECT_TRUE(pictures_agree(fresh_preview(), roomy));
    // Shows that memory did run short, without which the comparison would prove nothing.
    EXPECT_LT(mem_available(), 0);
}

} // namespace
