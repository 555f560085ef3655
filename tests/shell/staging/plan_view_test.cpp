/*
 * Drives the lights plan, a window that shows the scene from the front, the side or above, and
 * checks that mouse, wheel and keys move lights and change the view. PlanApp opens the palette and
 * the plan and converts scene points into canvas pixels, from which the tests build their drags.
 * Many checks compare whole window surfaces, to find leftovers of a drag or a view that was not
 * restored. The Segments tests exercise the clipping and plotting of lines directly, without an
 * App.
 */
#include "scene/stage/lights.h"
#include "shell/staging/plan/record.h"
#include "support/shell/app.h"
#include "toolkit/window/cursors.h"
#include "workbench/view/preview_window.h"

#include <algorithm>
#include <random>

namespace {

constexpr WindowId window = WindowId::lights_plan;
// These items belong to the lights palette, while window names the plan, so clicks on them must
// give WindowId::lights.
constexpr int item_names = 10, item_spot = 22, item_far = 50, item_add = 80, item_position_x = 201;

/// Keys, with the axes that each shows across and upward, and the one that it hides.
constexpr struct {
    char key;
    // Indices into a Vec3, with 0 for x, 1 for y and 2 for z. Key 1 thus shows x across and z
    // upward and hides the height y.
    int across, up, hidden;
} sides[] = {{'2', 0, 1, 2}, {'3', 2, 1, 0}, {'1', 0, 2, 1}};

struct PlanApp : App {
    // The palette has to be open first, as the plan belongs to it and doesn't open without it.
    PlanApp() {
        command(Command::tool_lights);
        command(Command::lights_plan);
    }

