/*
 * Drives the panel that a shader file describes, on a room whose floor gets a shader written for
 * these tests. tiles_shader() writes the nodes, floor_with() puts them into the scene's files
 * beside a matching tree, and pick_floor() opens the panel by a click in the view. The tests then
 * act on controls by node id through on(), and read back the drawn pixel through shown() or the
 * parameter in the material's tree through bound(). These helpers look the node up in the floor's
 * present shader at every call, so they go on working after another shader has taken its place.
 */
#include "imagefiles/thumbnails.h"
#include "materials/colour/colour_picker.h"
#include "materials/panels/node_controls.h"
#include "scene/material/current.h"
#include "scene/material/prop_tree.h"
#include "scene/material/textures.h"
#include "support/scene/model_test.h"
#include "support/scene/shader_text.h"
#include "support/shell/app.h"
#include "toolkit/interface/windows.h"
#include "toolkit/widgets/text/items.h"
#include "toolkit/widgets/value.h"
#include "workbench/palette/palettes.h"

#include <cstdlib>

namespace {

using testing::DoubleNear;
using testing::Pointwise;
using enum ShaderNodeKind;

// The ids link the nodes to one another and to the tests. joint_swatch has to follow tile_swatch,
// and joint_leaf tile_leaf, since tiles_shader() adds 0 or 1 to the first of each pair. channels
// stands for six ids, 30 to 35, which must stay free.
enum Id {
    tile_swatch = 1,
    joint_swatch,
    size_slider,
    offset_slider,
    lamp,
    dial,
    curve,
    mirror_box,
    repeat_box,
    radio_on,
    turn_button,
    plain_button,
    outside,
    thumbnail,
    title,
    turn,
    channels = 30,
    image = 50,
    noise_node,
    cells,
    tile_leaf,
    joint_leaf,
};

constexpr int curve_points = 11;
// The plain colours of tiles1.tga and tiles2.tga, the two faces of repeat_box, so one pixel of the
// box tells its state.
constexpr Pixel on_colour = 0x20C040, off_colour = 0xC02040;

/// A small image over a turbulence over tiles.
const std::string tree = shader_map_line("tiles0.tga") + turbulence_line("11  0 0 0 0 0 0 0 0 0 0 0") +
                         "c 1 2 3  1 0 0  0 1 0  0 0 1  60 80 100  0.5 0.5 0.5\n" + leaf_line(100) + leaf_line(200);

/// Every kind of control. The values in the file are not those of the tree.
std::string tiles_shader() {
    // An input pairs a slot of the node with the id of the node that feeds it: {9, size_slider}
    // leads the slider into slot 9 of cells. The scrollbar called outside reaches to x = 376,
    // while the other rectangles end at 304 or before.
    std::vector<NodeText> nodes = {
        {.id = tile_swatch, .kind = picker, .rect = {16, 136, 40, 24}, .data = "1 2 3", .out_format = 1},
        {.id = joint_swatch, .kind = picker, .rect = {64, 136, 40, 24}, .data = "1 2 3", .out_format = 1},
        {.id = title, .kind = comment, .rect = {16, 172, 92, 16}, .name = "Tile size (cm)"},
        {.id = size_slider, .kind = scrollbar, .rect = {128, 172, 176, 16}, .data = "10 110"},
        {.id = offset_slider, .kind = scrollbar, .rect = {16, 200, 16, 80}, .data = "-90 90"},
        {.id = lamp, .kind = diode, .inputs = {{0, size_slider}}, .rect = {112, 174, 12, 12}, .data = "80"},
        {.id = dial, .kind = compass, .rect = {48, 200, 56, 56}, .data = "5"},
        {.id = curve, .kind = table, .rect = {120, 200, 100, 80}, .data = "0 2  0 11  1 1 1 1 1 1 1 1 1 1 1"},
        {.id = thumbnail, .kind = picture, .rect = {240, 200, 64, 64}, .data = "tiles0.tga"},
        {.id = mirror_box, .kind = checkbox, .rect = {16, 296, 16, 16}, .name_kind = ShaderParamName::detourage},
        {.id = repeat_box, .kind = checkbox, .rect = {120, 296, 8, 8}, .image_on = 1, .image_off = 2},
        {.id = radio_on, .kind = radio, .inputs = {{0, mirror_box}}, .rect = {160, 296, 16, 16}},
        {.id = turn_button, .kind = button, .rect = {200, 292, 32, 24}, .name_kind = ShaderParamName::rotation},
        {.id = plain_button, .kind = button, .rect = {240, 292, 32, 24}},
        {.id = outside, .kind = scrollbar, .rect = {200, 320, 176, 16}, .data = "0 1"},
        {.id = turn, .kind = rotate, .inputs = {{0, turn_button}}},
        {.id = image, .kind = magicmap, .inputs = {{12, dial}, {22, mirror_box}, {25, repeat_box}}},
        {.id = noise_node, .kind = turbulence, .inputs = {{10, curve}}, .in_format = 1},
        {.id = cells, .kind = checker, .inputs = {{9, size_slider}, {15, offset_slider}}, .in_format = 2},
    };
    // Each swatch is spread over three channel nodes, and its leaf takes them in reverse order.
    // For side 1 these are the nodes 33, 34 and 35, fed by joint_swatch, and the leaf's slots 0, 1
    // and 2 take 35, 34 and 33.
    for (const int side : {0, 1}) {
        const int blue = channels + 3 * side;
        for (const int channel : {blue, blue + 1, blue + 2})
            nodes.push_back({.id = channel, .inputs = {{0, tile_swatch + side}}});
        nodes.push_back({.id = tile_leaf + side,
                         .kind = leaf,
                         .inputs = {{0, blue + 2}, {1, blue + 1}, {2, blue}},
                         .in_format = 3 + side});
    }
    return shader_text(nodes, tree, 336);
}

AppSetup floor_with(const std::string& shader, const std::string& floor_tree) {
    std::string database = room::database();
    // The line of the floor is replaced up to and including its line break, so floor_tree has to
    // end with a line break of its own or the next line of the database would run into it.
    const std::size_t floor = database.find("e  160");
    database.replace(floor, database.find('\n', floor) + 1 - floor, "##-S \"tiles.ash\"\n" + floor_tree);
    return {
        .files = {{"scenes/room.db", database}, {"app/shaders/-shaders.lst", ""}, {"app/shaders/tiles.ash", shader}},
        .before_start = [] {
            write_test_image("app/shaders/tiles0.tga");
            EXPECT_TRUE(picture_save("app/shaders/tiles1.tga", Picture(20, 20, on_colour)));
            EXPECT_TRUE(picture_save("app/shaders/tiles2.tga", Picture(20, 20, off_colour)));
        }};
}

// A reference from here must not be kept across a step that gives the floor another shader, such
// as choosing a new image or reopening the scene.
ShaderNode& node(int id) {
    return shader_node(*material_at(room::floor).shader, id);
}

// The node of the material's tree that a shader node drives. The type has to be the one that
// belongs to the id: MapNode for image, TurbulenceNode for noise_node, CheckerNode for cells and
// LeafNode for a leaf.
template <class Node>
Node& bound(int id) {
    return *node(id).primitive.as<Node>();
}

// The place is given as fractions of the control's box and may lie outside it, which is how a drag
// goes past the end: in a box 100 wide, 1.1 is 110 from its left edge.
Spot on(int id, double across = 0.5, double down = 0.5) {
    const Rect box = widget_box(node_control(node(id)));
    return {widget_window(node_control(node(id))), box.x + int(box.width * across), box.y + int(box.height * down)};
}

Pixel shown(App& app, int id) {
    const Point centre = widget_box(node_control(node(id))).centre();
    return app.pixel(widget_window(node_control(node(id))), centre.x, centre.y);
}

// The assertion leaves this helper but not the test that called it, so a panel that did not open
// is reported here first and the test still runs on.
void pick_floor(App& app) {
    app.click(app.spot_of(room::on_floor));
    ASSERT_EQ(palette_state(), PaletteId::shader_panel);
}

// The app is a member and has started by the time the constructor's body runs, so the tests begin
// with the panel open on the floor.
struct ShaderPanel : testing::Test {
    ShaderPanel() { pick_floor(app); }

