/*
 * Drives the material editor and its placement dialog as a user would, by clicks, drags, keys and
 * commands, then checks the scene's data, the windows and the rendered preview. A layer starts as
 * a picture written to disk, which the file dialog hands to the editor; confirming the placement
 * dialog puts it into the current material. The helpers act on the program's global state, so a
 * material has to be selected before the editor opens, and a layer has to be current before its
 * node is read. Each test builds its own application, and time passes in steps that the test asks
 * for.
 */
#include "../library/library_app.h"
#include "materials/colour/colour_rows.h"
#include "materials/editing/tree_view.h"
#include "materials_app.h"
#include "scene/material/textures.h"
#include "scene/modified.h"
#include "toolkit/dialogs/dialogs.h"
#include "toolkit/menu/menus.h"
#include "toolkit/widgets/keyboard.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/text/items.h"
#include "toolkit/widgets/text/list.h"
#include "toolkit/window/cursors.h"
#include "workbench/palette/palettes.h"
#include "workbench/view/markers.h"

#include <filesystem>
#include <map>

namespace {

constexpr WindowId editor = WindowId::material_editor, dialog = WindowId::map_placement;
// Item numbers mean something only together with their window. The editor and the dialog reuse
// some, such as 20 for item_finish and item_fit, or 100 for item_mode and item_width, so an item
// paired with the wrong window addresses another control.
constexpr int item_new = 1, item_delete = 2, item_names = 11, item_thumbnail = 200, item_mode = 100, item_dial = 90;
constexpr int item_key_from = 6, item_key_to = 8, item_key_range = 9, item_tint_swatch = 14, item_tint = 15;
constexpr int item_finish = 20, item_shininess = 30, item_transparency = 40, item_scale = 50, item_bump = 60,
              item_no_bump = 62, item_gap = 70;
constexpr int item_repeat_u = 80, item_repeat_v = 82, item_flip_u = 84;
constexpr int item_lock = 10, item_fit = 20, item_typed = 30, item_ok = 71, item_width = 100, item_height = 101;

// Tests depend on these values: left has more green than blue and right the reverse, and the 5 and
// 250 lie within 10 of the ends of the range, which makes a key range of 10 either way clamp.
constexpr RgbColour left_colour{5, 250, 128}, right_colour{20, 40, 230};
/// On the front of the box, clear of the mark on the origin.
constexpr Vec3 box_left{-25, 20, -50}, box_right{25, 20, -50};

/// Two halves, with thin stripes along the top for a bump to show.
Picture flag() {
    // The 2:1 shape is what the sizes expected below follow from, such as a height of 150 for a
    // width of 300. The stripes fill the top 64 of 256 rows, so samples from lower down meet plain
    // colour.
    Picture picture(512, 256);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.at(x, y) = y < 64 && x % 3 == 0 ? 0 : to_pixel(x < 256 ? left_colour : right_colour);
    return picture;
}

// Needs a current layer, since material_cur_map() is null without one. Call it afresh after an
// edit instead of keeping the reference, because choosing or deleting a layer changes which node
// it means.
MapNode& layer() {
    return *material_cur_map();
}

// Spells the layers in list order by the first letter of their image names, so tests that tell
// layers apart need names with different initials. A layer just added comes first: adding a, b and
// c gives "cba". An empty string means there are no layers.
std::string stack() {
    std::string initials;
    for (const MapNode* map : medit_tree_collect(LayerKinds::all).layers)
        initials += map->tex->name.front();
    return initials;
}

// Aims at the middle of a line, counted from the top of the list box and not from the first layer.
// Once the list has scrolled by one, row(1) is the third layer.
Spot row(int line) {
    const Rect box = *itf_item_box(editor, item_names);
    const int height = itf_item_font(editor, item_names)->height;
    return {itf_window(editor), box.centre().x, box.y + line * height + height / 2};
}

// Leaves the placement dialog open. The answer has to be in place before the click that asks for a
// file. A failed ASSERT_TRUE leaves just this function, not the test that called it.
void ask_for_layer(App& app, const std::string& name) {
    ASSERT_TRUE(picture_save(app.path(name), flag()));
    app.answer_file_dialog(app.path(name));
    app.click(editor, item_new);
}

// Enter accepts the dialog with the size it proposes.
void add_layer(App& app, const std::string& name) {
    ask_for_layer(app, name);
    app.type("\n");
}

// Removes the current layer, and needs one. The click on OK answers the question that the delete
// button raises; Enter would not do, as it keeps the layer.
void delete_layer(App& app) {
    app.click(editor, item_delete);
    app.click_ok();
}

// Starts with the box selected and the editor open on it. The click comes first because the
// command opens the editor for the material that is current.
class Editor : public MaterialsApp {
public:
    explicit Editor(const AppSetup& setup = {}) : MaterialsApp(setup) {
        click(spot_of(room::on_box));
        command(Command::material_editor);
    }