    // Looked up afresh on each call, since a plan that was closed and opened again may have
    // another view. The plan must be open.
    static PlanView& view() { return *planview_of_window(window); }
    static Spot at(Point pixel) { return {itf_window(window), pixel}; }
    // Cuts off the fraction, so a pixel can lie up to one short of the exact point. That is why
    // positions are compared with within_a_pixel or a tolerance.
    static Point pixel_of(Vec3 point) {
        const CanvasPoint shown = view().projection.to_canvas(point);
        return {static_cast<int>(shown.x), static_cast<int>(shown.y)};
    }
    Pixel shown_at(Point point) const { return pixel(itf_window(window), point.x, point.y); }
    void drag_by(Point from, Point by, platform::Modifiers held = {}) {
        hold(held);
        drag(at(from), at(from + by));
        hold({});
    }
};

bool within_a_pixel(Point a, Point b) {
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
}

TEST(PlanView, DraggingALightMovesItAlongTheAxesShown) {
    PlanApp app;
    const Light& light = lights()[0];
    for (const auto& side : sides) {
        app.key(side.key);
        const Vec3 before = light.position;
        const Picture picture = app.preview();
        const Point start = app.pixel_of(before);
        EXPECT_EQ(app.shown_at(start), app.view().colours.selected);
        // Three pixels off the middle still hits the marker, but a click without a drag must not
        // pull the light to the pointer.
        app.click(app.at(start + Point{3, 3}));
        EXPECT_EQ(light.position, before);

        app.drag_by(start, {30, 12});
        // Scene units per pixel. At a scale of 0.5, dragging by 30 across and 12 down moves the
        // light by 60 along one axis and by -24 along the other, as canvas y grows downward.
        const double pixel = 1 / app.view().projection.scale;
        EXPECT_NEAR(light.position[side.across], before[side.across] + 30 * pixel, pixel);
        EXPECT_NEAR(light.position[side.up], before[side.up] - 12 * pixel, pixel);
        // Compared exactly: the axis that the view hides must not pick up even a rounding error.
        EXPECT_EQ(light.position[side.hidden], before[side.hidden]);
        EXPECT_NE(app.preview().pixels, picture.pixels);
        EXPECT_NE(app.shown_at(start), app.view().colours.selected);
    }
}

TEST(PlanView, ATargetIsDraggedAloneOrWithItsLightAndLeavesNoTrail) {
    PlanApp app;
    app.click(WindowId::lights, item_spot);
    app.click({WindowId::lights, item_far, 0.2, 0.3});
    const Light before = lights()[0];
    const Point target = app.pixel_of(before.target);
    app.drag_by(target, {20, -20});
    EXPECT_EQ(lights()[0].position, before.position);
    EXPECT_TRUE(within_a_pixel(app.pixel_of(lights()[0].target), target + Point{20, -20}));

    // The vector from the light to its target. Shift moves both together, so it has to come out
    // the same.
    const Vec3 aim = lights()[0].target - lights()[0].position;
    app.hold({.shift = true});
    app.press(app.at(target + Point{20, -20}));
    // Several steps, so that each one has to erase the marker drawn by the step before.
    for (const int x : {30, 45, 60})
        app.move(app.at(target + Point{x, 0}));
    app.advance(50);
    const platform::Surface dragged = win_surface(itf_window(window));
    // Draws everything afresh. Equal surfaces mean that the piecemeal drawing during the drag left
    // nothing behind.
    app.call([&] { planview_redraw(app.view()); });
    EXPECT_TRUE(win_surface(itf_window(window)) == dragged);
    app.release();
    EXPECT_NE(lights()[0].position, before.position);
    EXPECT_LT(length(lights()[0].target - lights()[0].position - aim), 1e-9);
}

TEST(PlanView, MarkersStayWithTheirLightsThroughAReordering) {
    PlanApp app;
    for (const char* x : {"200", "350"}) {
        app.click(WindowId::lights, item_add);
        app.type(std::string(x) + "\n");
        app.fill_field(WindowId::lights, item_position_x, x);
    }
    // Moves the third row to the first: 350, Sun, 200. With five rows, 0.5 is the middle of row 2
    // and 0.1 that of row 0.
    app.drag({WindowId::lights, item_names, 0.5, 0.5}, {WindowId::lights, item_names, 0.5, 0.1});
    ASSERT_EQ(lights()[0].name, "350");
    for (const int index : {2, 1, 0}) {
        app.click(app.at(app.pixel_of(lights()[index].position)));
        // The marker that is clicked must choose the light at its new index, not at the one it had
        // when the markers were made.
        EXPECT_EQ(light_current(), index);
    }
}

TEST(PlanView, PansAndZoomsInEveryProjection) {
    PlanApp app;
    // A point on a line that is drawn in all three projections, so its pixel can be checked by
    // colour.
    const Vec3 corner{50, 100, 50};
    for (const auto& side : sides) {
        SCOPED_TRACE(side.key);
        app.key(side.key);
        const platform::Surface fitted = win_surface(itf_window(window));
        const double scale = app.view().projection.scale;
        const auto zoom = [&] { return app.view().projection.scale / scale; };
        const Point start = app.pixel_of(corner);
        EXPECT_EQ(app.shown_at(start), app.view().colours.lines);

        app.drag_by({60, 60}, {25, -15}, {.alt = true});
        app.key('/');
        EXPECT_EQ(win_cursor(), Cursor::move);
        // The Alt drag moved the view by (25, -15) and this one by (-5, 5), together (20, -10).
        // The third drag adds nothing.
        app.drag_by({60, 60}, {-5, 5});
        app.drag_by({60, 60}, {40, 40}); // The key was good for one drag.
        EXPECT_TRUE(within_a_pixel(app.pixel_of(corner), start + Point{20, -10}));
        EXPECT_EQ(app.shown_at(app.pixel_of(corner)), app.view().colours.lines);

        app.key('*');
        // The key makes the next click double the scale and bring the clicked point to the middle
        // of the canvas.
        app.click(app.at(app.pixel_of(corner)));
        const Size size = app.view().size;
        EXPECT_NEAR(zoom(), 2, 1e-9);
        EXPECT_NEAR(app.pixel_of(corner).x, size.width / 2, 3);
        EXPECT_NEAR(app.pixel_of(corner).y, size.height / 2, 3);
        // Ctrl and Alt without movement halve the scale, from 2 to 1. The keys then take it to
        // 0.5, 0.25 and back to 0.5.
        app.drag_by({60, 60}, {}, {.ctrl = true, .alt = true});
        app.type("--+");
        EXPECT_NEAR(zoom(), 0.5, 1e-9);
        // Drags a frame 50 wide and 10 high, from right to left. The width is the tighter fit, so
        // it alone decides the new scale.
        app.drag_by({100, 60}, {-50, 10}, {.ctrl = true});
        EXPECT_NEAR(zoom(), 0.5 * size.width / 50, 1e-9);

        app.key('=');
        EXPECT_TRUE(win_surface(itf_window(window)) == fitted);
    }
}

TEST(PlanView, ZoomingStopsAtBothEnds) {
    PlanApp app;
    app.beeps.clear();
    app.type(std::string(40, '+'));
    EXPECT_FALSE(app.beeps.empty());
    EXPECT_GT(app.view().box().size().x, plan_least_extent);
    // Halving 1 that often would go below the smallest double and give 0, and a scale of 0 could
    // not be divided by, so the zoom has to stop before.
    app.type(std::string(1100, '-'));
    EXPECT_GT(app.view().projection.scale, 0);
}

TEST(PlanView, TheArrowsTurnTheView) {
    using enum PlanSide;
    PlanApp app;
    const Point left{3, app.view().size.height / 2}, top{app.view().size.width / 2, 3};
    for (const auto& [arrow, side] : {std::pair{left, side_elevation},
                                      {left, front_elevation},
                                      {left, side_elevation},
                                      {top, plan},
                                      {top, front_elevation},
                                      {top, plan}}) {
        // Clicking at the left edge switches between side and front, and clicking at the top goes
        // to the plan from either, then back to the front.
        app.click(app.at(arrow));
        EXPECT_EQ(app.view().view, side);
    }
}

TEST(PlanView, ResizesByItsCornerAndItsZoomBox) {
    PlanApp app;
    const auto placement = [] { return rect_at(win_position(itf_window(window)), win_size(itf_window(window))); };
    // Grabs the window four pixels inside its lower right corner. The placement is read anew each
    // time, as the corner moves with every resize.
    const auto grow_by = [&](Point by) { app.drag_by({placement().width - 4, placement().height - 4}, by); };
    const Rect first = placement();
    // Enlarged into the work area beside the view, which stays in sight, title bar and all.
    const auto frame_of = [](Rect client) {
        // Adds a border of one pixel and the title bar to the client area, because the windows
        // must not overlap with their frames either.
        return Rect{client.x - 1, client.y - platform::title_bar_height, client.width + 2,
                    client.height + platform::title_bar_height + 1};
    };
    const Rect view = rect_at(win_position(preview_window()), win_size(preview_window()));
    app.click_zoom_box(itf_window(window));
    const Rect enlarged = placement();
    EXPECT_GT(enlarged.width * enlarged.height, 4 * first.width * first.height);
    EXPECT_TRUE(rect_intersection(frame_of(enlarged), frame_of(view)).empty());
    EXPECT_GE(enlarged.y, WIN_TOP_MIN);
    EXPECT_LE(enlarged.right(), win_main_right());
    EXPECT_LE(enlarged.bottom(), win_main_bottom());
    app.click_zoom_box(itf_window(window));
    EXPECT_EQ(placement(), first);

    grow_by({-250, -400});
    // The drag asks for less than the window may have, so it stops at 128 by 128.
    EXPECT_EQ(placement().size(), (Size{128, 128}));
    for (const auto& side : sides) {
        app.key(side.key);
        grow_by({80, 60});
        const Vec3 before = lights()[0].position;
        // Hits the marker only if the projection was fitted to the new size.
        app.drag_by(app.pixel_of(before), {12, 12});
        EXPECT_NE(lights()[0].position, before);
    }
    // Three times (80, 60) on top of the least size: 128 + 240 = 368 and 128 + 180 = 308.
    EXPECT_EQ(app.view().size, (Size{368, 308}));
}

TEST(PlanView, MayCloseInTheMiddleOfAnyGesture) {
    PlanApp app;
    const Point marker = app.pixel_of(lights()[0].position);
    const Point grow_corner{app.view().size.width - 4, app.view().size.height - 4};
    for (const auto& [key, start] : {std::pair{' ', marker}, {'/', marker}, {'*', marker}, {' ', grow_corner}}) {
        app.key(key);
        const Spot further = app.at(start + Point{20, 20});
        app.press(app.at(start));
        // Closes the plan with the button still down, and the second command opens a new one. The
        // move and the release that follow belong to the old gesture and must not draw in the new
        // window.
        app.command(Command::lights_plan);
        app.command(Command::lights_plan);
        const platform::Surface fresh = win_surface(itf_window(window));
        app.move(further);
        app.release();
        EXPECT_TRUE(win_surface(itf_window(window)) == fresh) << key;
    }
}

TEST(Segments, AClippedLineStaysOnTheCanvasAndOnItsCourse) {
    constexpr Size canvas{40, 30};
    std::mt19937 random(1);
    // Reaches well beyond the canvas on all sides, so that lines inside it, across it and past it
    // all occur.
    std::uniform_int_distribution<int> coordinate(-60, 100);
    const auto anywhere = [&] { return CanvasPoint{1.0 * coordinate(random), 1.0 * coordinate(random)}; };
    int drawn = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        const CanvasPoint from = anywhere(), to = anywhere();
        const auto shown = segment_clip(from, to, canvas);
        if (!shown)
            continue;
        std::vector<Pixel> pixels(canvas.width * canvas.height);
        segment_plot(pixels, canvas, *shown, 1);
        for (int at = 0; at < std::ssize(pixels); ++at) {
            // The pixels are stored row by row, 40 to a row: index 45 is x 5, y 1. Both are taken
            // relative to the line's start.
            const double x = at % canvas.width - from.x, y = at / canvas.width - from.y;
            const double off_course = x * (to.y - from.y) - y * (to.x - from.x);
            // The cross product divided by the line's length is the distance from the line, here
            // at most 2.5 pixels. Multiplying instead of dividing also copes with a line of no
            // length.
            ASSERT_TRUE(!pixels[at] || std::abs(off_course) <= 2.5 * std::hypot(to.x - from.x, to.y - from.y));
        }
        drawn += std::ranges::count(pixels, 1u) > 0;
    }
    // Makes sure that the loop tested something: a clip that refused every line would pass the
    // check above.
    EXPECT_GT(drawn, 300);
    // Very large ends still give a piece across the canvas, but NAN or a line infinite at both
    // ends has no course to follow.
    EXPECT_TRUE(segment_clip({-1e30, 5}, {1e30, 5}, canvas));
    EXPECT_FALSE(segment_clip({NAN, 5}, {5, 5}, canvas));
    EXPECT_FALSE(segment_clip({-INFINITY, -INFINITY}, {INFINITY, INFINITY}, canvas));
}

