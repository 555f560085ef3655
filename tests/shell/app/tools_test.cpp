/*
 * Drives the palettes and menu keys as a user does and checks the state that they leave. The first
 * test goes through the ordered pairs of tools on a single App, so whatever one pair leaves behind
 * is met by the next. The second follows the keyboard focus from a palette field to the view, and
 * the modifiers that it holds stay down until they are released.
 */
#include "scene/material/current.h"
#include "scene/modified.h"
#include "scene/stage/camera.h"
#include "support/shell/app.h"
#include "toolkit/interface/windows.h"
#include "toolkit/menu/menus.h"
#include "workbench/palette/materials_list.h"
#include "workbench/palette/palettes.h"
#include "workbench/view/preview_window.h"

namespace {

TEST(Tools, EachFollowsAnyOtherAndLeavesNothingBehind) {
    const std::pair<Command, PaletteId> tools[] = {
        {Command::tool_background, PaletteId::background},  {Command::tool_lights, PaletteId::lights},
        {Command::tool_assign, PaletteId::material_assign}, {Command::tool_atmosphere, PaletteId::atmosphere},
        {Command::tool_viewpoints, PaletteId::viewpoints},  {Command::material_editor, PaletteId::material_editor},
    };
    App app;
    app.command(Command::materials_list);
    // Taken before a tool is used; each pair is held against this same colour.
    const RgbColour box = app.colour_at(room::on_box);
    // Six tools give 36 ordered pairs, among them each tool followed by itself, which has to stay
    // open.
    for (const auto& [first, first_palette] : tools) {
        for (const auto& [second, second_palette] : tools) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(first) << " then " << static_cast<int>(second));
            app.command(first);
            EXPECT_EQ(palette_state(), first_palette);
            app.command(second);
            EXPECT_EQ(palette_state(), second_palette);
            app.shortcut('U');
            EXPECT_EQ(palette_state(), second_palette);

            // The material tool comes last in each round. Two clicks on different materials show
            // that it really picks, and the second leaves the floor current for the next round.
            app.command(Command::tool_material);
            app.click(app.spot_of(room::on_glass));
            EXPECT_EQ(material_current(), room::glass);
            app.click(app.spot_of(room::on_floor));
            EXPECT_EQ(material_current(), room::floor);
            EXPECT_TRUE(materials_list_is_open());
            EXPECT_TRUE(command_is_enabled(Command::shader_browser));
            EXPECT_EQ(app.colour_at(room::on_box), box);
            EXPECT_FALSE(scene_modified());
        }
    }
}

TEST(Tools, TheMenusKeysWorkFromAFieldOfAPaletteAsFromTheView) {
    App app;
    app.command(Command::tool_lights);
    // The item number of the field for the x position in the lights palette.
    constexpr int position_x = 201;
    // Puts the focus in a text field, which could otherwise take the letters typed next as its
    // contents.
    app.click(WindowId::lights, position_x);
    app.hold({.shift = true, .ctrl = true});
    app.type("S");
    ASSERT_EQ(app.file_dialogs.size(), 1U);
    EXPECT_EQ(app.file_dialogs[0].choice, platform::FileChoice::save);
    app.type("R");
    // The modifiers are released before Esc, so that it arrives as a plain key.
    app.hold({});
    ASSERT_TRUE(itf_window(WindowId::render_dialog));
    app.type("\x1b");
    EXPECT_FALSE(itf_window(WindowId::render_dialog));

    // Moves the focus from the palette to the view for the second half of the test.
    app.click(Spot(preview_window(), 10, 10));
    app.function_key(8);
    app.type("\n");
    EXPECT_TRUE(camera().subwindow_on);
    app.function_key(5);
    EXPECT_TRUE(camera().subwindow_on) << "Refresh keeps the zoom";
    EXPECT_TRUE(app.errors.empty());
}

} // namespace
