/*
 * Sends commands, keys and clicks to a running program to test its clipboard and its about box.
 * The clipboard tests copy, cut and paste materials, shaders and the view, and compare trees and
 * pictures before and after. The about tests read the box's lines through about_line() and compare
 * its picture with the stored one while simulated time passes.
 */
#include "foundation/memory.h"
#include "platform/testing.h"
#include "scene/material/material.h"
#include "scene/material/prop_tree.h"
#include "support/shell/app.h"
#include "toolkit/interface/simage.h"
#include "toolkit/interface/windows.h"
#include "toolkit/menu/menus.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/text/items.h"
#include "workbench/palette/palettes.h"
#include "workbench/view/preview_window.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

RgbColour diffuse_of(int material) {
    return prop_first_leaf(material_at(material).tree.get())->diffuse;
}

TEST(Clipboard, CopiesCutsAndPastesMaterialsAndCancelUndoesEach) {
    App app;
    const Picture before = app.preview();
    const RgbColour red = diffuse_of(room::box);
    app.click(app.spot_of(room::on_box));
    // Cutting leaves a grey material behind. Cancelling restores the box but not the clipboard,
    // which still holds the red for the next paste.
    app.shortcut('X');
    EXPECT_EQ(diffuse_of(room::box), (RgbColour{127, 127, 127}));
    app.shortcut('Z');
    EXPECT_EQ(app.preview(), before);

    app.click(app.spot_of(room::on_floor));
    app.shortcut('V');
    EXPECT_EQ(diffuse_of(room::floor), red);
    // Light changes the shade on the screen, so the test asks for more than twice as much red as
    // green instead of an exact colour.
    EXPECT_GT(app.colour_at(room::on_floor).r, 2 * app.colour_at(room::on_floor).g);
    app.shortcut('Z');
    EXPECT_EQ(app.preview(), before);

    app.command(Command::tool_background);
    // With the background palette open, the paste still goes to the floor, the material chosen
    // last.
    app.shortcut('V');
    EXPECT_GT(app.colour_at(room::on_floor).r, 2 * app.colour_at(room::on_floor).g);
    app.shortcut('Z');
    EXPECT_EQ(app.preview(), before);

    app.command(Command::tool_lights);
    // The red material could be pasted until now. After a copy from the palette of the lights, a
    // paste into a material must change nothing.
    app.command(Command::copy);
    app.command(Command::tool_material);
    app.command(Command::paste);
    EXPECT_EQ(app.preview(), before);
}

TEST(Clipboard, TakesTheViewAsItIsShownAtEitherSize) {
    App app;
    // The second round clicks the zoom box first, so its copy must measure 384 by 288.
    for (const int zoom : {1, 2}) {
        if (zoom == 2)
            app.click_zoom_box(preview_window());
        app.command(Command::copy_view);
        const platform::Surface copy = platform::clipboard_picture();
        EXPECT_EQ(copy.bounds().size(), (Size{192 * zoom, 144 * zoom}));
        EXPECT_TRUE(copy == win_surface(preview_window())) << zoom;
    }
}

TEST(Clipboard, AShaderTravelsWithItsPanelButNotPastNewWhenItHasAnImage) {
    App app({.scene = source_path("samples/gallery.opt"), .preview = {32, 32}, .with_library = true});
    const auto materials = material_table();
    // Looks for the first material with an image. The one after it is the target, so the gallery
    // must not end with the first.
    const auto pictured = std::ranges::find_if(materials, [](Material& m) { return prop_count_maps(m.tree.get()); });
    ASSERT_NE(pictured, materials.end());
    const int source = static_cast<int>(pictured - materials.begin()), target = source + 1;
    app.command(command_of_material(source));
    app.command(Command::copy);
    app.command(command_of_material(target));
    app.command(Command::paste);
    EXPECT_EQ(material_at(target).shader_file, material_at(source).shader_file);
    // The pasted material brings a shader, so the palette turns to the shader's panel. Cutting
    // removes the shader, and the palette goes back to the colour.
    EXPECT_EQ(palette_state(), PaletteId::shader_panel);
    app.command(Command::cut);
    EXPECT_FALSE(material_at(target).shader);
    EXPECT_EQ(palette_state(), PaletteId::material_colour);

    // The cut has just put the material with its image on the clipboard. In a new scene, pasting
    // it must not bring a map along.
    app.new_scene();
    app.open("scenes/room.opt");
    app.command(Command::paste);
    EXPECT_EQ(prop_count_maps(material_at(0).tree.get()), 0);
}

