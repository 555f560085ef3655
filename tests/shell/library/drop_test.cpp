/*
 * Drags shaders from the browser onto the view or the materials list, then reads back pixels,
 * material records, beeps and errors. Each test starts its own LibraryApp, and a cell number
 * counts within the category open at that moment. Time has to be moved on with advance before the
 * delayed highlight or a reshaded view can be checked.
 */
#include "shell/library/library_app.h"

#include "foundation/message_ids.h"
#include "materials/colour/colour_picker.h"
#include "scene/material/current.h"
#include "scene/stage/view.h"
#include "support/render/picture.h"
#include "toolkit/interface/windows.h"
#include "workbench/palette/palettes.h"
#include "workbench/view/preview_window.h"

#include <gmock/gmock.h>

#include <cstdlib>

using testing::ElementsAre;

namespace {

TEST(ShaderDrop, TheTargetStandsOutAndTakesTheShader) {
    LibraryApp app;
    const RgbColour floor = app.colour_at(room::on_floor), box = app.colour_at(room::on_box);
    app.press(app.icon(1));
    app.move(app.spot_of(room::on_floor));
    app.advance(200);
    EXPECT_EQ(app.colour_at(room::on_box), box) << "a drag may merely be crossing the view";
    // Nothing shows after 200 but it does after 400 in all, so the delay lies between the two. The
    // floor under the mouse keeps its colour, while the box, which is not the target, turns blue.
    app.advance(200);
    EXPECT_EQ(app.colour_at(room::on_floor), floor);
    EXPECT_GT(app.colour_at(room::on_box).b, 150);
    // Once the highlight is on, a new target takes effect without a further wait.
    app.move(app.spot_of(room::on_box));
    EXPECT_EQ(app.colour_at(room::on_box), box);
    EXPECT_NE(app.colour_at(room::on_floor), floor);

    app.release();
    app.advance(500);
    EXPECT_EQ(material_current(), room::box);
    EXPECT_EQ(palette_state(), PaletteId::material_colour);
    EXPECT_EQ(material_at(room::box).shader_file, "b.ash");
    EXPECT_EQ(material_at(room::box).shader_title, "B");
    // Cell 1 is b.ash, whose green is 250 - 10 * 1 = 240.
    EXPECT_GT(app.colour_at(room::on_box).g, 2 * box.g);
    EXPECT_EQ(app.colour_at(room::on_floor), floor);
}

TEST(ShaderDrop, TheViewIsAsAFreshOneWhicheverToolWasInUse) {
    LibraryApp app;
    app.command(Command::tool_background);
    app.drop_shader(0, room::on_floor);
    app.drop_shader(1, room::on_box);
    app.choose_category(2);
    app.drop_shader(0, room::on_mirror);
    const Picture reshaded = app.preview();
    app.command(Command::recompute_preview);
    app.advance(500);
    EXPECT_TRUE(pictures_agree(reshaded, app.preview(), 2));
    EXPECT_EQ(material_at(room::floor).shader_file, "a.ash");
}

TEST(ShaderDrop, ReachesAllOfAViewAtAScaledDisplaysPixels) {
    AppSetup setup = library_setup();
    // library_setup already uses this hook to write its pictures, so the earlier function is kept
    // and run first. Qt reads the factor when it starts, so it has to be set before that.
    setup.before_start = [earlier = setup.before_start] {
        if (earlier)
            earlier();
        setenv("QT_SCALE_FACTOR", "2", 1);
    };
    LibraryApp app(setup);
    ASSERT_EQ(preview_frame().scale, 2);
    // The spot must lie in the right half, or the drop would not show that the far part of the
    // view is reached.
    ASSERT_GT(app.spot_of(room::on_glass).point.x - win_position(preview_window()).x,
              preview_frame().units_width() / 2);
    app.drop_shader(0, room::on_glass);
    EXPECT_EQ(material_at(room::glass).shader_file, "a.ash");
}

TEST(ShaderDrop, ARowOfTheMaterialsListTakesOnlyTheDraggedShader) {
    LibraryApp app;
    constexpr int item_names = 10;
    if (!itf_window(WindowId::materials_list))
        app.command(Command::materials_list);
    const int row_height = itf_item_font(WindowId::materials_list, item_names)->height;
    // Rows follow the material numbers, and the extra 5 puts the point inside the row and not on
    // its upper edge.
    const Point row =
        *itf_item_position(WindowId::materials_list, item_names) + Point{20, room::panel * row_height + 5};
    app.select({0, 2});
    app.drag(app.icon(2), {itf_window(WindowId::materials_list), row});
    EXPECT_EQ(material_at(room::panel).shader_file, "c.ash");
    EXPECT_EQ(app.beeps.size(), 1u);
}

TEST(ShaderDrop, CancelUndoesItUntilTheBrowserClosesAndThenTheEditsThatFollow) {
    LibraryApp app;
    const auto box_colour = [] { return prop_first_leaf(material_at(room::box).tree.get())->diffuse; };
    const RgbColour undressed = box_colour();
    app.drop_shader(0, room::on_box);
    app.command(Command::cancel_edit);
    EXPECT_EQ(box_colour(), undressed);
    EXPECT_EQ(material_at(room::box).shader_file, "");

    app.drop_shader(0, room::on_box);
    const RgbColour dressed = box_colour();
    // Closing the browser makes the dropped shader the state that cancel returns to, so the next
    // cancel gives dressed and not undressed.
    app.click_close_box(itf_window(browser));
    app.click(Spot(WindowId::material_simple, picker_item_area, 0.3, 0.5));
    ASSERT_NE(box_colour(), dressed);
    app.command(Command::cancel_edit);
    EXPECT_EQ(box_colour(), dressed);
}

TEST(ShaderDrop, TheSkyAndAnUnreadableShaderChangeNothing) {
    LibraryApp app;
    const Picture before = app.preview();
    app.drop_shader(0, room::in_sky);
    EXPECT_EQ(app.beeps.size(), 1u);

    // The shaders of category 1 are listed but have no files, so this drop fails at loading.
    app.choose_category(1);
    app.drop_shader(0, room::on_box);
    EXPECT_THAT(app.take_errors(), ElementsAre(Error::file_not_found));
    EXPECT_EQ(material_at(room::box).shader_file, "");
    EXPECT_TRUE(pictures_agree(app.preview(), before));
}

} // namespace
