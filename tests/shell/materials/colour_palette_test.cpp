/*
 * Edits colours, finish and texture placement through the palette, in its simple and its advanced
 * layout, and checks the material tree, the preview and what is saved. Controls act on the current
 * material; tests that click no material first rely on the floor being current when the app
 * starts. Edits stay open until they are cancelled or another choice is made, so the order of
 * clicks decides what a cancel takes back. The line-up is a mode of its own that takes over clicks
 * in the view until it is left.
 */
#include "materials/colour/colour_picker.h"
#include "materials/colour/colour_rows.h"
#include "materials_app.h"
#include "scene/modified.h"
#include "workbench/view/markers.h"

namespace {

constexpr WindowId simple = WindowId::material_simple, advanced = WindowId::material_advanced;
constexpr int item_finish = 500, item_shininess = 501, item_lamp = 502, item_row_field = 202, item_leaves = 8000;
constexpr int item_turn = 7000, item_line_up = 7002, item_scale = 7003, item_range_down = 7006, item_range_up = 7007;

// A checker with sides of 100, 150 and 200 whose first child is a light leaf and whose second is a
// dark one. The sizes and the 240 of the light leaf turn up again in the checks.
const std::string chequered_floor = "c 0 -7 0  1 0 0  0 1 0  0 0 1  100 150 200  0.5 0.5 0.5\n"
                                    "e  240 240 240  0 0 0  0 0 0  0 0 0  0.0  1.0\n"
                                    "e  20 20 20  0 0 0  0 0 0  0 0 0  0.0  1.0\n";

// Fetched from the tree on each call instead of being kept, so the tests do not rely on the node
// staying the same through edits and cancels. The floor's root must be a checker.
CheckerNode& floor_checker() {
    return *material_at(room::floor).tree->as<CheckerNode>();
}

ShadingBlock& block_of(PropTree& leaf) {
    return leaf->as<LeafNode>()->block;
}

/// In per cent.
void type_colour(App& app, WindowId window, std::initializer_list<const char*> numbers) {
    // The fields follow picker_item_fields, so the first number goes into the one after it. Fewer
    // than three numbers leave the other fields alone: {"100"} sets red to 255 and keeps green and
    // blue.
    for (int field = picker_item_fields; const char* number : numbers)
        app.fill_field(window, ++field, number);
}

// The tests type red, green and blue, so the picker's mode is fixed in the scene's options. This
// replaces a room.opt already in the setup but keeps its other files.
AppSetup with_rgb_picker(AppSetup setup = {}) {
    setup.files["scenes/room.opt"] = room::options() + "-picker_mode 0\n";
    return setup;
}

Pixel pixel_of(App& app, WindowId window, int item, double across = 0.5) {
    // A Spot is given in screen coordinates, so the window's position is taken off to get a point
    // within the window.
    const Point at = Spot(window, item, across).point - win_position(itf_window(window));
    return app.pixel(itf_window(window), at.x, at.y);
}

TEST(ColourPalette, ColourAndFinishAreShownSavedAndCancelled) {
    MaterialsApp app(with_rgb_picker());
    const Picture untouched = app.preview();
    const RgbColour floor = app.colour_at(room::on_floor);
    app.click(app.spot_of(room::on_mirror));
    // The lamp on the mirror's material serves as the pattern for lit; the box starts unlit and
    // must look the same after the edit.
    const Pixel lit = pixel_of(app, simple, item_lamp);
    app.click(app.spot_of(room::on_box));
    EXPECT_EQ(win_title(itf_window(simple)), "Box");
    EXPECT_NE(pixel_of(app, simple, item_lamp), lit);
    EXPECT_FALSE(scene_modified()) << "filling the controls is no edit";

    // Run twice, once to be cancelled and once to be saved. The drag goes on to 1.2, past the end,
    // which puts the finish at its highest.
    const auto edit = [&] {
        type_colour(app, simple, {"100", "0", "0"});
        app.drag({simple, item_finish, 0.1}, {simple, item_finish, 1.2});
        app.click(Spot(simple, item_shininess, 0.99));
    };
    edit();
    EXPECT_EQ(pixel_of(app, simple, item_lamp), lit);
    EXPECT_EQ(app.colour_at(room::on_floor), floor);
    // One cancel takes back the colour, the finish and the highlight together.
    app.command(Command::cancel_edit);
    EXPECT_TRUE(pictures_agree(app.preview(), untouched));
    EXPECT_NE(pixel_of(app, simple, item_lamp), lit);

    edit();
    EXPECT_TRUE(app.preview_is_fresh());
    app.save_and_reopen();
    const ShadingBlock& saved = block_of(material_at(room::box).tree);
    EXPECT_EQ(saved.diffuse, (RgbColour{255, 0, 0}));
    EXPECT_EQ(saved.specular, (RgbColour{147, 147, 147}));
    EXPECT_EQ(saved.reflection, (RgbColour{89, 89, 89}));
    EXPECT_NEAR(saved.shininess, 199.5, 0.1);
}

TEST(ColourPalette, EachLeafIsEditedRowByRowInTheAdvancedLayout) {
    MaterialsApp app(with_rgb_picker(room_with_floor(chequered_floor)));
    constexpr int row_specular = 1, row_transparency = 2;
    constexpr double first_leaf = 0.37, second_leaf = 0.63;
    app.command(Command::toggle_expert);
    // The advanced layout takes the place of the simple one, whose window must be gone.
    ASSERT_FALSE(itf_window(simple));
    app.click(Spot(advanced, item_leaves, second_leaf));
    type_colour(app, advanced, {"0", "0", "100"});
    EXPECT_EQ(pixel_of(app, advanced, item_leaves, second_leaf), 0x0000FFu);
    app.click(advanced, row_specular);
    type_colour(app, advanced, {"100"});
    app.click(advanced, row_transparency);
    app.fill_field(advanced, item_row_field, "1.5");

    // A copy, so these checks are not affected by later edits.
    const ShadingBlock edited = block_of(floor_checker().child2);
    EXPECT_EQ(edited.diffuse, (RgbColour{0, 0, 255}));
    EXPECT_EQ(edited.specular, (RgbColour{255, 0, 0}));
    // The file gives the leaf an exponent of 0. Typing a specular colour alone raised it to 6.
    EXPECT_EQ(edited.shininess, 6) << "a highlight needs an exponent";
    EXPECT_EQ(edited.refr_index, 1.5);

    app.click(Spot(advanced, item_leaves, first_leaf));
    // The chosen row is remembered for each leaf: the first is still at row 0, and the second
    // comes back to transparency.
    EXPECT_EQ(colour_rows_current(), 0);
    EXPECT_EQ(colour_picker_get(), (RgbColour{240, 240, 240}));
    app.click(Spot(advanced, item_leaves, second_leaf));
    EXPECT_EQ(colour_rows_current(), row_transparency);

    // Cancel goes back to the choice of the leaf, which then can still be edited.
    app.fill_field(advanced, item_row_field, "1.2");
    app.command(Command::cancel_edit);
    // The value goes back to 1.5 and not to the file's 1, because choosing the leaf again closed
    // the earlier edits.
    EXPECT_EQ(block_of(floor_checker().child2).refr_index, 1.5);
    app.click(advanced, row_transparency);
    app.fill_field(advanced, item_row_field, "1.3");
    EXPECT_EQ(block_of(floor_checker().child2).refr_index, 1.3);
    EXPECT_EQ(block_of(floor_checker().child).refr_index, 1);
}

TEST(TexturePlacement, ScalesTurnsAndMoves) {
    MaterialsApp app(room_with_floor(chequered_floor));
    const Picture untouched = app.preview();
    const Spot left_end(simple, item_scale, 0.01), right_end(simple, item_scale, 0.99);
    // The slider scales the size held at the start of the edit, not the current one. The right end
    // stands for a factor of 2, so 100, 150 and 200 become 200, 300 and 400 however often it is
    // reached. Working from the current size would lose it at the left end.
    for (const Spot end : {right_end, left_end, right_end})
        app.click(end);
    EXPECT_EQ(floor_checker().size, (Vec3{200, 300, 400})) << "passing by 0 must not scale twice";
    app.click(simple, item_range_up);
    EXPECT_EQ(material_at(room::floor).tex_scale, 2);
    app.click(simple, item_range_down);
    app.click(simple, item_range_down);
    // One step up and two down make one step down in all, which divides by ten: 200 becomes 20.
    EXPECT_NEAR(floor_checker().size.x, 20, 1e-9);

    app.command(Command::cancel_edit);
    EXPECT_TRUE(pictures_agree(app.preview(), untouched));
    app.click(simple, item_turn);
    EXPECT_TRUE(pictures_differ(app.preview(), untouched));

    // With Ctrl a click moves the texture's origin to the point hit and does not choose the
    // material there, so the floor stays current although the box was clicked.
    app.hold({.ctrl = true});
    app.click(app.spot_of(room::on_box));
    app.hold({});
    EXPECT_EQ(material_current(), room::floor);
    EXPECT_LT(length(floor_checker().origin - room::on_box), 8);
    EXPECT_TRUE(app.preview_is_fresh());

    // The same gesture must work while the background tool is chosen. The new point lies far from
    // the box, so a texture that stayed put fails the distance check.
    app.command(Command::tool_background);
    app.hold({.ctrl = true});
    app.click(app.spot_of({130, 0, -170}));
    app.hold({});
    EXPECT_GT(length(floor_checker().origin - room::on_box), 100);
    EXPECT_TRUE(app.preview_is_fresh());
}

TEST(TexturePlacement, OnlyTheShadersOwnImagesFollowThePickedFace) {
    MaterialsApp app;
    // Returns a reference to the node inside the tree. It stays good when the next map is laid on
    // top, because a node keeps its address when its owner changes.
    const auto lay_map = [](int flags) -> MapNode& {
        PropTree map = std::make_unique<MapNode>(MapParameters{.proj_axis = {0, 1, 0}, .map_flags = flags});
        return *prop_node_insert(material_at(room::floor).tree, std::move(map)).as<MapNode>();
    };
    const MapNode& shader_image = lay_map(MAP_SHADER_IMAGE);
    const MapNode& layer = lay_map(0);
    app.hold({.ctrl = true});
    app.click(app.spot_of(room::on_box));
    EXPECT_LT(length(shader_image.origin - room::on_box), 8);
    // The map was laid along y and must turn to the picked face of the box, which looks along z.
    // The absolute value allows for either direction.
    EXPECT_NEAR(std::abs(shader_image.proj_axis.z), 1, 1e-6);
    EXPECT_EQ(layer.origin, Vec3{});
}

TEST(TexturePlacement, LinesUpWithTwoPoints) {
    MaterialsApp app(room_with_floor(chequered_floor));
    constexpr Vec3 from{-120, 0, -260}, to{120, 0, -140}, elsewhere{150, 0, -260};
    // The cosine of the angle between the texture's first axis and the line, whichever way the
    // axis points. 0.998 allows about 3.6 degrees. Before the line-up the axis is (1, 0, 0), which
    // gives 240 / 268 = 0.89 for the first line, so the check cannot pass by chance.
    const auto alignment = [&](Vec3 end) { return std::abs(dot(floor_checker().axis1, normalised(end - from))); };
    app.click(simple, item_line_up);
    app.click(app.spot_of(from));
    app.advance(600); // The marker has blinked off.
    app.click(app.spot_of(to));
    EXPECT_GT(alignment(to), 0.998);
    // The second point can still be dragged, and the texture follows it until Return ends the
    // line-up.
    app.drag(app.spot_of(to), app.spot_of(elsewhere));
    EXPECT_GT(alignment(elsewhere), 0.998);
    app.type("\n");
    EXPECT_TRUE(app.preview_is_fresh());
}

TEST(TexturePlacement, EveryWayOutOfTheLineUpGivesTheViewBack) {
    MaterialsApp app(room_with_floor(chequered_floor));
    const std::function<void()> ways_out[] = {
        [&] { app.type("\x1b"); },
        [&] { app.click(simple, item_line_up); },
        [&] { app.click(app.row(room::floor)); },
        [&] { app.command(Command::status_bar); },
        [&] { app.shortcut('u'); },
    };
    for (const auto& leave : ways_out) {
        SCOPED_TRACE(&leave - ways_out);
        // The round before ended with the box as the current material, so the floor has to be
        // chosen again.
        app.click(app.spot_of(room::on_floor));
        app.click(simple, item_line_up);
        app.click(app.spot_of(room::on_floor));
        // Shows that the line-up was really under way, or the check after leaving would say
        // nothing.
        ASSERT_TRUE(marker_point(MarkerPoint::first));
        leave();
        EXPECT_FALSE(marker_point(MarkerPoint::first));
        // A click chooses a material again, so the line-up no longer takes the clicks.
        app.click(app.spot_of(room::on_box));
        EXPECT_EQ(material_current(), room::box);
    }

    // A first pick on another material chooses that.
    app.click(app.spot_of(room::on_floor));
    app.click(simple, item_line_up);
    app.click(app.spot_of(room::on_glass));
    EXPECT_EQ(material_current(), room::glass);
    EXPECT_FALSE(marker_point(MarkerPoint::first));
}

TEST(ColourPalette, EditsReshadeOnlyTheirMaterial) {
    MaterialsApp app(with_rgb_picker(room_with_floor(chequered_floor)));
    // Run in this order on one app, with the cancel last so that there are edits for it to take
    // back. It too may reshade no material but the floor.
    const std::function<void()> edits[] = {
        [&] { type_colour(app, simple, {"100"}); },        [&] { app.click(Spot(simple, item_finish, 0.99)); },
        [&] { app.click(Spot(simple, item_scale, 0.8)); }, [&] { app.click(simple, item_turn); },
        [&] { app.command(Command::cancel_edit); },
    };
    for (const auto& edit : edits)
        EXPECT_TRUE(app.reshades_only(room::floor, edit)) << &edit - edits;
}

} // namespace
