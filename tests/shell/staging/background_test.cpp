/*
 * Drives the background palette through a simulated App and checks the sky gradient: its two
 * colours, its power and its up direction. Input goes to the palette's mode buttons, colour rows,
 * power slider and dial, and the results are read from the shared background settings, the preview
 * and the widgets. Several tests close and open the palette again, because opening it may turn the
 * gradient, and that must neither drift nor count as a change to the scene.
 */
#include "materials/colour/colour_picker.h"
#include "scene/modified.h"
#include "scene/stage/camera.h"
#include "scene/stage/environment.h"
#include "support/shell/app.h"
#include "toolkit/interface/windows.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/value.h"
#include "workbench/palette/palettes.h"

namespace {

constexpr WindowId window = WindowId::background;
constexpr int uniform = 11, linear = 12, power = 13, power_bar = 20, top = 40, bottom = 41, dial = 90;
constexpr int red_field = picker_item_fields + 1;

AppSetup graded_room(const std::string& options = "") {
    // The gradient lines come after the room's own options, and a test's extra options come last.
    return {.files = {{"scenes/room.opt",
                       room::options() + "-bgtop 40 90 220\n-bgbot 250 240 230\n-bgup 0 1 0\n" + options}}};
}

// Finds the widget by a hit test at the middle of the item, so it needs the palette open. A greyed
// control gives null, which the tests use to tell whether it works.
Widget control(int item) {
    const Point middle = itf_item_box(window, item)->centre();
    return widget_at(middle.x, middle.y);
}

TEST(BackgroundPalette, AnEditShowsInTheSkyAndInMirrorsAndNowhereElse) {
    App app(graded_room());
    app.click(app.spot_of(room::in_sky));
    ASSERT_EQ(palette_state(), PaletteId::background);
    EXPECT_FALSE(scene_modified());
    const RgbColour box = app.colour_at(room::on_box), mirrored_sky = app.colour_at(room::high_on_mirror);

    app.click(window, uniform);
    app.fill_field(window, red_field, "20");
    const BackgroundSettings& background = background_settings();
    // Twenty percent of 255 is 51. The top row is the one being edited when the palette opens.
    EXPECT_EQ(background.bg_top.r, 51);
    EXPECT_EQ(background.bg_bottom, background.bg_top);
    EXPECT_EQ(app.colour_at(room::in_sky), background.bg_top);
    EXPECT_NE(app.colour_at(room::high_on_mirror), mirrored_sky);
    EXPECT_EQ(app.colour_at(room::on_box), box);
    EXPECT_TRUE(scene_modified());
}

TEST(BackgroundPalette, ModesGiveBackWhatTheyOverwrote) {
    App app(graded_room());
    app.command(Command::tool_background);
    const BackgroundSettings& background = background_settings();
    const RgbColour first_bottom = background.bg_bottom;
    EXPECT_FALSE(control(power_bar)) << "greyed in a linear gradient";

    app.click(window, power);
    // The drag ends a tenth of the slider's width before its start, past the end of the scale,
    // where the power is 100.1.
    app.drag({window, power_bar}, {window, power_bar, -0.1});
    EXPECT_DOUBLE_EQ(background.bg_power, 100.1);
    app.click(window, uniform);
    // The second click finds both colours already equal. It must not remember that state as the
    // one to give back, or the first bottom colour would be lost.
    app.click(window, uniform);
    EXPECT_EQ(background.bg_bottom, background.bg_top);
    EXPECT_FALSE(control(dial));

    app.click(window, linear);
    EXPECT_EQ(background.bg_bottom, first_bottom);
    // Linear is the same gradient with a power of 1, and the power set before is kept for the
    // return to that mode.
    EXPECT_EQ(background.bg_power, 1);
    app.click(window, power);
    EXPECT_DOUBLE_EQ(background.bg_power, 100.1);
}

TEST(BackgroundPalette, CancelUndoesModeSliderAndDialBackToTheChoiceOfARow) {
    App app(graded_room("-bgpow 5\n"));
    app.command(Command::tool_background);
    app.fill_field(window, red_field, "20");
    // Choosing a row sets the state to which a cancel returns, so the red typed into the top row
    // before it survives the cancel below.
    app.click(window, bottom);
    const BackgroundSettings before = background_settings();
    const Picture picture = app.preview();

    app.click({window, power_bar, 0.2});
    app.click({window, dial, 0.8, 0.8});
    EXPECT_NE(background_settings().bg_up, before.bg_up);
    app.click(window, uniform);
    app.command(Command::cancel_edit);
    EXPECT_EQ(background_settings(), before);
    EXPECT_EQ(app.preview(), picture);
    EXPECT_TRUE(widget_is_pressed(control(power)));
    EXPECT_EQ(colour_picker_get(), before.bg_bottom);
}

TEST(BackgroundPalette, OpeningKeepsTheTiltAllRoundTheDial) {
    App app(graded_room());
    // The points lie above, left and right of the dial's middle and below it, so an angle that is
    // read back with a wrong sign or in a wrong quadrant would show.
    for (const auto& [across, down] : {std::pair(0.5, 0.1), {0.2, 0.3}, {0.3, 0.8}, {0.8, 0.7}}) {
        app.command(Command::tool_background);
        app.click({window, dial, across, down});
        const BackgroundSettings dialled = background_settings();
        app.command(Command::tool_atmosphere);
        app.command(Command::tool_background);
        // Exact equality is wanted: a small error at each opening would add up as the user goes to
        // and fro between palettes.
        EXPECT_EQ(background_settings(), dialled);
    }
}

TEST(BackgroundPalette, OpeningTurnsTheGradientIntoThePicturePlaneUnlessCtrlIsHeld) {
    App app(graded_room("-bgpow 0.05\n"));
    app.hold({.ctrl = true});
    app.command(Command::tool_background);
    EXPECT_EQ(background_settings().bg_up, (Vec3{0, 1, 0}));

    app.hold({});
    app.command(Command::tool_atmosphere);
    app.command(Command::tool_background);
    EXPECT_GT(background_settings().bg_up.y, 0.9);
    // A zero dot product means that the direction lies in the picture plane. It still points
    // nearly up, as the turn takes away only the part along the camera's direction.
    EXPECT_NEAR(dot(background_settings().bg_up, camera().direction), 0, 1e-9);
    EXPECT_EQ(widget_main_value(control(power_bar)), 2);
    // The slider stands at 2 for this power, but opening must not write the slider's position back
    // into the settings.
    EXPECT_EQ(background_settings().bg_power, 0.05);
    EXPECT_FALSE(scene_modified());

    const Picture shown = app.preview();
    app.command(Command::recompute_preview);
    // The preview already showed the turned gradient, so computing it afresh changes no pixel.
    EXPECT_EQ(app.preview(), shown);
}

TEST(BackgroundPalette, AGradientWithoutADirectionShowsTheTopColourAtTheTop) {
    App app({.scene = ""});
    app.command(Command::tool_background);
    // White over blue.
    ASSERT_EQ(background_settings().bg_top.r, 255);
    ASSERT_EQ(background_settings().bg_bottom.r, 0);
    const Picture shown = app.preview();
    // Red alone tells the two colours apart, 255 at the top and 0 at the bottom. The margin of 15
    // allows for the gradient's first and last steps.
    EXPECT_GT(shown.colour(shown.width / 2, 0).r, 240);
    EXPECT_LT(shown.colour(shown.width / 2, shown.height - 1).r, 15);
}

TEST(BackgroundPalette, NewByItsKeyGivesTheGradientThePicturesUp) {
    App app(graded_room());
    // Ctrl is still down as the palette opens, which keeps a direction that a scene has; New's has none.
    app.shortcut('N');
    ASSERT_EQ(palette_state(), PaletteId::background);
    const Picture shown = app.preview();
    EXPECT_GT(shown.colour(shown.width / 2, 0).r, 240);
    EXPECT_LT(shown.colour(shown.width / 2, shown.height - 1).r, 15);
    EXPECT_GT(background_settings().bg_up.y, 0.99);
}

TEST(BackgroundPalette, AnEmptySceneHasItAndKeepsItsRowThroughANewInterface) {
    App app({.scene = ""});
    app.command(Command::tool_background);
    app.click(window, bottom);
    app.shortcut('U');
    ASSERT_EQ(palette_state(), PaletteId::background);
    // The picker must still edit the bottom row after the interface was rebuilt, not fall back to
    // the top one.
    EXPECT_EQ(colour_picker_get(), background_settings().bg_bottom);
    app.click(window, top);
    EXPECT_EQ(colour_picker_get(), background_settings().bg_top);
    EXPECT_FALSE(scene_modified());
}

} // namespace
