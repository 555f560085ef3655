/*
 * Works the materials list through simulated mouse, wheel, keys and time, and reads back the
 * selected material, the text in the columns, the scene's data and the preview. Reading a text
 * activates the list, and finding the first line shown selects that line, so both change state as
 * they measure. The tests therefore depend on the order of their steps and on enough time passing
 * between clicks. Rows count from the first line that shows, while material numbers count from the
 * start of the table; the two agree just as long as the list is not scrolled.
 */
#include "workbench/palette/materials_list.h"

#include "materials_app.h"
#include "scene/modified.h"
#include "toolkit/menu/menus.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/text/items.h"
#include "toolkit/widgets/text/list.h"
#include "workbench/view/preview_window.h"

namespace {

constexpr WindowId list = WindowId::materials_list;
constexpr int item_bar = 14, item_down = 15, item_up = 16, item_angle = 40, item_angle_value = 60;

// widget_at gets a point but no window, so the list is made active first. The index picks a line
// of a column; single fields use 0.
std::string text_of(int item, int index = 0) {
    win_activate(itf_window(list));
    const Point middle = itf_item_box(list, item)->centre();
    return widget_item_text(widget_at(middle.x, middle.y), index);
}

TEST(MaterialsList, HoldingARowShowsItsMaterialAndReleasingSelectsIt) {
    MaterialsApp app;
    const RgbColour floor = app.colour_at(room::on_floor), box = app.colour_at(room::on_box);
    // The held material appears somewhere between 900 and 1100 after the press. It shows as a
    // change in the colours around it, while the material's own pixels stay as they were.
    app.press(app.row(room::box));
    app.advance(900);
    EXPECT_EQ(app.colour_at(room::on_floor), floor);
    app.advance(200);
    EXPECT_NE(app.colour_at(room::on_floor), floor);
    EXPECT_EQ(app.colour_at(room::on_box), box);

    app.move(app.row(room::glass));
    app.advance(500);
    EXPECT_EQ(app.colour_at(room::on_floor), floor) << "another row starts the wait again";
    // Holding and moving leave the selection alone; it changes on release, to the row then under
    // the mouse.
    EXPECT_EQ(material_current(), room::floor);
    app.release();
    EXPECT_EQ(material_current(), room::glass);

    app.drag(app.row(room::box), app.row(room::material_count + 2));
    EXPECT_EQ(material_current(), room::glass) << "released below the last row";
    const auto hit = [&](int line) {
        // The hit test takes coordinates relative to the list window, so the window's position is
        // subtracted from the spot's screen point.
        const Point at = app.row(line).point - win_position(itf_window(list));
        return materials_list_hit(at.x, at.y);
    };
    EXPECT_EQ(hit(room::panel), room::panel);
    EXPECT_EQ(hit(room::material_count), -1);
    EXPECT_FALSE(scene_modified());
}

TEST(MaterialsList, DoubleClickRenamesAndCancelUndoesIt) {
    MaterialsApp app;
    app.double_click(app.row(room::box));
    // Esc drops the text already typed, and the scene must not count as modified.
    app.type("Nothing\x1b");
    EXPECT_FALSE(scene_modified());

    app.double_click(app.row(room::mirror));
    // The 40 letters exceed material_name_max, so the name is cut to that length before it is
    // stored and shown.
    app.type(std::string(40, 'm') + "\n");
    EXPECT_EQ(material_at(room::mirror).name, std::string(material_name_max, 'm'));
    EXPECT_EQ(text_of(app.names, room::mirror), material_at(room::mirror).name);
    EXPECT_EQ(material_at(room::box).name, "Box");
    EXPECT_TRUE(scene_modified());

    app.command(Command::cancel_edit);
    EXPECT_EQ(text_of(app.names, room::mirror), "Mirror");
}

struct ThumbCase {
    int materials;
    bool thumb;
};

class MaterialsListBar : public testing::TestWithParam<ThumbCase> {};

TEST_P(MaterialsListBar, HasAThumbOnlyWhenThereIsMoreToScroll) {
    MaterialsApp app(room_with_materials(GetParam().materials));
    const Rect bar = *itf_item_box(list, item_bar);
    // Compares a pixel near the top of the bar with one at its middle. In an unscrolled list a
    // thumb covers the first but not the second; without a thumb both have the same colour.
    const auto at = [&](int y) { return app.pixel(itf_window(list), bar.centre().x, bar.y + y); };
    EXPECT_EQ(at(2) != at(bar.height / 2), GetParam().thumb);
}

INSTANTIATE_TEST_SUITE_P(, MaterialsListBar,
                         testing::Values(ThumbCase{room::material_count, false}, ThumbCase{40, true}));

TEST(MaterialsList, MarksActAtTheNextComputationAndAreSaved) {
    MaterialsApp app;
    const RgbColour box = app.colour_at(room::on_box);
    app.click(app.row(room::box, app.visible_marks));
    EXPECT_TRUE(scene_modified());
    app.click(app.row(room::panel, app.shadow_marks));
    // A click in a mark column toggles the mark without selecting the row, so the floor is still
    // current.
    EXPECT_EQ(material_current(), room::floor);
    EXPECT_EQ(text_of(app.visible_marks, room::box), " ");
    EXPECT_EQ(text_of(app.shadow_marks, room::box), "x");
    // The picture does not follow a mark until it is computed again, in contrast to the slider
    // edits of this list.
    EXPECT_EQ(app.colour_at(room::on_box), box);

    app.command(Command::recompute_preview);
    EXPECT_NE(app.colour_at(room::on_box), box);

    app.save_and_reopen();
    ASSERT_TRUE(materials_list_is_open());
    EXPECT_EQ(text_of(app.shadow_marks, room::panel), " ");
    app.click(app.row(room::box, app.visible_marks));
    app.command(Command::recompute_preview);
    EXPECT_EQ(app.colour_at(room::on_box), box);
}

TEST(MaterialsList, TheSmoothingAngleBelongsToEachMaterial) {
    MaterialsApp app;
    // Close enough to the right end to give the full 90 degrees, whose cosine is the 0 expected in
    // smooth_cos.
    const Spot far_end(list, item_angle, 0.99);
    app.click(app.row(room::box));
    const Picture flat = app.preview();
    app.click(far_end);
    EXPECT_EQ(material_at(room::box).smooth_cos, 0);
    EXPECT_EQ(text_of(item_angle_value), "90");
    EXPECT_TRUE(pictures_differ(app.preview(), flat, 2));

    app.command(Command::cancel_edit);
    EXPECT_EQ(text_of(item_angle_value), "0");
    EXPECT_TRUE(pictures_agree(app.preview(), flat));

    // The angle that the last material had is a change for this one.
    app.click(far_end);
    app.click(app.row(room::floor));
    // The slider shows the floor's own angle and not the 90 left from the box. The same click then
    // has to register as a change for the floor.
    EXPECT_EQ(text_of(item_angle_value), "0");
    app.click(far_end);
    EXPECT_EQ(material_at(room::floor).smooth_cos, 0);

    // Ctrl makes the angle snap: 0.52 of the way from 0 to 90 is about 47, which becomes 45.
    app.hold({.ctrl = true});
    app.click(Spot(list, item_angle, 0.52));
    EXPECT_EQ(text_of(item_angle_value), "45");
}

TEST(MaterialsList, TheWheelScrollsTheColumnsAndTheBarOfAnInactiveList) {
    MaterialsApp app(room_with_materials(40));
    // Clicks the top line and reads which material that selected. The wait keeps the click from
    // pairing with an earlier one into a double click, which would start renaming.
    const auto first_shown = [&] {
        app.advance(600);
        app.click(app.row(0));
        return material_current();
    };
    // Activates the preview first, so the wheel turns over an inactive list, and checks that
    // turning it does not activate the list. Negative notches scroll down.
    const auto turn = [&](Spot spot, int notches) {
        win_activate(preview_window());
        app.wheel(spot, notches);
        EXPECT_NE(win_active(), itf_window(list));
    };
    turn(app.row(2), -2);
    EXPECT_EQ(first_shown(), 2 * widget_wheel_rows());
    turn(app.row(2, app.shadow_marks), 1);
    EXPECT_EQ(first_shown(), widget_wheel_rows());
    // A hundred notches overshoot the end, so the list stops at its last page. The click at the
    // foot of the bar then changes nothing, since the thumb is there already.
    turn(Spot(list, item_bar), -100);
    const int last_page = first_shown();
    EXPECT_GT(last_page, 2 * widget_wheel_rows());
    app.click(Spot(list, item_bar, 0.3, 0.995));
    EXPECT_EQ(first_shown(), last_page) << "the bar has followed";
    turn(app.row(0), 100);
    EXPECT_EQ(first_shown(), 0);
}

TEST(MaterialsList, ScrollsThroughAFullTableAndGrows) {
    MaterialsApp app(room_with_materials(MATERIALS_MAX - 1));
    const auto first_shown = [&] {
        app.advance(600); // No double click.
        app.click(app.row(0));
        return material_current();
    };
    app.click(list, item_down);
    // A pause between the clicks; each moves the list by one line, which gives 2 after both.
    app.advance(200);
    app.click(list, item_down);
    EXPECT_EQ(first_shown(), 2);
    app.click(list, item_up);
    EXPECT_EQ(first_shown(), 1);

    app.click(Spot(list, item_bar, 0.3, 0.995));
    const int last_page = first_shown();
    // The last material has index MATERIALS_MAX - 2, as the table holds one fewer than its
    // maximum. Subtracting the first line shown turns that index into a row.
    app.click(app.row(MATERIALS_MAX - 2 - last_page, app.shadow_marks));
    EXPECT_TRUE(material_at(MATERIALS_MAX - 2).flags & MAT_NO_SHADOW) << "the columns scroll together";

    // Grabs the window 3 pixels inside its lower right corner and returns the new height. The drag
    // also pulls 30 pixels to the right, which must not alter the width.
    const auto drag_corner = [&](int down) {
        const Size size = win_size(itf_window(list));
        app.drag({itf_window(list), size.width - 3, size.height - 3},
                 {itf_window(list), size.width + 30, size.height + down});
        EXPECT_EQ(win_size(itf_window(list)).width, size.width);
        return win_size(itf_window(list)).height;
    };
    // Both drags go beyond what is allowed, so they end at the smallest height, 117, and the
    // largest, 500.
    EXPECT_EQ(drag_corner(-450), 117);
    EXPECT_EQ(drag_corner(600), 500);
    app.command(command_of_material(3));
    EXPECT_EQ(first_shown(), 3) << "the current material was brought into view";
}

TEST(MaterialsList, IsPutAwayForOtherToolsAndSurvivesReloads) {
    MaterialsApp app;
    app.command(Command::tool_background);
    EXPECT_FALSE(materials_list_is_open());
    EXPECT_FALSE(command_is_checked(Command::materials_list));
    // The list comes back by itself with the material tool, because the other tool had put it
    // away. At the end of the test it was closed by hand, and then it stays closed.
    app.command(Command::tool_material);
    app.click(app.row(room::box));
    for (const char reload : {'u', 'l'}) {
        app.shortcut(reload);
        ASSERT_TRUE(materials_list_is_open());
        EXPECT_EQ(text_of(app.names, room::glass), "Glass");
    }

    // The scene goes while a row is held.
    app.press(app.row(room::panel));
    // Longer than the wait that shows a held material, so the preview is displaying the panel when
    // the scene is replaced. The release then has no row to select, and the scene opened next must
    // render as if newly computed.
    app.advance(1100);
    app.command(Command::new_scene);
    app.release();
    app.open("scenes/room.opt");
    EXPECT_TRUE(app.preview_is_fresh());

    app.click_close_box(itf_window(list));
    app.command(Command::tool_background);
    app.command(Command::tool_material);
    EXPECT_FALSE(materials_list_is_open());
}

} // namespace
