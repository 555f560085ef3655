/*
 * Drives the lights palette through a simulated App and checks the table of lights, the shading of
 * the preview and the saved scene. LightsApp opens the palette and turns rows, sliders and view
 * clicks into input, which the palette applies to the current light in the shared table. Choosing
 * a light sets the state to which a cancel returns, so the order of row clicks and edits matters
 * in these tests. Others cover the naming dialog, the limits of coordinates, the scrolling list
 * and the plan window that belongs to the palette.
 */
#include "scene/geometry/box.h"
#include "scene/geometry/geometry.h"
#include "scene/modified.h"
#include "scene/stage/camera.h"
#include "scene/stage/lights.h"
#include "shell/staging/lights/lights_palette.h"
#include "support/shell/app.h"
#include "toolkit/dialogs/dialogs.h"
#include "toolkit/interface/description.h"
#include "toolkit/interface/windows.h"
#include "toolkit/menu/menus.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/text/items.h"
#include "toolkit/widgets/text/list.h"
#include "workbench/palette/palettes.h"
#include "workbench/view/markers.h"
#include "workbench/view/preview_window.h"

namespace {

constexpr WindowId window = WindowId::lights;
constexpr int names = 10, switches = 12, bulb = 20, sun = 21, spot = 22, strength = 30, shadows = 34, near = 40,
              far = 50, cone = 60, softness = 70, add = 80, delete_button = 81, ambient = 90, plan_button = 500;
// The fields run x, z, y, so position_x + 1 is z and position_x + 2 is y.
constexpr int position_x = 201, position_z = 202, position_y = 203, target_x = 301;

/// Beside the box, and out of the sun.
constexpr Vec3 in_shadow{75, 0, 90};

struct LightsApp : App {
    explicit LightsApp(const AppSetup& setup = {}) : App(setup) { command(Command::tool_lights); }