    /// Changes the colour of the joints and three other parameters.
    void edit() {
        // The picker colours the swatch that was clicked last, so without this click the next one
        // would change the tiles.
        app.click(on(joint_swatch));
        app.click(Spot(WindowId::default_shader_panel, picker_item_area, 0.3, 0.5));
        // Let go beyond the right end, the slider stays at its upper limit of 110.
        app.drag(on(size_slider), on(size_slider, 1.1));
        app.click(on(curve, 0.5, 0.25));
        // This toggles the box: a test that has ticked it beforehand finds it cleared.
        app.click(on(mirror_box));
    }

    // The whole tree as text, so one comparison covers all the parameters that it writes out.
    static std::string floor_text() { return tree_text(material_at(room::floor).tree.get()); }

    App app{floor_with(tiles_shader(), tree)};
};

TEST_F(ShaderPanel, OpensWithTheValuesOfTheMaterial) {
    EXPECT_EQ(win_title(itf_window(WindowId::default_shader_panel)), "Floor");
    // In the file both swatches have the colour 1 2 3, so 200 and 100 can come from nowhere but
    // the material's tree.
    EXPECT_EQ(shown(app, tile_swatch), make_pixel(200, 0, 0));
    EXPECT_EQ(shown(app, joint_swatch), make_pixel(100, 0, 0));
    EXPECT_EQ(colour_picker_get(), (RgbColour{200, 0, 0}));
    EXPECT_EQ(itf_item_position(WindowId::default_shader_panel, picker_item_area), (Point{16, 16}));
    // The first of the sizes 60 80 100 in the tree.
    EXPECT_EQ(widget_main_value(node_control(node(size_slider))), 60);
    EXPECT_EQ(node(dial).angle, bound<MapNode>(image).angle);
    EXPECT_THAT(node(curve).values, testing::Each(0));
    EXPECT_EQ(widget_item_text(node_label(node(mirror_box)), 0), "Cut out");
    EXPECT_TRUE(node_control(node(thumbnail)));
    EXPECT_FALSE(node_control(node(plain_button)) || node_control(node(outside)));

    app.click(on(joint_swatch));
    EXPECT_EQ(colour_picker_get(), (RgbColour{100, 0, 0}));
    // The two swatches share one picker, so pressing one has to release the other.
    EXPECT_FALSE(widget_is_pressed(node_control(node(tile_swatch))));
}

TEST_F(ShaderPanel, EachControlChangesItsParameterAndTheView) {
    Picture before = app.preview();
    // Stores the present view and compares it with the one stored before, so a call tells whether
    // anything has changed since the previous call.
    const auto view_changed = [&] { return std::exchange(before, app.preview()) != app.preview(); };

    app.click(Spot(WindowId::default_shader_panel, picker_item_area, 0.3, 0.5));
    EXPECT_EQ(bound<LeafNode>(tile_leaf).block.diffuse, colour_picker_get());
    EXPECT_EQ(shown(app, tile_swatch), to_pixel(*colour_picker_get()));
    EXPECT_TRUE(view_changed());

    const Pixel unlit = shown(app, lamp);
    app.press(on(size_slider));
    app.move(on(size_slider, 1.1));
    EXPECT_EQ(bound<CheckerNode>(cells).size.x, 110);
    EXPECT_TRUE(view_changed()) << "while the button is still down";
    EXPECT_NE(shown(app, lamp), unlit);
    app.release();

    // The drag ends in the middle of the range from -90 to 90, which is 0. It starts elsewhere, so
    // the value has to follow the mouse.
    app.drag(on(offset_slider, 0.5, 0.1), on(offset_slider));
    EXPECT_EQ(bound<CheckerNode>(cells).origin.x, 0);
    app.drag(on(curve, 0, 0), on(curve, 0.9, 0));
    EXPECT_TRUE(view_changed());

    app.click(on(dial, 0.9, 0.5));
    EXPECT_EQ(bound<MapNode>(image).angle, 270);
    // The angles build on one another: 270 and one up is 271, Page Down takes off 10, and End goes
    // to 359 wherever the dial stands.
    for (const auto& [key, angle] : {std::pair{EVT_UP, 271}, {EVT_PAGE_DOWN, 261}, {EVT_END, 359}}) {
        app.key(key);
        EXPECT_EQ(bound<MapNode>(image).angle, angle) << "the keys turn the dial that the click reached";
    }

    for (const bool ticked : {true, false}) {
        app.click(on(mirror_box));
        EXPECT_EQ((bound<MapNode>(image).map_flags & MAP_MIRROR_V) != 0, ticked);
        EXPECT_EQ(widget_is_pressed(node_control(node(radio_on))), ticked);
    }
    // Two clicks pass through both states, so the test need not know which one the box starts in.
    // The face has to agree with the flag in the tree each time.
    for (int click = 0; click < 2; ++click) {
        app.click(on(repeat_box));
        EXPECT_EQ(shown(app, repeat_box), bound<MapNode>(image).map_flags & MAP_REPEAT_U ? on_colour : off_colour);
    }

    app.press(on(turn_button));
    app.advance(1000);
    app.release();
    // The slider has left the sizes at 110, 80, 100. One turn moves them on by a place, to 80,
    // 100, 110; a button that repeated while held would have gone further.
    EXPECT_EQ(bound<CheckerNode>(cells).size, (Vec3{80, 100, 110})) << "once, however long it is held";
    app.click(app.spot_of(room::on_box));
    pick_floor(app);
    EXPECT_FALSE(widget_is_pressed(node_control(node(turn_button))));
    // Another turn makes the sizes 100, 110, 80, so the button still works after the panel has
    // been left and opened again.
    app.click(on(turn_button));
    EXPECT_EQ(bound<CheckerNode>(cells).size.x, 100);
}

TEST_F(ShaderPanel, TheCurveIsDrawnByPointsFlatOrWithABrush) {
    // The curve runs from 0 to 2 over 80 pixels, 0.025 a pixel, so the tolerance allows for one
    // pixel but not for two.
    const auto expect_curve = [](std::vector<double> values) {
        EXPECT_THAT(bound<TurbulenceNode>(noise_node).curve.values, Pointwise(DoubleNear(0.04), values));
    };
    // A click sets the nearest of the 11 points: 0.43 across is point 4 and 0.46 is point 5. Half
    // way down means 1, a quarter of the way down 1.5.
    app.click(on(curve, 0.43, 0.5));
    app.click(on(curve, 0.46, 0.25));
    expect_curve({0, 0, 0, 0, 1, 1.5, 0, 0, 0, 0, 0});
    // on() gives a place on the desktop and pixel() wants one in the window, hence the
    // subtraction. The spot is just above the height of the value 1.5.
    const Point peak = on(curve, 0.5, 0.24).point - win_position(widget_window(node_control(node(curve))));
    EXPECT_EQ(app.pixel(widget_window(node_control(node(curve))), peak.x, peak.y),
              itf_item_colours(WindowId::default_shader_panel, 8)->text);

    // With Shift the line stays at the height of the press, 0.75 down or 0.5, although the mouse
    // then moves along the top. Going past the right end still sets the last point.
    app.hold({.shift = true});
    app.press(on(curve, 0.8, 0.75));
    for (const double across : {0.9, 1.2})
        app.move(on(curve, across, 0));
    app.release();
    expect_curve({0, 0, 0, 0, 1, 1.5, 0, 0, 0.5, 0.5, 0.5});

    // With Ctrl the drag adds to the values that are there: point 4 goes from 1 to 1.84, and point
    // 5, which was at 1.5, stops at 2, the top of the range. Points 7 to 10 keep theirs.
    app.hold({.ctrl = true});
    app.drag(on(curve, 0.2, 0.9), on(curve, 0.7, 0.5));
    expect_curve({0, 0.96, 1, 0.96, 1.84, 2, 0.36, 0, 0.5, 0.5, 0.5});
}

TEST_F(ShaderPanel, EditsSurviveSavingAndReopening) {
    edit();
    // The colour is copied before the scene is reopened, since it depends on where the picker was
    // clicked and is not known as a number.
    const RgbColour joints = node(joint_swatch).rgb;
    app.save_and_reopen();
    pick_floor(app);
    EXPECT_EQ(shown(app, joint_swatch), to_pixel(joints));
    EXPECT_EQ(widget_main_value(node_control(node(size_slider))), 110);
    EXPECT_NEAR(node(curve).values[curve_points / 2], 1.5, 0.04);
    EXPECT_TRUE(widget_is_pressed(node_control(node(mirror_box))));
}

TEST_F(ShaderPanel, CancelPutsBackTheMaterialAndTheControls) {
    app.click(on(mirror_box));
    // Leaving the floor and coming back makes the tick part of what Cancel returns to. edit() then
    // clears it, so a Cancel that went back to the values of the file would be found out.
    app.click(app.spot_of(room::on_box));
    pick_floor(app);
    const std::string before = floor_text();
    const Picture view = app.preview();
    edit();
    ASSERT_NE(floor_text(), before);
    // The second round has nothing left to undo and must not go further back than the first.
    for (int again = 0; again < 2; ++again) {
        app.command(Command::cancel_edit);
        EXPECT_EQ(floor_text(), before);
        EXPECT_TRUE(app.preview() == view);
        EXPECT_EQ(shown(app, joint_swatch), make_pixel(100, 0, 0));
        EXPECT_EQ(widget_main_value(node_control(node(size_slider))), 60);
        EXPECT_TRUE(widget_is_pressed(node_control(node(mirror_box))));
    }
}

TEST_F(ShaderPanel, OutlivesANewInterfaceAndGoesWithItsSceneEvenInMidDrag) {
    const Pixel face = shown(app, repeat_box);
    const Size size = win_size(itf_window(WindowId::default_shader_panel));
    for (const char letter : {'u', 'l'}) {
        // The button is still down on the curve when the shortcut arrives, and it is released
        // after the interface has changed.
        app.press(on(curve));
        app.shortcut(letter);
        app.release();
        ASSERT_EQ(palette_state(), PaletteId::shader_panel);
        EXPECT_EQ(shown(app, repeat_box), face);
        EXPECT_EQ(win_size(itf_window(WindowId::default_shader_panel)), size);
    }
    // Worked out beforehand, because on() needs the floor's shader, which has gone with the scene
    // when the button is released.
    const Spot end = on(size_slider, 0.9);
    app.press(on(size_slider));
    app.new_scene();
    app.release(end);
    EXPECT_FALSE(itf_window(WindowId::default_shader_panel));
}

TEST_F(ShaderPanel, ShowsTheNewShaderThatANewImageMakes) {
    ASSERT_TRUE(picture_save(app.path("chosen.bmp"), Picture(8, 8, 0x0000FF)));
    app.answer_file_dialog(app.path("chosen.bmp"));
    const Pixel repeat_face = shown(app, repeat_box);
    app.command(Command::change_shader_map);
    // The material now points to another shader file than tiles.ash. The last check searches that
    // file for any mention of the old image.
    ASSERT_EQ(material_at(room::floor).shader_file, "ZZ00m.ash");
    ASSERT_EQ(palette_state(), PaletteId::shader_panel);
    EXPECT_EQ(win_title(itf_window(WindowId::default_shader_panel)), "Floor:Floor");
    EXPECT_EQ(shown(app, thumbnail), 0x0000FFu);
    EXPECT_EQ(shown(app, repeat_box), repeat_face) << "the images of its buttons are copied";
    EXPECT_THAT(read_file(app.path("app/shaders/ZZ00m.ash")), testing::Not(testing::HasSubstr("tiles0.tga")));
}

TEST(ShaderPanelOnAScaledDisplay, ShowsAPictureAtTheDisplaysPixels) {
    constexpr int doubled = 2;
    AppSetup setup = floor_with(tiles_shader(), tree);
    // The capture keeps the earlier step before the assignment replaces it. It has to run first,
    // as it writes a tiles0.tga too and would otherwise overwrite the ramp.
    setup.before_start = [earlier = setup.before_start] {
        earlier();
        Picture ramp(256, 256);
        for (int y = 0; y < ramp.height; ++y)
            for (int x = 0; x < ramp.width; ++x)
                ramp.at(x, y) = make_pixel(x, 255 - y, 64);
        EXPECT_TRUE(picture_save("app/shaders/tiles0.tga", ramp));
        setenv("QT_SCALE_FACTOR", "2", 1);
    };
    App app(setup);
    pick_floor(app);
    const Widget control = node_control(node(thumbnail));
    const Rect box = widget_box(control);
    const TexRef texture = tex_find("tiles0.tga");
    ASSERT_TRUE(texture);
    const ThumbEntry* sharp = tex_thumbnail_sharp(*texture, box.width, box.height, doubled);
    ASSERT_TRUE(sharp);
    Picture expected = sharp->picture;
    for (Pixel& pixel : expected.pixels)
        pixel &= 0xFFFFFF;
    EXPECT_EQ(App::on_screen(widget_window(control), box), expected);
    // The pixels 64 and 65 share the point 32. Were they equal here, a picture drawn by points
    // would pass the comparison above.
    EXPECT_NE(expected.at(64, 64), expected.at(65, 64)) << "the ramp rises within a point";
}

TEST_F(ShaderPanel, TakesTheNameThatTheMaterialIsGivenInTheList) {
    app.command(Command::materials_list);
    const Rect names = *itf_item_box(WindowId::materials_list, 10);
    const int line = itf_item_font(WindowId::materials_list, 10)->height;
    // The middle of the floor's line in the list: the lines follow the numbers of the materials,
    // and half a line more keeps the click off the border between two.
    app.double_click({itf_window(WindowId::materials_list), names.centre().x, names.y + room::floor * line + line / 2});
    app.type("Terrace\n");
    ASSERT_EQ(material_at(room::floor).name, "Terrace");
    EXPECT_EQ(win_title(itf_window(WindowId::default_shader_panel)), "Terrace");
}

/// The tree that the older shader of tiles makes.
std::string older_tiles_tree() {
    return turbulence_line() + "c 1 2 3  1 0 0  0 1 0  0 0 1  60 80 100  0.5 0.5 0.5\n" + leaf_line() + leaf_line();
}

TEST(OlderShaderPanel, ItsSliderChangesTheView) {
    App app(floor_with(older_tiles(), older_tiles_tree()));
    pick_floor(app);
    // This shader's control sits in a window with a number of its own and not in the default panel
    // that the tests above use.
    EXPECT_EQ(widget_window(node_control(node(older_slider))), itf_window(shader_panel_window(1)));
    const Picture before = app.preview();
    app.drag(on(older_slider), on(older_slider, 1.1));
    EXPECT_EQ(bound<LeafNode>(older_red_leaf).block.diffuse, (RgbColour{200, 255, 0}));
    EXPECT_FALSE(app.preview() == before);
}

TEST(OlderShaderPanel, OneWithoutAPanelOfItsOwnIsEditedInTheColourPalette) {
    std::string shader = older_tiles();
    // Changing this one word leaves a shader that is still read, as the assertion below confirms,
    // but that has no panel to open.
    shader.replace(shader.find("SurfaceType"), std::string_view("SurfaceType").size(), "InvisibleType");
    App app(floor_with(shader, older_tiles_tree()));
    ASSERT_TRUE(material_at(room::floor).shader);
    app.click(app.spot_of(room::on_floor));
    EXPECT_EQ(palette_state(), PaletteId::material_colour);
    EXPECT_TRUE(itf_window(WindowId::material_simple));
    EXPECT_FALSE(itf_window(shader_panel_window(1)));
}

} // namespace
