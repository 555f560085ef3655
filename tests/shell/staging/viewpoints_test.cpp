/*
 * Drives the viewpoints palette, its plan window and the navigation in the view through simulated
 * input, and checks the viewpoint table, the drawn pixels and the camera. ViewpointsApp opens the
 * palette when it is constructed and bundles the gestures, while current() and was_modified() read
 * the program's global state between them. Simulated time matters: a delayed redraw or a held
 * button shows its effect only once advance() has run. The steering test cancels the edit between
 * movements, so that the next one is measured from the same start.
 */
#include "foundation/math/numeric.h"
#include "scene/geometry/box.h"
#include "scene/geometry/geometry.h"
#include "scene/modified.h"
#include "scene/stage/camera.h"
#include "scene/stage/lights.h"
#include "shell/staging/plan/record.h"
#include "shell/staging/viewpoints/nav_preview.h"
#include "shell/staging/zoom/zoom_tool.h"
#include "support/shell/app.h"
#include "toolkit/dialogs/dialogs.h"
#include "toolkit/interface/windows.h"
#include "toolkit/widgets/text/editing.h"
#include "workbench/view/preview_window.h"

#include <algorithm>

namespace {

constexpr int item_names = 10, item_marks = 12, item_wireframe = 21, item_live = 34, item_dial = 40, item_focal = 60;
// The eye's second field holds z, not y: the fields from 201 on take x, z, y, as type_eye fills
// them.
constexpr int item_add = 80, item_delete = 81, item_upright = 90, item_eye_second = 202, item_target_x = 301;

// Refers to the live record, so later input shows through it; a test that compares before and
// after has to take a copy.
const Viewpoint& current() {
    return *viewpoint_current_record();
}

Spot in_view(int x, int y) {
    return {preview_window(), x, y};
}

// Reading clears the flag, so a check covers only what happened since the previous call.
bool was_modified() {
    return std::exchange(scene_modified(), false);
}

struct ViewpointsApp : App {
    WindowId window = WindowId::viewpoints;

    ViewpointsApp() { command(Command::tool_viewpoints); }

    // Six pixels below the top edge, halfway across, which lands in the first row however tall the
    // list is.
    Spot first_row(int item) const { return Spot(Spot(window, item, 0.5, 0).point + Point{0, 6}); }

    // Selects the old text first so that typing replaces it. The caller ends the text with a
    // newline to accept the dialog.
    void name(std::string_view text) {
        item_select_all();
        type(text);
    }

    // Copies the window row by row at 192 by 144, so two results can be compared only while the
    // preview keeps that size.
    std::vector<Pixel> view() const {
        std::vector<Pixel> pixels;
        for (int y = 0; y < 144; ++y)
            for (int x = 0; x < 192; ++x)
                pixels.push_back(pixel(preview_window(), x, y));
        return pixels;
    }

    bool shows(Pixel colour) const { return std::ranges::count(view(), colour) > 0; }

