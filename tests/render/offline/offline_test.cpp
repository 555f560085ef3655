/*
 * Renders small scenes through render_offline and checks the rows it hands out against traced
 * rays, exact pixel values or counts of callbacks. The fixture's host appends each delivered row
 * to one picture, which render() empties first, so a stopped or resumed run leaves just the rows
 * that came. View, switches and background are shared with the renderer, so the tests set them
 * before they render.
 */
#include "render/offline/offline.h"

#include "foundation/memory.h"
#include "render/shade/colour_math.h"
#include "render/shade/shade.h"
#include "render/trace/octree.h"
#include "scene/stage/camera.h"
#include "scene/stage/view.h"
#include "support/foundation/faults.h"
#include "support/foundation/test_folder.h"
#include "support/render/scene_builder.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class Offline : public testing::Test {
protected:
    /// Something of everything, on a floor that reaches behind the eye.
    void furnish() {
        scene.quad(scene.material({.diffuse = {200, 200, 180}, .reflection = {60, 60, 60}}),
                   {{{-900, -40, -900}, {900, -40, -900}, {900, -40, 900}, {-900, -40, 900}}});
        scene.sphere(scene.material({.diffuse = {200, 40, 40}, .specular = {200, 200, 200}, .shininess = 20}),
                     {-30, 0, 40}, 40);
        scene.sphere(scene.material({.transparency = {230, 230, 230}, .refr_index = 1.3}), {60, -15, 0}, 25);
        scene.box(scene.material({.diffuse = {0, 40, 0}, .transparency = {120, 220, 120}}), {-10, -39, -50},
                  {30, 10, -30});
        scene.light({-300, 400, -300}, {200, 200, 200});
        scene.look({10, 30, -200}, {10, 0, 0});
        ambient_colour() = {40, 40, 40};
        background_settings() = {.bg_up = {0, 1, 0}};
    }

    // The picture takes its full width and height but starts without pixels, because the host
    // appends rows. A resumed or stopped run therefore leaves fewer than width * height of them.
    bool render(const OfflinePicture& wanted) {
        picture = Picture(wanted.width, wanted.height);
        picture.pixels.clear();
        return render_offline(wanted, host);
    }

    /// With a ray through every pixel, in place of scan conversion.
    static Picture traced_picture(int width, int height) {
        // The aspect and raster size must be in place before view_build, and the rays are asked
        // for only after it.
        view_transform() = {.aspect = 1.0 * width / height, .raster_width = width, .raster_height = height};
        view_build();
        Picture traced(width, height);
        // Ray rows count from the bottom and picture rows from the top: at a height of 240, ray
        // row 239 fills picture row 0.
        for (int row = height - 1; row >= 0; --row) {
            for (int column = 0; column < width; ++column) {
                RayState ray{.origin = camera().eye, .dir = ray_direction(column, row)};
                ray_cast_reflect(shade_context(), ray, no_face);
                traced.at(column, height - 1 - row) = to_pixel(ray.colour);
            }
        }
        return traced;
    }

    // Keeps the height of the whole picture, as render() does when it resumes at first_row, so the
    // two can be compared.
    static Picture rows_from(Picture whole, int first_row) {
        whole.pixels.erase(whole.pixels.begin(), whole.pixels.begin() + first_row * whole.width);
        return whole;
    }

    int glowing(RgbColour colour) { return scene.material({.glow = colour}); }

    SceneBuilder scene;
    Picture picture;
    OfflineHost host{[this](std::span<const Pixel> row) {
        picture.pixels.insert(picture.pixels.end(), row.begin(), row.end());
        return true;
    }};
};

TEST_F(Offline, ScanConversionAndLayersShowWhatRaysShow) {
    furnish();
    for (const ShadingSwitches switches : {ShadingSwitches{true, true, true}, {false, true, false}, {}}) {
        shading_switches() = switches;
        EXPECT_TRUE(pictures_agree(render_picture(320, 240), traced_picture(320, 240), 5, 0.99));
    }
}

TEST_F(Offline, AClosedRoomHasNoHolesAndItsGlassIsComposedOnceEverywhere) {
    // The eye is at the origin, in a glass box inside a glowing sphere. Glass passes 128 / 256 of
    // the 200, which makes 100; composed twice it would make 50, and a hole would show some other
    // colour.
    scene.sphere(glowing({200, 200, 200}), {}, 900, 30);
    scene.box(scene.material({.transparency = {128, 128, 128}}), {-300, -300, -300}, {300, 300, 300});
    // A face with a vertex at the eye is seen edge on.
    scene.triangle(glowing({200, 200, 200}), {}, {700, 1, 500}, {700, -3, 400});
    // The triangle glows with 200 and begins in front of the glass, so a pixel that showed it
    // there would be brighter than 100.
    for (const Vec3 target : {Vec3{0, 0, 1}, Vec3{1, 1, 1}, Vec3{-1, 0.3, 0.2}}) {
        scene.look({}, target);
        camera().focal_angle = 110;
        for (const int antialias : {0, 1, 2, 3}) {
            const Picture room = render_picture(41, 33, antialias);
            EXPECT_EQ(std::set(room.pixels.begin(), room.pixels.end()), std::set{make_pixel(100, 100, 100)})
                << antialias;
        }
    }
}

