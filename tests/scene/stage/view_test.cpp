/*
 * Checks the mapping between pixels and view rays in both directions, for the preview and for a
 * render. Camera, frame and transform are shared state, and a change to them reaches the rays only
 * through view_build, so tests build again after each change. The raster has to be chosen before
 * that build. The last test stands apart and checks how a picture's name takes its extension.
 */
#include "scene/geometry/geometry.h"
#include "scene/material/material.h"
#include "scene/stage/camera.h"
#include "scene/stage/render_settings.h"
#include "scene/stage/view.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

class View : public testing::Test {
protected:
    View() {
        camera_reset();
        render_settings_reset();
        preview_frame() = {};
        view_transform() = {};
    }

    // Selects the preview's raster first, because view_build works on the raster chosen last. A
    // test of a render calls view_set_render_raster in its place.
    static void build() {
        view_set_preview_frame();
        view_build();
    }

    static void crop(int x, int y, int width, int height) {
        Camera& live = camera();
        live.subwindow_on = true;
        std::tie(live.subwindow_x, live.subwindow_y, live.subwindow_w, live.subwindow_h) =
            std::tie(x, y, width, height);
    }

    static void expect_near(Vec3 a, Vec3 b, double tolerance = 1e-6) { EXPECT_LT(length(a - b), tolerance); }
};

TEST_F(View, TheFocalAngleSpansTheLongerSideAndRowsCountUpward) {
    camera().focal_angle = 90;
    build();
    // At 90 degrees half the longer side equals the depth. The centre of column 191 of 192 lies at
    // (2 * 191 + 1 - 192) / 192 = 191/192, and row 143 of 144 at 143/192 on the same scale.
    const Vec3 corner = ray_direction(191, 143);
    expect_near(corner / corner.z, {191.0 / 192, 143.0 / 192, 1});
    expect_near(ray_direction(0, 0), {-corner.x, -corner.y, corner.z});

    camera().focal_angle = 0;
    build();
    EXPECT_EQ(camera().focal_angle, 1);
}

TEST_F(View, APointOnAPixelsRayProjectsOntoThatPixel) {
    camera() = {.eye = {300, 170, -40}, .target = {-20, 10, 500}, .up = {0.2, 2, 0}, .pitch = 0.4, .focal_angle = 70};
    for (const bool cropped : {false, true}) {
        if (cropped)
            crop(30, 20, 64, 48);
        build();
        // The pixels stay one short of the last column and row, since the ray below also asks for
        // the neighbour at +1.
        for (const Point pixel : {Point{0, 0}, {17, 100}, {190, 142}}) {
            // A quarter of a pixel on, since projecting truncates.
            const Vec3 ray = ray_direction(pixel.x, pixel.y) * 3 + ray_direction(pixel.x + 1, pixel.y + 1);
            const ViewPixel seen = view_point_to_pixel(camera().eye + ray * 100);
            EXPECT_EQ((Point{seen.column, seen.row}), pixel);
            EXPECT_FALSE(seen.clamped);
        }
    }
}

TEST_F(View, PointsOutOfSightAreClamped) {
    build();
    const ViewPixel aside = view_point_to_pixel({1e30, -1e5, 0});
    EXPECT_EQ((Point{aside.column, aside.row}), (Point{191, 0}));
    EXPECT_TRUE(aside.clamped);
    EXPECT_TRUE(view_point_to_pixel({0, 0, -500}).clamped);
    EXPECT_EQ(view_point_to_pixel({20, 0, -500}).column, 191) << "behind the eye, but on the right";
}

TEST_F(View, TheSubwindowEnlargesItsPartOfTheFrame) {
    build();
    // Rows count from the bottom but the subwindow's y from the top, hence 143 - 20. The crop
    // enlarges three times, so that pixel covers columns 0 to 2 and the top three rows, with its
    // centre at (1, 142).
    const Vec3 full = ray_direction(30, 143 - 20);
    crop(30, 20, 64, 48);
    build();
    expect_near(ray_direction(1, 142), full);

    preview_frame() = {384, 288};
    crop(60, 40, 128, 96);
    build();
    // Here the old pixel covers six columns, whose middle falls between columns 2 and 3. The half
    // pixel left over needs the wider tolerance.
    expect_near(ray_direction(2, 285), full, 1e-3);
}

TEST_F(View, ARenderHasItsOwnGridAndMayBeUpsideDown) {
    // An aspect of 0.5 fits 100 by 200 pixels, which makes them square: the ray's slope is 199 to
    // 99.
    view_transform().aspect = 0.5;
    view_set_render_raster(100, 200);
    view_build();
    const Vec3 top_right = ray_direction(99, 199);
    EXPECT_NEAR(top_right.y / top_right.x, 199.0 / 99, 1e-6);
    view_build(true);
    expect_near(ray_direction(99, 0), top_right);
    EXPECT_LT(view_point_to_camera({0, 10, 0}).y, 0);
}

TEST_F(View, SpansInterpolateAndDoNotOutliveTheView) {
    build();
    for (int column = 3; column < 40; ++column) {
        // Calls depend on the ones before: a span starts with an exact ray at column 3 and again
        // every ten columns. Those between are interpolated along the chord of two unit vectors,
        // so they come out shorter than 1.
        const Vec3 direction = ray_direction_span(column, 5);
        if (column % 10 == 3)
            EXPECT_EQ(direction, ray_direction(column, 5));
        else
            EXPECT_LT(length(direction), 1);
        expect_near(direction, ray_direction(column, 5), 1e-3);
    }
    camera().target = {500, 0, 0};
    view_build();
    // Column 39 lies inside the span begun at 33, so an exact result shows that the rebuild
    // dropped it.
    EXPECT_EQ(ray_direction_span(39, 5), ray_direction(39, 5));
}

TEST_F(View, TheFarDepthIsThatOfTheFarthestCorner) {
    materials_reset();
    app_stores_create();
    camera().focal_angle = 60;
    build();
    EXPECT_EQ(view_far_depth(), -1000000);

    material_table_grow(1);
    const std::array<Vec3, 3> corners{{{0, 0, 0}, {10, 0, 800}, {0, 10, 0}}};
    for (const Vec3& corner : corners)
        material_bbox_add_point(0, corner);
    triangle_add(0, {vertex_add(corners[0]), vertex_add(corners[1]), vertex_add(corners[2])}, false);
    geometry_commit();
    scene_box_update();
    // 1/sqrt(3) is the tangent of 30 degrees, half the focal angle.
    EXPECT_NEAR(view_far_depth(), 1010 / std::numbers::sqrt3, 1e-3);
}

TEST(RenderName, TakesTheExtensionOfItsFormat) {
    using enum RenderFormat;
    EXPECT_EQ(render_name_set_extension("a.tga", bmp), "a.bmp");
    EXPECT_EQ(render_name_set_extension("a.tga", bare_name), "a");
    // An ending that is not a picture extension belongs to the name and is kept.
    EXPECT_EQ(render_name_set_extension("a.v2", targa), "a.v2.tga");
    EXPECT_EQ(render_name_set_extension("a.PICT", targa_uncompressed), "a.tga");
}

} // namespace