    /// Holds the button for a second, this far from where it went down.
    void steer(Point offset, platform::Modifiers held = {}) {
        // The modifiers go down before the button and come up after it, so the whole gesture runs
        // under them. The press is at the middle of the 192 by 144 view.
        hold(held);
        press(in_view(96, 72));
        move(in_view(96 + offset.x, 72 + offset.y));
        advance(1000);
        release();
        hold({});
    }
};

class ViewpointsLayout : public testing::TestWithParam<WindowId> {};

TEST_P(ViewpointsLayout, AddsNamesMarksAndDeletes) {
    ViewpointsApp app;
    app.window = GetParam();
    // The constructor has opened the ordinary palette, so the other layout needs the switch.
    // Neither step may mark the scene as modified.
    if (app.window != WindowId::viewpoints)
        app.command(Command::switch_viewpoint_mode);
    EXPECT_FALSE(was_modified());

    // Esc in the name dialog takes the addition back, so the count stays at one.
    app.click(app.window, item_add);
    app.type("\x1b");
    EXPECT_EQ(viewpoint_count(), 1);
    app.click(app.window, item_add);
    EXPECT_TRUE(was_modified());
    // The quotation marks do not survive: the name reads back as The hall after the scene is
    // reopened.
    app.name("The \"hall\"\n");
    EXPECT_TRUE(was_modified());
    // Clears the render mark of viewpoint 0 without choosing it: viewpoint 1 stays current.
    app.click(app.first_row(item_marks));
    EXPECT_TRUE(was_modified());
    EXPECT_EQ(viewpoint_current(), 1);

    // With Ctrl held the viewpoint is added without asking for a name.
    app.hold({.ctrl = true});
    app.click(app.window, item_add);
    app.hold({});
    EXPECT_FALSE(dialog_is_open());
    app.double_click(Spot(app.first_row(item_names)));
    EXPECT_TRUE(dialog_is_open());
    app.type("\x1b");
    // The double click chose viewpoint 0, so stepping left wraps round to the last of the three,
    // number 2.
    app.key(EVT_LEFT);
    ASSERT_EQ(viewpoint_current(), 2);
    app.click(app.window, item_delete);
    EXPECT_EQ(viewpoint_current(), 1);

    app.save_and_reopen();
    ASSERT_EQ(viewpoint_count(), 2);
    EXPECT_EQ(current().name, "The hall");
    EXPECT_EQ(current().flags, VIEWPOINT_CURRENT | VIEWPOINT_RENDER);
    // Counts the records without flags: viewpoint 0 lost its mark above and is not current.
    EXPECT_EQ(std::ranges::count(viewpoint_table(), 0, &Viewpoint::flags), 1);
}

INSTANTIATE_TEST_SUITE_P(Both, ViewpointsLayout,
                         testing::Values(WindowId::viewpoints, WindowId::viewpoints_alternative));

TEST(ViewpointsPalette, CancelUndoesTheEditsButKeepsNameAndMark) {
    ViewpointsApp app;
    Viewpoint expected = current();
    const std::vector<Pixel> first = app.view();

    app.fill_field(app.window, item_eye_second, "-900");
    EXPECT_EQ(current().eye.z, -900);
    // The record takes the number at once, but the view is redrawn only after a pause.
    EXPECT_EQ(app.view(), first);
    app.advance(2100);
    const std::vector<Pixel> farther = app.view();
    EXPECT_NE(farther, first);

    app.click(app.window, item_live);
    app.press({app.window, item_focal, 0, 0.3});
    app.advance(500);
    EXPECT_EQ(current().focal, 1);
    // After the click on item_live the view waits for the button: half a second of holding changes
    // the record alone, and the redraw follows the release.
    EXPECT_EQ(app.view(), farther);
    app.release();
    app.advance(150);
    EXPECT_NE(app.view(), farther);

    // Throws away what the earlier edits left in the flag, so that the next check proves the dial
    // on its own.
    was_modified();
    // A point straight left of the dial's middle stands for a quarter turn; the tolerance allows
    // for whole pixels.
    app.click({app.window, item_dial, 0.1, 0.5});
    EXPECT_NEAR(current().pitch * degrees_per_radian, 90, 3);
    EXPECT_TRUE(was_modified());
    app.click(app.first_row(item_marks));
    app.double_click(app.first_row(item_names));
    app.name("Door\n");

    // Eye, focal length and pitch go back, while the new name and the switched render mark stay.
    app.command(Command::cancel_edit);
    expected.name = "Door";
    expected.flags ^= VIEWPOINT_RENDER;
    EXPECT_EQ(current(), expected);
    EXPECT_EQ(app.view(), first);
}

TEST(ViewpointsPalette, CancelBringsBackWhatWasDeletedSinceAViewpointWasChosen) {
    ViewpointsApp app;
    const auto names = [] {
        std::string text;
        for (const Viewpoint& viewpoint : viewpoint_table())
            text += viewpoint.name + ";";
        return text;
    };
    for (const char* name : {"Hall\n", "Door\n"}) {
        app.click(app.window, item_add);
        app.name(name);
    }
    // Adding left Door current at 2, so one step left chooses Hall at 1, and cancelling later
    // returns to this state.
    app.key(EVT_LEFT);
    const std::string all_three = names();
    const Viewpoint hall = current();
    app.fill_field(app.window, item_eye_second, "-900");
    app.click(app.window, item_delete);
    app.click(app.window, item_delete);
    EXPECT_EQ(viewpoint_count(), 1);
    // Restores both deleted viewpoints in their old order and also undoes the -900 typed into
    // Hall.
    app.command(Command::cancel_edit);
    EXPECT_EQ(names(), all_three);
    EXPECT_EQ(viewpoint_current(), 1);
    EXPECT_EQ(current(), hall);
    // The restored records must not bring a second current flag with them.
    EXPECT_EQ(std::ranges::count(viewpoint_table(), VIEWPOINT_CURRENT,
                                 [](const Viewpoint& viewpoint) { return viewpoint.flags & VIEWPOINT_CURRENT; }),
              1);

    app.click(app.window, item_delete);
    // Choosing another viewpoint sets a new point to return to, so the deletion before it is final
    // and two remain.
    app.click(app.first_row(item_names));
    ASSERT_EQ(viewpoint_current(), 0);
    app.command(Command::cancel_edit);
    EXPECT_EQ(viewpoint_count(), 2);
}

TEST(ViewpointsPalette, ThePlanViewMovesTheEyeAndSurvivesAReload) {
    ViewpointsApp app;
    app.command(Command::viewpoint_plan);
    app.shortcut('U');
    ASSERT_TRUE(itf_window(WindowId::viewpoints_plan));
    const std::vector<Pixel> first = app.view();
    EXPECT_TRUE(app.shows(nav_background));

    // The projection gives the eye's place in the plan window's own pixels, which is where its
    // marker can be grabbed.
    const CanvasPoint eye = planview_of_window(WindowId::viewpoints_plan)->projection.to_canvas(current().eye);
    const Spot marker(itf_window(WindowId::viewpoints_plan), to_int(eye.x), to_int(eye.y));
    app.drag(marker, Spot(marker.point + Point{30, 0}));
    EXPECT_GT(current().eye.x, 50);
    EXPECT_NE(app.view(), first);

    app.new_scene();
    EXPECT_FALSE(itf_window(WindowId::viewpoints_plan));
    EXPECT_FALSE(app.shows(nav_background));
}

TEST(Navigation, TurnsWalksAndOrbitsAtThirtyStepsASecond) {
    ViewpointsApp app;
    const Picture traced = app.preview();
    const Viewpoint start = current();
    // Degrees about the y axis, 0 along +z and growing towards +x.
    const auto heading = [] { return std::atan2(current().dir.x, current().dir.z) * degrees_per_radian; };
    // An offset this close to the press does nothing, even when held for a second.
    app.steer({5, -5});
    EXPECT_EQ(current(), start);

    // Thirty steps of about one degree each; turning leaves the eye where it is.
    app.steer({25, 0});
    EXPECT_NEAR(heading(), 30, 2);
    EXPECT_EQ(current().eye, start.eye);
    app.command(Command::cancel_edit);

    // One step covers 0.02 * 800 = 16 units, so dividing the distance along the starting direction
    // by it gives the number of steps: 480 / 16 = 30.
    constexpr double stride = 0.02 * 800;
    app.steer({}, {.ctrl = true});
    EXPECT_NEAR(dot(current().eye - start.eye, start.dir) / stride, 30, 2);
    app.command(Command::cancel_edit);
    // Two minus keys halve the speed and Shift reverses it, hence -15 strides in the same second.
    app.type("--");
    app.steer({}, {.shift = true, .ctrl = true});
    EXPECT_NEAR(dot(current().eye - start.eye, start.dir) / stride, -15, 1);
    app.command(Command::cancel_edit);

    app.key(EVT_LEFT);
    EXPECT_NEAR(heading(), -0.5, 1e-6);
    app.key(EVT_UP);
    EXPECT_GT(current().dir.y, start.dir.y);
    app.command(Command::cancel_edit);

    // Alt swings the eye round the target: the target stays put and the distance to it is kept.
    app.steer({25, 15}, {.alt = true});
    EXPECT_LT(heading(), -25);
    EXPECT_EQ(current().target, start.target);
    EXPECT_NEAR(length(current().eye - start.target), length(start.eye - start.target), 0.01);
    app.click(app.window, item_upright);
    EXPECT_EQ(current().up, (Vec3{0, 1, 0}));

    app.click(in_view(5, 5));
    // Leaving the palette hands the viewpoint to the camera, and the next picture is traced from
    // there.
    app.type("\x1b");
    EXPECT_EQ(camera().eye, current().eye);
    EXPECT_NE(app.preview(), traced);
    EXPECT_GT(app.colour_at(room::on_box).r, 2 * app.colour_at(room::on_box).g);
}

TEST(Navigation, ThePalettesArrowsTurnTheCameraAndStepTheListOnceItIsUsed) {
    ViewpointsApp app;
    const auto palette = [&] { return itf_window(app.window); };
    ASSERT_EQ(win_active(), palette());
    const auto heading = [] { return std::atan2(current().dir.x, current().dir.z) * degrees_per_radian; };
    const double start = heading();
    app.key(EVT_LEFT);
    EXPECT_NEAR(heading(), start - 0.5, 1e-6);
    const double level = current().dir.y;
    app.key(EVT_UP);
    EXPECT_GT(current().dir.y, level);

    app.click(app.window, item_add);
    app.name("Hall\n");
    ASSERT_EQ(viewpoint_current(), 1);
    app.key(EVT_LEFT);
    EXPECT_EQ(viewpoint_current(), 0) << "the list has been worked on";
    const Vec3 facing = current().dir;
    app.key(EVT_DOWN);
    EXPECT_LT(current().dir.y, facing.y);

    // No offset, so this turns nothing; it only makes the view the last thing worked on, which
    // gives the left and right keys back to the camera.
    app.steer({});
    win_activate(palette());
    const double turned = heading();
    app.key(EVT_RIGHT);
    EXPECT_EQ(viewpoint_current(), 0) << "the view has been worked on";
    EXPECT_NEAR(heading(), turned + 0.5, 1e-6);
    EXPECT_EQ(win_active(), palette());
}

TEST(Navigation, DrawsBoxesAndLitEdgesWhereTheRendererShowsThem) {
    ViewpointsApp app;
    const auto edge_of_box = [&] {
        // The spot is on the screen, so the window's position is taken off. The rows above and
        // below are tried too, as rounding may put the line one pixel away.
        const Point at = app.spot_of({0, 0, -50}).point - win_position(preview_window());
        for (const int y : {at.y, at.y - 1, at.y + 1})
            if (const Pixel pixel = app.pixel(preview_window(), at.x, y); pixel != nav_background)
                return pixel;
        return nav_background;
    };
    EXPECT_EQ(edge_of_box(), make_pixel(200, 40, 30));

    // The ambient light alone: 100 * 200 / 256 * 200 / 256, and likewise for green and blue.
    light_switch(lights()[0]);
    app.click(app.window, item_wireframe);
    // Fractions are dropped at each step: red goes 100 to 78 to 60, green 15 to 2, blue 11 to 1.
    // Negative ambient light has to end at black instead of wrapping round.
    for (const auto& [ambient, colour] : {std::pair{100, make_pixel(60, 2, 1)}, std::pair{-100, Pixel{0}}}) {
        ambient_colour() = {ambient, ambient, ambient};
        app.command(Command::recompute_preview);
        EXPECT_EQ(edge_of_box(), colour);
    }
    // light_switch toggles, so the second call turns the light on again, now without ambient
    // light.
    light_switch(lights()[0]);
    ambient_colour() = {};
    app.command(Command::recompute_preview);
    EXPECT_NEAR(pixel_red(edge_of_box()), 76, 8);
}

TEST(Navigation, ZoomingEndsItAndItUndoesAZoom) {
    ViewpointsApp app;
    app.command(Command::zoom_tool);
    app.type("\n");
    EXPECT_FALSE(itf_window(app.window));
    EXPECT_TRUE(zoom_is_zoomed());
    app.command(Command::tool_viewpoints);
    // Opening the palette has already dropped the zoom, and Esc does not bring it back.
    app.type("\x1b");
    EXPECT_FALSE(camera().subwindow_on);
}

TEST(ViewpointsPalette, AViewWithoutADirectionCanBeMendedAgain) {
    ViewpointsApp app;
    const Viewpoint first = current();
    const Picture picture = app.preview();
    const auto type_eye = [&](Vec3 eye) {
        int item = item_eye_second - 1;
        for (const double coordinate : {eye.x, eye.z, eye.y})
            app.fill_field(app.window, item++, std::to_string(to_int(coordinate)));
    };
    // First the eye on the target, which leaves no direction at all, then straight above it, where
    // the direction is parallel to the upright vector.
    for (const Vec3 eye : {first.target, first.target + Vec3{0, 800, 0}}) {
        type_eye(eye);
        app.steer({}, {.ctrl = true});
        // Tab keeps what was typed in the last field; Esc alone would take it back.
        app.type("\t\x1b");
        app.command(Command::tool_viewpoints);
        // A length is finite only if no coordinate is infinite or not a number.
        for (const Vec3 vector : {current().eye, current().target, current().up})
            EXPECT_TRUE(std::isfinite(length(vector)));
        // The walk may have moved the target, so it is put back before the next eye is typed.
        app.call([&] { viewpoint_current_record()->target = first.target; });
    }
    type_eye(first.eye);
    app.type("\t\x1b");
    // Equal pictures show that the upright vector has recovered as well as the eye and target.
    EXPECT_EQ(app.preview(), picture);
}

/// A point that a reader refuses must not come from an edit either, or the scene is saved and can no longer be opened.
TEST(ViewpointsPalette, KeepsTheViewWithinTheReachOfAModelSoThatTheSavedSceneReadsBack) {
    ViewpointsApp app;
    const int faces = face_total();
    const Vec3 target = current().target;
    app.beeps.clear();
    // Each key that leaves a number takes it: the last digit is one too many.
    app.fill_field(app.window, item_target_x, "9999999990");
    // Nine digits make 999999999, which is taken; the tenth is refused with a single beep and the
    // value stays.
    app.advance(2500);
    EXPECT_EQ(app.beeps.size(), 1u);
    EXPECT_EQ(current().target, (Vec3{999999999, target.y, target.z}));

    // The plan reaches farther out than that, and a marker dragged there stops at the edge of the reach.
    app.command(Command::viewpoint_plan);
    app.shortcut('U');
    PlanView* plan = planview_of_window(WindowId::viewpoints_plan);
    ASSERT_TRUE(plan);
    app.click(Spot(itf_window(WindowId::viewpoints_plan), 4, 4));
    for (int notch = 0; notch < 24; ++notch)
        app.key('-');
    // Worked out after zooming out, since the projection has changed and the marker with it.
    const CanvasPoint eye = plan->projection.to_canvas(current().eye);
    const Spot marker(itf_window(WindowId::viewpoints_plan), to_int(eye.x), to_int(eye.y));
    app.drag(marker, Spot(marker.point + Point{-60, 60}));
    EXPECT_EQ(current().eye.x, -coordinate_max);
    // Nor does walking backwards take it farther.
    const Viewpoint walked = current();
    app.steer({}, {.shift = true, .ctrl = true});
    // The whole record is compared: a refused step must not move the target on its own either.
    EXPECT_EQ(current(), walked);
    // Nor orbiting the target, or turning on the spot, which would swing the other point out as far as they are apart.
    app.steer({45, 0}, {.alt = true});
    EXPECT_TRUE(coordinates_in_reach(current().eye));
    app.steer({45, 0});
    EXPECT_TRUE(coordinates_in_reach(current().target));
    const Viewpoint edited = current();

    app.save_and_reopen();
    // An unchanged face count shows that the scene was really read back.
    EXPECT_EQ(face_total(), faces);
    ASSERT_EQ(viewpoint_count(), 1);
    EXPECT_EQ(viewpoint_table()[0].eye, edited.eye);
    EXPECT_EQ(viewpoint_table()[0].target, edited.target);
}

TEST(ViewpointsPalette, AFullTableTakesNoMore) {
    ViewpointsApp app;
    app.call([] {
        // Runs until an insertion is refused. current() refers to a record in the table, so a copy
        // is handed over.
        while (viewpoint_insert(viewpoint_count(), Viewpoint(current()))) {
        }
    });
    app.beeps.clear();
    app.click(app.window, item_add);
    EXPECT_EQ(viewpoint_count(), 254);
    EXPECT_FALSE(dialog_is_open());
    EXPECT_EQ(app.beeps.size(), 1u);
}

} // namespace