TEST_F(Offline, TheTopByteTellsHowMuchBackgroundShows) {
    // This wall stands in front of the others, but with MAT_HIDDEN set it must neither show nor
    // count as cover.
    const int hidden = glowing(colour_white);
    material_at(hidden).flags |= MAT_HIDDEN;
    scene.wall(hidden, -100);
    scene.wall(glowing({9, 9, 9}), 0, 20);
    scene.wall(scene.material({.transparency = {0, 128, 64}, .glow = {7, 0, 0}}), 10, 60);
    ASSERT_TRUE(render({20, 20}));
    EXPECT_EQ(picture.at(10, 10), make_pixel(9, 9, 9, 0));
    // The glass glows with 7 and passes 0, 128 and 64 of the sky's 40, 80 and 160. The top byte
    // follows the clearest channel: 128 / 256 of 255 is 127.5, cut to 127.
    EXPECT_EQ(picture.at(5, 10), make_pixel(7, 40, 40, 127));
    EXPECT_EQ(picture.at(0, 10), make_pixel(40, 80, 160, 255));
}

TEST_F(Offline, GlassThatNoLongerRefractsIsStillSeenThrough) {
    const int glass = scene.material({.transparency = colour_white});
    // The flag calls the glass refractive while its block sets no refr_index, so the two disagree,
    // and the sky must still come through.
    material_at(glass).flags |= MAT_REFRACTIVE;
    scene.wall(glass, 0);
    EXPECT_EQ(render_picture(8, 8).colour(4, 4), SceneBuilder::sky);
}

TEST_F(Offline, AntialiasingGivesEdgesTheirCoverageAndFindsThinThings) {
    background_settings() = {.bg_bottom = {}, .bg_top = {}};
    const int white = glowing(colour_white);
    // The lower edge passes through the centre with a slope of 0.11. Over 40 columns it climbs 4.4
    // rows, which stay inside the 12 rows examined below, so 6 rows a column are white on average.
    scene.triangle(white, {-1000, -110, 0}, {1000, 110, 0}, {0, 1000, 0});
    // Between two columns of pixels at every level.
    scene.box(white, {-1.2, -900, 0}, {1.2, -30, 0.1});

    std::size_t shades_before = 0;
    for (const int antialias : {0, 1, 2, 3}) {
        ASSERT_TRUE(render({40, 40, antialias}));
        std::set<int> shades;
        double covered = 0;
        for (int y = 14; y < 26; ++y) {
            for (int x = 0; x < 40; ++x) {
                shades.insert(picture.colour(x, y).g);
                covered += picture.colour(x, y).g / 255.0;
                EXPECT_NEAR(pixel_alpha(picture.at(x, y)), 255 - picture.colour(x, y).g, 1);
            }
        }
        // The third level's kernel sits a quarter of a pixel high.
        EXPECT_NEAR(covered / 40, antialias == 3 ? 6.25 : 6, 0.1) << antialias;
        // Each level must bring at least three shades more than the last. The count carried over
        // is capped at 12, so no level needs more than 15.
        EXPECT_GE(shades.size(), antialias == 0 ? 2 : shades_before + 3);
        shades_before = std::min<std::size_t>(shades.size(), 12);
        // Row 35 lies below the triangle, where only the thin box can be hit. Without antialiasing
        // the samples miss it.
        EXPECT_EQ(picture.colour(19, 35).g > 0, antialias > 0);
    }
}

TEST_F(Offline, FlatAreasAreNotShadedInFull) {
    scene.wall(glowing({9, 9, 9}), 0);
    octree(); // Its build would tick too.
    int ticks = 0;
    host.tick = [&] { return ++ticks > 0; };
    // A tick comes every 800 shaded samples.
    for (const auto& [antialias, expected] : {std::pair{0, 25}, {3, 50}}) {
        ticks = 0;
        ASSERT_TRUE(render({200, 200, antialias}));
        // For 40,000 pixels, 25 ticks stand for 20,000 shaded samples, one for every two pixels,
        // and 50 ticks for about one a pixel even at the third level.
        EXPECT_EQ(ticks, expected);
    }
}

TEST_F(Offline, AResumedPictureContinuesWithoutASeam) {
    furnish();
    for (const int antialias : {0, 2}) {
        const Picture whole = render_picture(160, 60, antialias);
        for (const int first_row : {1, 31, 59}) {
            ASSERT_TRUE(render({160, 60, antialias, false, first_row}));
            EXPECT_TRUE(pictures_agree(picture, rows_from(whole, first_row), antialias == 0 ? 4 : 0, 0.999));
        }
    }
}

