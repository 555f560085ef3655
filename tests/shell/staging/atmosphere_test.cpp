/*
 * Drives the atmosphere palette through a simulated App and checks the fog settings, the preview
 * and the saved scene after the input. The settings keep the near and far distances as squares, so
 * a test squares the typed number or takes a root before it compares. Distances arrive by typed
 * fields, by clicks in the view and by keys in the view, and they all end in the one shared
 * settings object.
 */
#include "materials/colour/colour_picker.h"
#include "scene/material/current.h"
#include "scene/modified.h"
#include "scene/stage/camera.h"
#include "scene/stage/environment.h"
#include "scene/stage/view.h"
#include "support/shell/app.h"
#include "toolkit/widgets/text/focus.h"
#include "toolkit/widgets/text/items.h"
#include "workbench/palette/palettes.h"

#include <gmock/gmock.h>

namespace {

constexpr WindowId window = WindowId::atmosphere;
constexpr int fog_check = 20, near_field = 30, far_field = 40;

// A reference to the live settings: it follows each edit, so a test that needs an earlier state
// copies it into an AtmosphereSettings first.
const AtmosphereSettings& fog = atmosphere_settings();

TEST(AtmospherePalette, TypedDistancesFogTheViewAndAreSavedSquared) {
    App app;
    const Picture clear = app.preview();
    app.command(Command::tool_atmosphere);
    EXPECT_DOUBLE_EQ(std::sqrt(fog.atm_far2), 2 * view_far_depth());
    EXPECT_FALSE(fog.atm_on);
    EXPECT_FALSE(scene_modified());

    app.click(window, fog_check);
    app.fill_field(window, near_field, "12.55");
    EXPECT_EQ(widget_item_text(widget_focus(), 0), "12.55");
    app.fill_field(window, far_field, "500");
    // A lone minus is no number, so the far distance stays at 500, which the saved file shows as
    // 500 * 500 = 250000.
    app.fill_field(window, far_field, "-");
    EXPECT_DOUBLE_EQ(fog.atm_near2, 12.55 * 12.55);
    EXPECT_EQ(app.colour_at(room::on_box), fog.atm_colour);

    app.command(Command::save);
    EXPECT_THAT(read_file(app.path("scenes/room.opt")), testing::HasSubstr("-atm_maxi 250000.000000"));
    app.click(window, fog_check);
    EXPECT_EQ(app.preview(), clear);
}

TEST(AtmospherePalette, PressesInTheViewPickDistancesUntilItCloses) {
    App app;
    app.command(Command::tool_atmosphere);
    const AtmosphereSettings before = fog;
    app.click(app.spot_of(room::in_sky));
    EXPECT_EQ(fog, before);

    app.click(app.spot_of(room::on_box));
    EXPECT_NEAR(std::sqrt(fog.atm_far2), length(room::on_box - camera().eye), 2);
    EXPECT_TRUE(scene_modified()) << "although the fog is off";
    // With Ctrl held the click sets the near distance, without it the far one.
    app.hold({.ctrl = true});
    app.click(app.spot_of(room::on_floor));
    app.hold({});
    EXPECT_NEAR(std::sqrt(fog.atm_near2), length(room::on_floor - camera().eye), 10);
    EXPECT_EQ(palette_state(), PaletteId::atmosphere);

    const AtmosphereSettings picked = fog;
    app.key(EVT_ESCAPE);
    app.click(app.spot_of(room::on_glass));
    EXPECT_EQ(material_current(), room::glass);
    EXPECT_EQ(fog, picked);
}

TEST(AtmospherePalette, KeysInTheViewScaleTheSquares) {
    App app({.files = {{"scenes/room.opt", room::options() + "-atm_maxi 1000000\n"}}});
    app.command(Command::tool_atmosphere);
    app.click(app.spot_of(room::in_sky));
    app.type("+=");
    EXPECT_EQ(fog.atm_far2, 1e6) << "the fog is off";

    app.click(window, fog_check);
    // A click in the sky picks no distance, so it can direct the keys to the view without changing
    // what is measured below.
    app.click(app.spot_of(room::in_sky));
    app.hold({.ctrl = true});
    app.key(EVT_UP);
    app.hold({});
    // Without Ctrl the keys scale the far square alone: 1000000 * 1.1 * 0.9 * 0.9 = 891000, while
    // near stays at 100 squared.
    app.type("+--");
    EXPECT_DOUBLE_EQ(fog.atm_near2, 100 * 100);
    EXPECT_DOUBLE_EQ(fog.atm_far2, 1e6 * 1.1 * 0.9 * 0.9);
    app.type("=");
    EXPECT_EQ(fog.atm_near2, 0);
    EXPECT_DOUBLE_EQ(std::sqrt(fog.atm_far2), 2 * view_far_depth());
}

TEST(AtmospherePalette, CancelRestoresColourAndDistancesButNotTheSwitch) {
    App app;
    app.command(Command::tool_atmosphere);
    AtmosphereSettings expected = fog;
    app.click(window, fog_check);
    app.fill_field(window, far_field, "700");
    // Ten percent of 255 is 25.5, which rounds to the 26 expected in the sky.
    app.fill_field(window, picker_item_fields + 1, "10");
    EXPECT_EQ(app.colour_at(room::in_sky), (RgbColour{26, 250, 250}));

    app.command(Command::cancel_edit);
    expected.atm_on = true;
    EXPECT_EQ(fog, expected);
    EXPECT_EQ(colour_picker_get(), expected.atm_colour);
    EXPECT_EQ(app.colour_at(room::in_sky), expected.atm_colour);
}

TEST(AtmospherePalette, ANegativeSquareShowsAsZeroAndIsKept) {
    App app({.files = {{"scenes/room.opt", room::options() + "-atm_density 2\n"}}});
    const double stored = fog.atm_far2;
    ASSERT_LT(stored, 0);
    app.command(Command::tool_atmosphere);
    app.click(window, fog_check);
    // Entering the field only displays the value. Writing the shown 0 back would lose the negative
    // square.
    app.click(window, far_field);
    EXPECT_EQ(widget_item_text(widget_focus(), 0), "0");
    EXPECT_EQ(fog.atm_far2, stored);
}

} // namespace