// Finds the line by the middle of its item, so the box has to be open. The window's position is
// subtracted because widget_at() counts from the window.
std::string about_line(int item) {
    const Point at = Spot(WindowId::about, item).point - win_position(itf_window(WindowId::about));
    return widget_item_text(widget_at(at.x, at.y), 0);
}

TEST(AboutBox, CountsTheSceneFinishesItsCurtainAndGivesBackTheCommandsThatFit) {
    App app;
    // Opened first, so that there is an edit to cancel. The box disables that command while it is
    // open and has to give it back.
    app.command(Command::preferences);
    app.about();
    EXPECT_EQ(about_line(2), "Materials: 5");
    EXPECT_EQ(about_line(3), "Points: 24");
    EXPECT_EQ(about_line(4), "Triangles: 18");
    EXPECT_FALSE(command_is_enabled(Command::cancel_edit));

    const Picture picture = *simage_pixels(simage_find("ikrpropo.tga"));
    // Compares the whole bottom row of the picture, which is still covered when the box opens and
    // is shown once the curtain has finished.
    const auto last_row_shown = [&] {
        for (int x = 0; x < picture.width; ++x)
            if (to_rgb(app.pixel(itf_window(WindowId::about), x, picture.height - 1)) !=
                picture.colour(x, picture.height - 1))
                return false;
        return true;
    };
    EXPECT_FALSE(last_row_shown());
    app.advance(20'000);
    EXPECT_TRUE(last_row_shown());

    app.type("\n");
    EXPECT_TRUE(command_is_enabled(Command::cancel_edit));
    // The preferences are still open behind the box, so not every command comes back.
    EXPECT_FALSE(command_is_enabled(Command::open));
}

TEST(AboutBox, ShowsItsWholePictureWhenAWindowOpensOverItsCurtain) {
    App app;
    app.about();
    const Picture picture = *simage_pixels(simage_find("ikrpropo.tga"));
    app.advance(300);
    // After 300 milliseconds the curtain is still moving. The list takes the focus from the box,
    // and the picture must be completed all the same.
    app.command(Command::materials_list);
    ASSERT_NE(win_active(), itf_window(WindowId::about));
    app.advance(20'000);
    // Counting gives one number at the end instead of a failure for each wrong pixel.
    int wrong = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            wrong += to_rgb(app.pixel(itf_window(WindowId::about), x, y)) != picture.colour(x, y);
    EXPECT_EQ(wrong, 0) << "of " << picture.width * picture.height << " pixels";
}

double megabytes_in_use() {
    // The value stays -1 if the line reads differently, and the check for more than 0 then fails.
    double megabytes = -1;
    std::sscanf(about_line(6).c_str(), "Memory in use: %lf", &megabytes);
    return megabytes;
}

TEST(AboutBox, CountsTheMemoryThatTheProgramHolds) {
    App app;
    app.about();
    const double before = megabytes_in_use();
    EXPECT_GT(before, 0.0);
    app.type("\n");

    // Untouched, so the system's free memory hardly moves.
    const std::unique_ptr<void, decltype(&mem_free)> block(mem_alloc(50'000'000), mem_free);
    // Opened anew, so that the line is made again. A megabyte is a million bytes here: in units of
    // 1,048,576 the block would count as 47.7, outside the tolerance.
    app.about();
    EXPECT_NEAR(megabytes_in_use() - before, 50.0, 1.0);
}

} // namespace