TEST_F(Offline, BottomUpDeliversTheSameRowsInReverseAndLeavesThePreviewsViewAlone) {
    furnish();
    const Matrix4 preview_view = view_transform().world_to_view;
    ASSERT_TRUE(render({160, 120, 0, true}));
    EXPECT_EQ(view_transform().world_to_view, preview_view);
    // Turns the picture over in place. The loop ends at half the height, since going on would swap
    // the rows back.
    for (int y = 0; y < 60; ++y)
        std::swap_ranges(&picture.pixels[y * 160], &picture.pixels[y * 160] + 160, &picture.pixels[(119 - y) * 160]);
    EXPECT_TRUE(pictures_agree(picture, render_picture(160, 120), 5, 0.99));
}

TEST_F(Offline, TheSmallestPictures) {
    scene.wall(glowing({9, 9, 9}), 0, 1e4);
    for (const auto& [width, height] : {std::pair{1, 1}, {1, 5}, {5, 1}, {2, 2}, {3, 2}})
        for (const int antialias : {0, 1, 2, 3})
            EXPECT_EQ(render_picture(width, height, antialias).pixels,
                      MemVector<Pixel>(width * height, make_pixel(9, 9, 9)));
}

TEST_F(Offline, AbsurdCoordinatesUnderTheFloorDoNotSpoilWhatStandsOnIt) {
    furnish();
    const Picture before = rows_from(render_picture(40, 30), 15);
    for (const double size : {1e-30, 1e12, 1e30, 1e300}) {
        const int material = scene.material(ShadingBlock{});
        material_at(material).flags |= MAT_NO_SHADOW;
        // The top lies at -size - 50, below the floor at -40, which hides the box. With 1e-30 both
        // heights round to -50 and the box is flat; with 1e300 a squared length overflows a
        // double. Boxes of earlier sizes stay in the scene.
        scene.box(material, {-size, -2 * size - 50, -size}, {size, -size - 50, size});
        EXPECT_TRUE(pictures_agree(rows_from(render_picture(40, 30), 15), before, 0, 0.99)) << size;
    }
    // Eye and target coincide, which leaves no direction to look in; only the number of pixels is
    // checked.
    scene.look({1e300, 0, 0}, {1e300, 0, 0});
    EXPECT_EQ(render_picture(40, 30, 3).pixels.size(), 1200u);
}

TEST_F(Offline, EveryCallbackCanStopIt) {
    furnish();
    // Kept so that each case below starts from callbacks that agree to go on.
    const OfflineHost willing = host;
    for (const int antialias : {0, 1}) {
        host = willing;
        host.bucket_progress = [](int, int) { return false; };
        EXPECT_FALSE(render({100, 100, antialias}));
        EXPECT_TRUE(picture.pixels.empty());

        host = willing;
        // Refuses once 50 of the 100 rows are done, which leaves 5000 pixels; the margin allowed
        // below is one row.
        host.row_progress = [](int done, int total) { return done < total / 2; };
        EXPECT_FALSE(render({100, 100, antialias}));
        EXPECT_NEAR(picture.pixels.size(), 5000, 100);

        host = willing;
        host.tick = [] { return false; };
        EXPECT_FALSE(render({100, 100, antialias}));
        EXPECT_LT(picture.pixels.size(), 2000u);

        host = willing;
        int rows = 0;
        host.output_row = [&](std::span<const Pixel>) { return ++rows < 3; };
        EXPECT_FALSE(render({100, 100, antialias}));
        EXPECT_EQ(rows, 3);
    }
}

TEST_F(Offline, ASwitchTakesEffectFromTheNextRow) {
    scene.wall(scene.material({.transparency = colour_white}), 0);
    host.row_progress = [](int done, int) {
        // Here done counts finished rows, so the change at 3 darkens the row with index 3, and the
        // glass clears again from index 6.
        shading_switches().switch_transparency = done < 3 || done >= 6;
        return true;
    };
    ASSERT_TRUE(render({8, 8}));
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(picture.at(4, y), y < 3 || y >= 6 ? make_pixel(40, 80, 160, 254) : 0) << y;
}

TEST_F(Offline, SwappingChangesNoPixel) {
    const TestFolder folder;
    furnish();
    scene.sphere(scene.material({.diffuse = {40, 40, 200}}), {40, 40, 100}, 50, 100);
    const std::size_t scene_bytes = mem_in_use();
    const Picture resident = render_picture(160, 120, 1);
    const std::size_t tracing_bytes = mem_in_use() - scene_bytes;

    // The second render has to build its octree anew under the limit, or it could go on using the
    // one already in memory.
    octree_invalidate();
    const HeapLimit limit(tracing_bytes / 4);
    EXPECT_TRUE(pictures_agree(render_picture(160, 120, 1), resident));
    EXPECT_LT(mem_available(), 0) << "nothing was swapped";
}

} // namespace