    // The list shows five rows, and shown counts from the first one on view, not from the first
    // light. Row 2 gives (2 + 0.5) / 5 = 0.5, the middle of the list.
    static Spot row(int column, int shown) { return {window, column, 0.5, (shown + 0.5) / 5}; }
    // Starts at 0.4 and ends at the share given. A share below 0 or above 1 runs past the end of
    // the slider, which reaches the extreme value for certain.
    void slide(int item, double share) { drag({window, item, 0.4, 0.3}, {window, item, share, 0.3}); }
    // Clicking Add opens the naming dialog, and the line break at the end of the typed text
    // confirms it. Without that the light would still be waiting for its name.
    void add_light(const std::string& name) {
        click(window, add);
        type(name + "\n");
    }
    // Releases the modifiers again, so that they don't leak into the next input.
    void click_view(Vec3 point, platform::Modifiers held) {
        hold(held);
        click(spot_of(point));
        hold({});
    }
};

// Gives the light in the table itself, so it shows later edits. A test that compares before and
// after has to copy it into a Light.
Light& current() {
    return lights()[light_current()];
}

std::string all_names() {
    std::string text;
    for (const Light& light : lights())
        text += (text.empty() ? "" : " ") + light.name;
    return text;
}

TEST(Lights, AnAddedLightIsNamedPlacedShownAndSaved) {
    LightsApp app;
    EXPECT_FALSE(scene_modified());
    const RgbColour before = app.colour_at(in_shadow);
    app.add_light("Key");
    EXPECT_EQ(current().position, camera().eye);
    const RgbColour from_the_eye = app.colour_at(in_shadow);
    EXPECT_GT(from_the_eye.r, before.r);

    app.fill_field(window, position_x, "10");
    app.fill_field(window, position_z, "-200");
    app.fill_field(window, position_y, "120.5");
    EXPECT_EQ(current().position, (Vec3{10, 120.5, -200}));
    EXPECT_GT(app.colour_at(in_shadow).r, from_the_eye.r);
    // The marker's point is relative to the preview window, while spot_of gives a screen point, so
    // the window's position is added.
    const Point marked = win_position(preview_window()) + marker_point(MarkerPoint::first).value();
    EXPECT_EQ(marked, app.spot_of(current().position).point);

    app.save_and_reopen();
    ASSERT_EQ(all_names(), "Sun Key");
    EXPECT_EQ(lights()[1].position, (Vec3{10, 120.5, -200}));
}

TEST(Lights, ShadowsFollowTheLightAndItsSwitches) {
    LightsApp app;
    const RgbColour dark = app.colour_at(in_shadow);
    app.click(window, shadows);
    const RgbColour lit = app.colour_at(in_shadow);
    EXPECT_GT(lit.r, dark.r + 40);
    app.click(window, shadows);
    app.slide(strength, 0.5);
    // Half the strength of the shadow gives a colour midway between the shaded and the unshaded
    // one, within 8 levels.
    EXPECT_NEAR(app.colour_at(in_shadow).r, (dark.r + lit.r) / 2, 8);

    // Down to nothing and up again in one drag.
    app.press({window, strength, 0.5, 0.3});
    app.move({window, strength, -0.2, 0.3});
    // At no strength the light stops casting shadows, but the button stays down, and going up
    // again in the same drag must switch them on once more.
    EXPECT_FALSE(current().casts_shadows);
    app.move({window, strength, 1.2, 0.3});
    app.release();
    EXPECT_EQ(app.colour_at(in_shadow), dark);

    app.fill_field(window, position_x, "600");
    EXPECT_GT(app.colour_at(in_shadow).r, dark.r + 40);
    app.click(app.row(switches, 0));
    // Switched off, the light leaves the point as dark as its shadow did, so what remained in the
    // shadow came from elsewhere than this light.
    EXPECT_EQ(app.colour_at(in_shadow), dark);
}

TEST(Lights, DeletingReshadesAndSparesTheLastLight) {
    LightsApp app;
    const Picture alone = app.preview();
    app.click(window, delete_button); // Greyed: not even the error shows.
    app.add_light("Key");
    // Leaves one light, which greys the button again, so the next click on it must do nothing.
    app.click(window, delete_button);
    EXPECT_EQ(all_names(), "Sun");
    EXPECT_EQ(app.preview().pixels, alone.pixels);
    app.click(window, delete_button);
    EXPECT_TRUE(app.take_errors().empty());
}

TEST(Lights, CancelBringsBackWhatWasDeletedSinceALightWasChosen) {
    LightsApp app;
    app.add_light("Key");
    app.add_light("Fill");
    // Choosing Key sets the state to which the cancel returns. The typed position and both
    // deletions come after it and are all undone.
    app.click(app.row(names, 1));
    const Light key = current();
    const Picture all_three = app.preview();
    app.fill_field(window, position_x, "10");
    app.click(window, delete_button);
    // After Key has gone the next light, Fill, is the current one, so the second click deletes
    // that.
    app.click(window, delete_button);
    EXPECT_EQ(all_names(), "Sun");
    app.command(Command::cancel_edit);
    EXPECT_EQ(all_names(), "Sun Key Fill");
    EXPECT_EQ(current(), key) << "as it was chosen";
    EXPECT_EQ(app.preview().pixels, all_three.pixels);

    // What was deleted before the user chose another light, or what was never named, stays away.
    app.click(window, delete_button);
    app.click(app.row(names, 0));
    app.click(window, add);
    app.type("\x1b");
    app.command(Command::cancel_edit);
    EXPECT_EQ(all_names(), "Sun Fill");
    app.save_and_reopen();
    EXPECT_EQ(all_names(), "Sun Fill");
}

TEST(Lights, OnlyALightJustAddedGoesWithItsCancelledNaming) {
    LightsApp app;
    app.add_light("Key");
    app.click(app.row(names, 0));
    // With Ctrl held, Add copies the current light, name included, and the new one goes in right
    // after it: Sun, the copy, then Key.
    app.hold({.ctrl = true});
    app.click(window, add);
    app.hold({});
    EXPECT_EQ(all_names(), "Sun Sun Key");
    EXPECT_EQ(lights()[1], lights()[0]);
    app.type("\x1b");
    EXPECT_EQ(all_names(), "Sun Key");

    // Esc in a dialog opened by a double click only gives up the renaming. The light was there
    // before and must stay.
    app.double_click(app.row(names, 0));
    ASSERT_TRUE(dialog_is_open());
    app.type("\x1b");
    EXPECT_EQ(all_names(), "Sun Key");

    // Once the palette has gone, the answer concerns nobody.
    app.click(window, add);
    app.command(Command::tool_background);
    app.type("\x1b");
    // Sun, Key and the light whose naming was still open: with the palette gone, Esc no longer
    // takes that one away.
    EXPECT_EQ(lights().size(), 3u);
}

TEST(Lights, EditsThatNoPixelShowsStillModifyTheScene) {
    LightsApp app;
    app.add_light("Key");
    app.add_light("Fill");
    app.command(Command::toggle_shadows);
    // Reads the flag and clears it in one go, so each call tells only of the edits since the call
    // before.
    const auto modified = [] { return std::exchange(scene_modified(), false); };
    modified();

    app.drag(app.row(names, 0), app.row(names, 2));
    EXPECT_EQ(all_names(), "Key Fill Sun");
    // The dragged light stays the current one, so the index follows it from 0 to 2.
    EXPECT_EQ(light_current(), 2);
    EXPECT_TRUE(modified());
    app.double_click(app.row(names, 1));
    // Opening the dialog changes nothing yet. Only the confirmed name counts as a modification.
    EXPECT_FALSE(modified());
    app.type("Rim\n");
    EXPECT_EQ(all_names(), "Key Rim Sun");
    EXPECT_TRUE(modified());
    app.click(window, shadows);
    EXPECT_TRUE(modified());
    app.slide(strength, 0.2);
    EXPECT_TRUE(modified());
}

TEST(Lights, TheArrowKeysGoRoundAFullTableWhichTakesNoMore) {
    LightsApp app;
    app.call([] { lights_assign(std::vector<Light>(LIGHTS_MAX, lights()[0])); });
    // The table was replaced behind the palette's back, and rebuilding the interface makes the
    // list show the new one.
    app.shortcut('U');
    // The first light is current, so Up goes round to the last one and scrolls the list to its
    // end.
    app.key(EVT_UP);
    EXPECT_EQ(light_current(), LIGHTS_MAX - 1);
    // The five rows now show the last five lights, so row 3 is light LIGHTS_MAX - 5 + 3 =
    // LIGHTS_MAX - 2.
    app.click(app.row(switches, 3));
    EXPECT_FALSE(lights()[LIGHTS_MAX - 2].flags & LIGHT_ON);
    app.key(EVT_DOWN);
    // Down goes from the last light to the first, which also shows that the click on a switch did
    // not choose its light.
    EXPECT_EQ(light_current(), 0);

    app.beeps.clear();
    app.click(window, add);
    EXPECT_EQ(app.beeps.size(), 1u);
    EXPECT_FALSE(dialog_is_open());
}

TEST(Lights, TheKindDecidesWhichControlsWork) {
    const struct {
        int kind;
        bool fades, has_cone, aims;
    } cases[] = {{sun, false, false, true}, {spot, true, true, true}, {bulb, true, false, false}};
    LightsApp app;
    for (const auto& [kind, fades, has_cone, aims] : cases) {
        app.click(window, kind);
        const Light before = current();
        // Gives each kind a share of its own: 0.2 for the bulb, 0.4 for the sun and 0.6 for the
        // spot. A slider that works thus moves to a new value on each pass.
        const double share = (kind - bulb + 1) / 5.0;
        for (const int slider : {far, cone, softness})
            app.slide(slider, share);
        app.click(window, target_x);
        app.type("7");
        EXPECT_EQ(current().far != before.far, fades) << kind;
        EXPECT_EQ(current().cone_cos != before.cone_cos, has_cone) << kind;
        EXPECT_EQ(current().softness != before.softness, has_cone) << kind;
        EXPECT_EQ(current().direction != before.direction, aims) << kind;
    }
}

TEST(Lights, NearAndFarPushEachOtherAndTheEndOfTheScaleMeansNoFalloff) {
    LightsApp app;
    app.click(window, bulb);
    app.slide(near, 0.6);
    // Near may not exceed far, so pushing near up takes far with it, and below, pulling far down
    // takes near along.
    EXPECT_EQ(current().far, current().near);
    app.slide(far, 0.2);
    EXPECT_NEAR(current().near / light_max_distance(), 0.2, 0.05);
    EXPECT_TRUE(current().flags & LIGHT_FALLOFF);
    // Past the end of the scale far means no limit, which is kept as a cleared flag and not as a
    // very large distance.
    app.slide(far, 1.2);
    EXPECT_FALSE(current().flags & LIGHT_FALLOFF);
}

TEST(Lights, ClickingTheViewPlacesTheLightAndMeasuresItsFalloff) {
    LightsApp app;
    app.click(window, spot);
    const Light before = current();
    app.click_view(room::on_floor, {});
    app.click_view(room::in_sky, {.ctrl = true});
    app.click_view(room::in_sky, {.alt = true});
    // A click without a modifier doesn't touch the light, and in the sky there is no face to aim
    // at or to measure.
    EXPECT_EQ(current(), before);

    app.click_view(room::on_floor, {.ctrl = true});
    const Vec3 target = current().target;
    EXPECT_LT(length(target - room::on_floor), 15);
    // Ctrl aims at the clicked point and sets the light square above the floor there, at the
    // distance it had from its former target. Hence only y differs from the new target.
    EXPECT_LT(length(current().position - target - Vec3{0, length(before.position - target), 0}), 1e-3);

    // With Shift added the target stays and the light itself moves, here to about the height of
    // the clicked point.
    app.click_view(room::on_box, {.shift = true, .ctrl = true});
    EXPECT_EQ(current().target, target);
    EXPECT_NEAR(current().position.y, room::on_box.y, 8);
    EXPECT_LT(current().position.z, -500);

    app.click_view(room::on_box, {.alt = true});
    EXPECT_NEAR(current().far, length(current().position - room::on_box), 1);
    app.click_view(room::on_floor, {.shift = true, .alt = true});
    // This click goes to the same pixel that set the target, so it hits the same point and the
    // distance agrees almost exactly.
    EXPECT_NEAR(current().near, length(current().position - target), 1e-6);
}

TEST(Lights, ATextThatIsNoNumberBeepsLateUnlessItIsPutRight) {
    LightsApp app;
    app.beeps.clear();
    app.fill_field(window, position_x, "-5");
    // Typing -5 passes through a lone minus, which is no number. The beep waits, and the 5 arrives
    // in time to prevent it.
    app.advance(2500);
    EXPECT_TRUE(app.beeps.empty());
    // Leaves the lone minus standing, so now the beep comes, once, and the light keeps the last
    // good value.
    app.type("\b");
    app.advance(2500);
    EXPECT_EQ(app.beeps.size(), 1u);
    EXPECT_EQ(current().position.x, -5);

    // Saved farther out, the scene would not open again.
    app.fill_field(window, position_x, "9999999999");
    app.advance(2500);
    EXPECT_EQ(app.beeps.size(), 2u);
    // The tenth digit would exceed the billion that a field takes, so the value of the first nine
    // remains.
    EXPECT_EQ(current().position.x, 999'999'999);
}

/// A billion centimetres on the negative side is the longest text that a coordinate takes.
/// A field applies its value as it is typed, so leaving it keeps the value, and Esc takes back what was typed in it.
TEST(Lights, ATypedValueStaysWhenTheFieldIsLeftAndEscTakesItBack) {
    LightsApp app;
    const Vec3 before = current().position;
    app.fill_field(window, position_z, "111");
    app.type("\t");
    app.fill_field(window, position_x, "222");
    EXPECT_EQ(current().position, (Vec3{222, before.y, 111}));
    // Esc takes back the 222 typed in the field that has the focus, but not the 111 in the field
    // left before.
    app.type("\x1b");
    EXPECT_EQ(current().position, (Vec3{before.x, before.y, 111})) << "the field left with Tab keeps its value";
    EXPECT_FALSE(itf_window(window)) << "and the palette closes, as before";
}

TEST(Lights, TheFarthestCoordinatesAreTypedAndShownWhole) {
    LightsApp app;
    const std::string texts[] = {"1000000000", "-774021330", "-1000000000"};
    for (int field = 0; field < 3; ++field)
        app.fill_field(window, position_x + field, texts[field]);
    // The texts go in as x, z, y, so the second one lands in z and the third in y.
    EXPECT_EQ(current().position, (Vec3{1e9, -1e9, -774021330}));
    app.click(window, bulb);
    for (int field = 0; field < 3; ++field) {
        const Point at = itf_item_box(window, position_x + field)->centre();
        EXPECT_EQ(widget_item_text(widget_at(at.x, at.y), field), texts[field]);
    }
}

/// A light placed over a face keeps its distance, but only as far as the reach of a model: saved beyond, the scene
/// would not open again.
TEST(Lights, PlacedOverAFaceItStaysWithinTheReachOfAModel) {
    LightsApp app;
    // Counted again after reopening: a scene that failed to open would not have the same faces.
    const int faces = face_total();
    app.click(window, spot);
    app.fill_field(window, position_x, "999999999");
    app.fill_field(window, position_y, "999999999");
    // The light is at least 1.4 billion away from the floor, as both x and y are 999999999.
    // Keeping that distance straight up would pass coordinate_max, so the height is cut there.
    app.click_view(room::on_floor, {.ctrl = true});
    EXPECT_LT(length(current().target - room::on_floor), 15);
    EXPECT_EQ(current().position.y, coordinate_max) << "square above the floor, as far as it may go";
    EXPECT_NEAR(current().position.x, current().target.x, 1e-6);

    app.save_and_reopen();
    EXPECT_EQ(face_total(), faces);
    ASSERT_EQ(all_names(), "Sun");
    EXPECT_EQ(lights()[0].position.y, coordinate_max);
}

TEST(Lights, CancelRestoresTheCurrentLightButNotTheAmbient) {
    LightsApp app;
    const Light before = current();
    const Picture picture = app.preview();
    app.click(window, spot);
    app.slide(cone, 0.1);
    app.click({window, 9000, 0.3, 0.3});
    EXPECT_NE(current().colour, before.colour);
    app.fill_field(window, position_y, "50");
    app.command(Command::cancel_edit);
    EXPECT_EQ(current(), before);
    EXPECT_EQ(app.preview().pixels, picture.pixels);

    app.slide(ambient, -0.2);
    app.command(Command::cancel_edit);
    // The ambient belongs to no single light, so a cancel leaves it alone. Its lower end is
    // negative, -63 in each channel.
    EXPECT_EQ(ambient_colour(), (RgbColour{-63, -63, -63}));
    app.hold({.ctrl = true});
    app.slide(ambient, 1.2);
    EXPECT_EQ(ambient_colour(), (RgbColour{255, 255, 255}));
}

TEST(Lights, ThePlanComesAndGoesWithThePalette) {
    LightsApp app;
    // Also checks on every call that the menu's tick agrees with the plan's state, whatever the
    // window does.
    const auto plan_shows = [] {
        EXPECT_EQ(command_is_checked(Command::lights_plan), lights_plan_is_open());
        return itf_window(WindowId::lights_plan) != nullptr;
    };
    app.click(window, plan_button);
    EXPECT_TRUE(plan_shows());
    app.click_close_box(itf_window(WindowId::lights_plan));
    EXPECT_FALSE(plan_shows());
    app.click(window, plan_button);
    app.click(window, plan_button);
    EXPECT_FALSE(plan_shows());

    app.command(Command::lights_plan);
    app.type("\x1b");
    EXPECT_NE(palette_state(), PaletteId::lights);
    // With another palette in place of its own the command brings up no plan. It shows again once
    // the lights palette is back.
    app.command(Command::lights_plan);
    EXPECT_FALSE(plan_shows());
    app.command(Command::tool_lights);
    for (const char reload : {'U', 'L'}) {
        app.shortcut(reload);
        EXPECT_TRUE(plan_shows()) << reload;
    }

    app.new_scene();
    app.command(Command::tool_lights);
    EXPECT_TRUE(plan_shows());
    // A new scene has no lights, so each control has to cope with an empty table. Add is among
    // them, yet the cancel must leave nothing behind.
    for (const int item : {add, delete_button, spot, shadows, near, names, switches, position_x})
        app.click(window, item);
    app.key(EVT_DOWN);
    app.command(Command::cancel_edit);
    EXPECT_TRUE(lights().empty());
}

TEST(Lights, OddNamesSurviveSavingAndAnEmptyOneGetsItsDefault) {
    LightsApp app;
    // The backspace deletes the proposed name, and the light left without one becomes Light 2. The
    // others hold a space, a leading # or a leading digit, which the options file must carry
    // unharmed.
    for (const char* name : {"Key light", "\b", "#2", "7 up"})
        app.add_light(name);
    app.save_and_reopen();
    EXPECT_EQ(all_names(), "Sun Key light Light 2 #2 7 up");
}

TEST(Lights, ADraggedRowScrollsTheList) {
    LightsApp app;
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"})
        app.add_light(name);
    // Eight lights in five rows, scrolled to the end: the first row shown is light 3, so row 4 is
    // light 7, which is g.
    app.press(app.row(names, 4));
    app.move(app.row(names, 2));
    app.move({window, names, 0.5, 0.02});
    // Held near the list's upper edge long enough to scroll all the way, so g lands before Sun.
    app.advance(4000);
    app.release();
    EXPECT_EQ(all_names(), "g Sun a b c d e f");
}

TEST(Lights, ADragThatRestsOnTheFirstRowShownScrollsByARowEachHalfSecond) {
    LightsApp app;
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"})
        app.add_light(name);
    const auto first_shown = [] {
        const Point middle = itf_item_box(window, names)->centre();
        return widget_list_top(widget_at(middle.x, middle.y));
    };
    const int top = first_shown();
    ASSERT_GT(top, 1);
    app.advance(1000);
    app.press(app.row(names, 2));
    app.move({window, names, 0.5, 0.18}); // The lower part of the first row shown, away from the list's edge.
    // 450 and then 100 milliseconds lie on either side of the half second, so exactly one row must
    // have scrolled by the second check.
    app.advance(450);
    EXPECT_EQ(first_shown(), top);
    app.advance(100);
    EXPECT_EQ(first_shown(), top - 1);
    app.move(app.row(names, 2));
    app.advance(1000);
    EXPECT_EQ(first_shown(), top - 1) << "a row in the middle does not scroll";
    app.release();
}

} // namespace