TEST(Segments, ShortRunsAndRunsAlongTheEdgesAreLeftOut) {
    // A level run of 3 steps is left out, while one of 4 plots 5 pixels. Runs along the top and
    // left edges vanish, but a short upright run stays, and the steep line plots one pixel in each
    // of its 8 rows.
    const std::pair<Segment, int> cases[] = {{{{1, 2}, {4, 2}}, 0}, {{{5, 2}, {1, 2}}, 5}, {{{1, 0}, {7, 0}}, 0},
                                             {{{0, 1}, {0, 6}}, 0}, {{{1, 2}, {1, 1}}, 2}, {{{0, 0}, {2, 7}}, 8}};
    for (const auto& [segment, plotted] : cases) {
        std::vector<Pixel> pixels(64);
        segment_plot(pixels, {8, 8}, segment, 1);
        EXPECT_EQ(std::ranges::count(pixels, 1u), plotted);
    }
}

} // namespace

TEST(PlanView, TheWheelZoomsAsPlusAndMinusDoAboutThePointer) {
    PlanApp app;
    const Vec3 corner{50, 100, 50};
    for (const auto& side : sides) {
        SCOPED_TRACE(side.key);
        app.key(side.key);
        const double scale = app.view().projection.scale;
        const Point pointer = app.pixel_of(corner);
        // Takes the scene point under the pointer and not the corner itself: the fraction that
        // pixel_of cut off would grow fourfold with the zoom and exceed a pixel.
        const Vec3 pointed = app.view().projection.to_scene(pointer, corner);
        // The zooms are relative to the start and add up over the turns: 2, then 4, then three
        // notches back to 0.5.
        for (const auto& [notches, zoom] : {std::pair{1, 2.0}, {1, 4.0}, {-3, 0.5}}) {
            app.wheel(app.at(pointer), notches);
            EXPECT_NEAR(app.view().projection.scale / scale, zoom, 1e-9) << notches;
            EXPECT_TRUE(within_a_pixel(app.pixel_of(pointed), pointer)) << notches;
        }
        app.key('=');
    }
}