    // Lets go of the modifiers afterwards; otherwise they would still be held for the clicks that
    // follow.
    void click_with(platform::Modifiers modifiers, Spot spot) {
        hold(modifiers);
        click(spot);
        hold({});
    }

    // Drags sideways to a fraction of the control's width. Values below 0 or above 1 end outside
    // the control, which takes the slider to its limit.
    void slide(int item, double across) { drag({editor, item}, {editor, item, across}); }

    /// Whether the edit changes the view, to what computing it anew gives.
    testing::AssertionResult shows(const std::function<void()>& edit) {
        // The picture from before is compared first, since an edit that did nothing would also
        // agree with a fresh computation. That computation runs as part of the check, so the next
        // edit starts from a newly computed view.
        const Picture before = preview();
        edit();
        return before == preview() ? testing::AssertionFailure() << "nothing changed" : preview_is_fresh();
    }
};

// widget_at gets a point but no window, so callers read a field while the dialog is the active
// window.
std::string field_text(int item) {
    const Point at = itf_item_box(dialog, item)->centre();
    return widget_item_text(widget_at(at.x, at.y), 0);
}

TEST(MaterialEditor, ALayerIsSizedMovedCutOutAndSaved) {
    Editor app;
    const RgbColour paint = app.colour_at(box_left), floor = app.colour_at(room::on_floor);
    ask_for_layer(app, "flag.tga");
    EXPECT_EQ(app.file_dialogs.back().start, app.path("scenes")) << "beside the scene";
    EXPECT_EQ(win_active(), itf_window(dialog)) << "the dialog opens with the keyboard in it";
    EXPECT_FALSE(command_is_enabled(Command::save));
    app.click(dialog, item_typed);
    EXPECT_EQ(field_text(item_width) + " " + field_text(item_height), "512 256");
    app.type("2.5");
    EXPECT_EQ(field_text(item_height), "1.25");
    app.fill_field(dialog, item_width, "300");
    // Sizes that are not positive are refused: the height stays at the 150 that belongs to 300,
    // and the saved layer further down still measures 300 by 150.
    for (const char* no_size : {"0", "-4"})
        app.fill_field(dialog, item_width, no_size);
    EXPECT_EQ(field_text(item_height), "150");
    app.click(dialog, item_ok);
    ASSERT_EQ(stack(), "f");
    EXPECT_EQ(win_active(), itf_window(editor)) << "and gives it back to the palette";
    EXPECT_TRUE(command_is_enabled(Command::save));
    EXPECT_EQ(app.colour_at(room::on_floor), floor);

    const auto is_green = [&](Vec3 point) { return app.colour_at(point).g > app.colour_at(point).b; };
    EXPECT_TRUE(is_green(box_left) && !is_green(box_right)) << "the image reads as in its file";
    // Ctrl+click moves the layer's origin to the point under the mouse. The seam between the
    // halves goes from x = 0 to about x = 40, so box_right at x = 25 now falls on the green left
    // half.
    const Spot corner = app.spot_of({40, 80, -50});
    app.click_with({.ctrl = true}, corner);
    EXPECT_NEAR(layer().origin.x, 40, 5);
    EXPECT_EQ(marker_point(MarkerPoint::first), corner.point - win_position(win_active()));
    EXPECT_TRUE(is_green(box_right));

    // A quarter across the thumbnail lies in the left half, so the click picks left_colour as the
    // key. Switching the key on then cuts that half out, and the paint beneath shows again.
    app.click(Spot(editor, item_thumbnail, 0.25));
    EXPECT_EQ(win_cursor(), Cursor::pipette);
    app.click(editor, item_key_from);
    EXPECT_EQ(app.colour_at(box_left), paint);

    app.save_and_reopen();
    const MapNode& saved = *material_at(room::box).tree->as<MapNode>();
    EXPECT_EQ(saved.key_from, left_colour);
    EXPECT_EQ(std::pair(saved.width, saved.height), std::pair(300.0, 150.0));
}

TEST(MaterialEditor, WithoutALayerItsCaptionsAndItsColoursAreGreyed) {
    Editor app;
    ASSERT_FALSE(material_cur_map());
    // Finds the smallest sum of red, green and blue in an item's box, starting from 765, which is
    // white. Text drawn greyed has a lighter darkest pixel than the same text in use, so a higher
    // result means paler.
    const auto darkest = [&](int item) {
        const Rect box = *itf_item_box(editor, item);
        int least = 3 * 255;
        for (int y = box.y; y < box.bottom(); ++y)
            for (int x = box.x; x < box.right(); ++x) {
                const RgbColour colour = to_rgb(app.pixel(itf_window(editor), x, y));
                least = std::min(least, colour.r + colour.g + colour.b);
            }
        return least;
    };
    constexpr int cut_out = 7, also_cut_out = 17, and_all_between = 18, repeat = 72, flip = 74;
    const int greyed = darkest(cut_out);
    for (const int item : {also_cut_out, and_all_between, repeat, flip})
        EXPECT_EQ(darkest(item), greyed) << item;
    // The hints, the swatches, and the colour picker's area, fields and kind button.
    std::map<int, int> pale;
    for (const int item : {23, 19, 4, 5, item_tint_swatch, 9000, 9001, 9009})
        pale[item] = darkest(item);
    // Guards the comparison below: without a colour to begin with, two empty results would be
    // equal and the click would prove nothing.
    const auto shown = colour_rows_colour(colour_rows_current());
    ASSERT_TRUE(shown);
    app.click(Spot(editor, 9000, 0.5, 0.9));
    EXPECT_EQ(colour_rows_colour(colour_rows_current()), shown) << "a click on the greyed picker";

    add_layer(app, "flag.bmp");
    for (const int item : {cut_out, also_cut_out, and_all_between, repeat, flip})
        EXPECT_LT(darkest(item), greyed) << item;
    for (const auto& [item, without] : pale)
        EXPECT_LT(darkest(item), without) << item;
}

TEST(MaterialEditor, ASceneSavedElsewhereFindsALayerInItsOwnFolder) {
    Editor app;
    for (const char* folder : {"my pictures", "elsewhere"})
        std::filesystem::create_directories(app.path(folder));
    add_layer(app, "my pictures/flag.tga");
    app.answer_file_dialog(app.path("elsewhere/copy.db"));
    app.command(Command::save_as);
    app.command(Command::new_scene);
    // Shows that the new scene let go of the image, so finding it later means that opening the
    // copy loaded it from "my pictures", although the scene file lies in "elsewhere".
    ASSERT_EQ(tex_find("flag.tga"), nullptr);
    app.answer_file_dialog(app.path("elsewhere/copy.opt"));
    app.command(Command::open);
    ASSERT_NE(tex_find("flag.tga"), nullptr);
    EXPECT_EQ(tex_find("flag.tga")->width, flag().width);
}

TEST(MaterialEditor, EveryControlShowsInTheViewAndCancelUndoesThem) {
    Editor app({.preview = {320, 240}});
    add_layer(app, "flag.tga");
    const Picture fitted = app.preview();
    const double width = layer().width;
    const std::function<void()> edits[] = {
        [&] { app.slide(item_bump, 1.2); },
        [&] { app.slide(item_scale, -0.2); },
        [&] { app.click(editor, item_repeat_u); },
        [&] { app.click(editor, item_repeat_v); },
        [&] { app.slide(item_gap, 0.2); },
        [&] { app.click(editor, item_flip_u); },
        [&] { app.click(Spot(editor, item_dial, 0.2, 0.2)); },
        [&] { app.slide(item_tint, 0.4); },
        [&] { app.slide(item_finish, 1.2); },
        [&] { app.slide(item_transparency, 1.2); },
    };
    // All ten edits run before a single cancel, which has to take back the lot but keep the layer,
    // as the fitted picture includes it. The second round then runs them one by one, each on top
    // of the last.
    for (const auto& edit : edits)
        edit();
    app.command(Command::cancel_edit);
    EXPECT_TRUE(pictures_agree(app.preview(), fitted));

    for (const auto& edit : edits)
        EXPECT_TRUE(app.shows(edit)) << &edit - edits;
    // The scale slider was dragged past its left end, where the width is a third of the fitted
    // one.
    EXPECT_DOUBLE_EQ(layer().width, width / 3);
    EXPECT_EQ(layer().own.reflection.r, 142);
    EXPECT_EQ(layer().map_flags, MAP_REPEAT_U | MAP_REPEAT_V | MAP_NO_MIRROR_U | MAP_BUMP_ONLY);
    EXPECT_TRUE(app.shows([&] { app.click(editor, item_no_bump); }));
    EXPECT_EQ(layer().bump, 0);
}

TEST(MaterialEditor, EveryMappingModeShows) {
    Editor app({.preview = {320, 240}});
    add_layer(app, "flag.tga");
    app.slide(item_scale, 1.2);
    using enum MapProjection;
    // Plane stands twice because the last two modes share a projection; MAP_FACING_ONLY, set for
    // mode 4 and cleared again for mode 5, tells them apart.
    const MapProjection projections[] = {cylinder_u, cylinder_v, sphere, flat, plane, plane};
    for (int mode = 0; mode < 6; ++mode) {
        EXPECT_TRUE(app.shows([&] {
            app.press({editor, item_mode});
            // The press opens a menu that becomes the active window. Its height is split into six
            // equal lines and the middle of one is taken: mode 0 gives 1/12 of the height, mode 5
            // gives 11/12.
            app.move({win_active(), 20, win_size(win_active()).height * (2 * mode + 1) / 12});
            app.release();
        })) << mode;
        EXPECT_EQ(layer().projection, projections[mode]);
        EXPECT_EQ(layer().map_flags, mode == 4 ? MAP_FACING_ONLY : 0);
    }
}

TEST(MaterialEditor, TheThumbnailGivesKeyRangesTintsAndTheAnchor) {
    Editor app;
    add_layer(app, "flag.tga");
    const Spot left(editor, item_thumbnail, 0.25, 0.6), right(editor, item_thumbnail, 0.75, 0.6);
    app.click(editor, item_key_range);
    EXPECT_EQ(layer().map_flags, MAP_KEY_FROM | MAP_KEY_TO | MAP_KEY_RANGE);
    // Shift+click sets the range to the picked colour plus and minus 10, clamped to 0 to 255. For
    // (5, 250, 128) the low end is (0, 240, 118), as 5 - 10 stops at 0, and the high end is (15,
    // 255, 138).
    app.click_with({.shift = true}, left);
    EXPECT_EQ(layer().key_from, (RgbColour{0, 240, 118}));
    EXPECT_EQ(layer().key_to, (RgbColour{15, 255, 138}));
    // Alt+click widens the range just enough to take in the picked colour, channel by channel.
    // With (20, 40, 230), low green falls from 240 to 40, high red rises from 15 to 20 and high
    // blue from 138 to 230.
    app.click_with({.alt = true}, right);
    app.click(Spot(editor, item_thumbnail, 0.5, 0.05)); // Beside the picture.
    EXPECT_EQ(layer().key_from, (RgbColour{0, 40, 118}));
    EXPECT_EQ(layer().key_to, (RgbColour{20, 255, 230}));
    // Switching off one end of the range also ends the range itself, which leaves the plain lower
    // key.
    app.click(editor, item_key_to);
    EXPECT_EQ(layer().map_flags, MAP_KEY_FROM);

    // With the swatch chosen first, the click on the thumbnail picks a tint and no key. At the far
    // end of the slider the tint has its full strength and equals the picked colour.
    app.click(editor, item_tint_swatch);
    app.click(right);
    app.slide(item_tint, 1.2);
    EXPECT_EQ(layer().own.diffuse, right_colour);

    app.click_with({.ctrl = true}, left);
    // Across, the anchor counts from the other side: a click at 0.25 gives 1 - 0.25 = 0.75, and
    // the flip below turns it into 0.25. Down, 0.6 of the control is 0.7 of the picture, as for a
    // 2:1 picture in the middle half of the height: (0.6 - 0.25) / 0.5.
    EXPECT_NEAR(layer().anchor_u, 0.75, 0.02);
    EXPECT_NEAR(layer().anchor_v, 0.7, 0.04);
    app.click(editor, item_flip_u);
    EXPECT_NEAR(layer().anchor_u, 0.25, 0.02);
    app.click_with({.shift = true, .ctrl = true}, left);
    EXPECT_EQ(std::pair(layer().anchor_u, layer().anchor_v), std::pair(0.5, 0.5));
}

TEST(MaterialEditor, LayersAreChosenReorderedResizedAndDeleted) {
    Editor app;
    const Picture bare = app.preview();
    for (const char* name : {"a.tga", "b.tga", "c.tga"})
        add_layer(app, name);
    // Adding the layers marked the scene as modified. The mark is cleared so that the next check
    // can tell that choosing a layer does not set it.
    scene_modified() = false;
    app.click(row(2));
    EXPECT_EQ(layer().tex->name, "a.tga");
    EXPECT_FALSE(scene_modified());
    // The three files hold the same picture, so a new order alone would look the same. Flipping
    // this layer makes its move to the front visible.
    app.click(editor, item_flip_u);
    EXPECT_TRUE(app.shows([&] { app.drag(row(2), row(0)); }));
    EXPECT_EQ(stack(), "acb");
    app.drag(row(0), row(1));
    EXPECT_EQ(stack(), "cab");

    app.double_click(row(2));
    app.click(dialog, item_typed);
    // Releases the aspect ratio. While locked, a height of 70 would go with a width of 140 at 2:1;
    // here the width stays near 100.
    app.click(dialog, item_lock);
    app.fill_field(dialog, item_height, "70");
    app.shortcut('L');
    app.click(dialog, item_ok);
    EXPECT_EQ(layer().tex->name, "b.tga");
    EXPECT_NEAR(layer().width, 100, 0.01);
    EXPECT_EQ(std::pair(layer().height, layer().base_gap_v), std::pair(70.0, 70.0));
    EXPECT_EQ(layer().map_flags, MAP_FREE_ASPECT);

    app.double_click(row(2));
    app.click(dialog, item_fit);
    app.click(row(0));
    EXPECT_FALSE(itf_window(dialog)) << "its values were another layer's";

    // Enter keeps the layer, as Esc does: nothing would bring it back.
    for (const char* key : {"\n", "\x1b"}) {
        app.click(editor, item_delete);
        app.type(key);
        EXPECT_FALSE(dialog_is_open());
        EXPECT_EQ(stack(), "cab");
    }
    // Deletes the current layer three times. "c" was chosen last, and after each deletion the
    // layer that followed becomes current, so the stack shrinks from its front.
    for (const char* left : {"ab", "b", ""}) {
        delete_layer(app);
        EXPECT_EQ(stack(), left);
    }
    app.slide(item_finish, 1);
    app.command(Command::cancel_edit);
    EXPECT_TRUE(pictures_agree(app.preview(), bare));
    EXPECT_FALSE(marker_point(MarkerPoint::first));
}

TEST(MaterialEditor, ADragThatRestsOnTheLastLineShownScrollsByALineEachHalfSecond) {
    Editor app;
    for (const char* name : {"a.tga", "b.tga", "c.tga", "d.tga"})
        add_layer(app, name);
    // Whole lines that fit in the list. With four layers and three lines there is exactly one line
    // left to scroll to.
    const int shown = itf_item_box(editor, item_names)->height / itf_item_font(editor, item_names)->height;
    ASSERT_EQ(shown, 3);
    const auto first_shown = [] {
        const Point middle = itf_item_box(editor, item_names)->centre();
        return widget_list_top(widget_at(middle.x, middle.y));
    };
    ASSERT_EQ(stack(), "dcba");
    app.advance(1000);
    app.press(row(0));
    // 0.72 of three lines is 2.16, which is inside the third line. The wait of 450 falls short of
    // the half second and the further 100 passes it, so one scroll is due.
    app.move(Spot(editor, item_names, 0.5, 0.72)); // The upper half of the last line.
    app.advance(450);
    EXPECT_EQ(first_shown(), 0);
    app.advance(100);
    EXPECT_EQ(first_shown(), 1);
    app.move(row(1));
    app.advance(1000);
    EXPECT_EQ(first_shown(), 1) << "a line in the middle does not scroll";
    app.release();
    // The list now starts at its second layer, so row(1) is the third place. Taking "d" out of
    // "dcba" and putting it there gives "cbda".
    EXPECT_EQ(stack(), "cbda");
}

TEST(MaterialEditor, StaysWithItsMaterialUntilItIsLeft) {
    MaterialsApp app;
    app.click(app.spot_of(room::on_box));
    const ToolWindow* host = itf_window(WindowId::material_simple);
    const int button_x = itf_item_box(WindowId::default_shader_panel, 7500)->centre().x;
    app.click({host, button_x, win_size(host).height - 20});
    ASSERT_EQ(palette_state(), PaletteId::material_editor);
    add_layer(app, "flag.tga");
    // Left unanswered on purpose of the next check: choosing another material closes the dialog
    // and drops the pending layer, so the stack ends as "f" alone.
    ask_for_layer(app, "other.tga");
    app.click(app.spot_of(room::on_floor));
    EXPECT_EQ(palette_state(), PaletteId::material_colour);
    EXPECT_FALSE(itf_window(dialog));
    app.click(app.spot_of(room::on_box));
    EXPECT_EQ(palette_state(), PaletteId::material_editor);

    // The click moves the keyboard to the editor, where Esc leaves it for the colour palette.
    // Coming back to the box would otherwise reopen the editor, as it did above.
    app.click(row(0));
    app.type("\x1b");
    EXPECT_EQ(palette_state(), PaletteId::material_colour);
    app.command(Command::cancel_edit);
    EXPECT_EQ(stack(), "f");

    app.command(Command::material_editor);
    // The scene is replaced while the mode menu is held open, so the release arrives when the
    // material it belonged to is gone.
    app.press({editor, item_mode});
    app.new_scene();
    app.release();
    app.command(Command::material_editor);
    app.click(editor, item_new);
    EXPECT_EQ(app.take_errors(), std::vector{Error::material_not_in_view});
}

TEST(MaterialEditor, TheLayersButtonWearsTheAccentWhenTabReachesIt) {
    MaterialsApp app;
    app.click(app.spot_of(room::on_box));
    ToolWindow* host = itf_window(WindowId::material_simple);
    // The keys below go to the active window, so the host has to be activated before Tab can move
    // among its controls.
    win_activate(host);
    const Point inside{itf_item_box(WindowId::default_shader_panel, 7500)->centre().x, win_size(host).height - 20};
    const Widget button = widget_at_except(inside.x, inside.y, {});
    ASSERT_TRUE(button);
    app.key(EVT_BACK_TAB); // From no control, Shift+Tab goes round to the last one, the button.
    EXPECT_EQ(widget_key_control(), button);
    EXPECT_TRUE(widget_accented(button)) << "Enter presses it";
    app.type("\t");
    EXPECT_FALSE(widget_accented(button));
}

TEST(MaterialEditor, ALayerThatCannotBeMadeLeavesTheMenusInUse) {
    // One spare material without faces follows the room's own, at index material_count; the last
    // part of the test selects it.
    AppSetup setup = room_with_materials(room::material_count + 1);
    setup.files["broken.tga"] = "no picture";
    Editor app(setup);
    const std::pair<const char*, Error> cases[] = {{"gone/a.tga", Error::folder_not_entered},
                                                   {"gone.tga", Error::image_not_found},
                                                   {"broken.tga", Error::image_unreadable}};
    for (const auto& [file, error] : cases) {
        app.answer_file_dialog(app.path(file));
        app.click(editor, item_new);
        EXPECT_EQ(app.take_errors(), std::vector{error});
        // Save is disabled while the placement dialog is open, so finding it enabled shows that a
        // failed or abandoned layer has released the menus.
        EXPECT_TRUE(command_is_enabled(Command::save)) << file;
    }
    ask_for_layer(app, "flag.tga");
    app.type("\x1b");
    EXPECT_TRUE(command_is_enabled(Command::save));
    EXPECT_EQ(stack(), "");

    // Qualified, because plain row() in this file means a line of the layer list, while this one
    // is in the materials list.
    app.click(MaterialsApp::row(room::material_count));
    app.command(Command::material_editor);
    app.click(editor, item_new);
    EXPECT_EQ(app.take_errors(), std::vector{Error::material_not_in_view}) << "it has no faces";
}

TEST(MaterialEditor, AShadersImagesKeepTheirPlacesAndTakeTheShaderWithThem) {
    LibraryApp app;
    app.choose_category(2);
    app.drop_shader(0, room::on_box);
    app.command(Command::shader_browser);
    const std::string own = stack();
    ASSERT_EQ(own.size(), 2u);
    app.command(Command::material_editor);
    EXPECT_FALSE(material_cur_map());
    app.command(Command::toggle_expert);
    EXPECT_TRUE(material_cur_map());
    add_layer(app, "x.tga");
    // Neither drag may take effect: the added layer cannot go below the shader's two images, nor
    // can one of those go above it.
    app.drag(row(0), row(2));
    app.click(row(2));
    app.drag(row(2), row(0));
    EXPECT_EQ(stack(), "x" + own);

    // The current layer is the shader's last image, chosen by the click before. Deleting it
    // detaches the shader, and 3 - 1 = 2 maps remain in the saved tree.
    delete_layer(app);
    EXPECT_FALSE(material_at(room::box).shader);
    app.save_and_reopen();
    EXPECT_EQ(prop_count_maps(material_at(room::box).tree.get()), 2);
}

TEST(MaterialEditor, EditsReshadeOnlyTheirMaterial) {
    Editor app;
    // The order matters: the first edit adds the layer that the slides and the Ctrl+click work on,
    // and the last one removes it.
    const std::function<void()> edits[] = {
        [&] { add_layer(app, "flag.tga"); },        [&] { app.slide(item_bump, 1.2); },
        [&] { app.slide(item_shininess, 1.2); },    [&] { app.click_with({.ctrl = true}, app.spot_of(box_left)); },
        [&] { app.command(Command::cancel_edit); }, [&] { delete_layer(app); },
    };
    for (const auto& edit : edits)
        EXPECT_TRUE(app.reshades_only(room::box, edit)) << &edit - edits;
}

TEST(MaterialEditor, TheViewsCursorFollowsCtrlAlsoAfterTheZoomTool) {
    Editor app;
    app.command(Command::zoom_tool);
    app.type("\x1b");
    app.hold({.ctrl = true});
    app.move(app.spot_of(room::on_box));
    EXPECT_EQ(win_cursor(), Cursor::four_arrows);
}

} // namespace
