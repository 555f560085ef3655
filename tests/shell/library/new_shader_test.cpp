/*
 * Makes new shaders from the current material, either as they are or with another picture in place
 * of the first image, and cuts their icons from the view with a movable square. A command starts
 * the square, and Return or a click inside it accepts; the other ways out must leave no trace. The
 * tests then compare the files in app/shaders, the catalogue and the view. New files are named in
 * turn, ZZ00 and ZZ01, with an m added in the tests whose material has images.
 */
#include "shell/library/library_app.h"

#include "foundation/file.h"
#include "foundation/message_ids.h"
#include "imagefiles/resample.h"
#include "render/flags.h"
#include "scene/material/current.h"
#include "scene/material/textures.h"
#include "scene/shader/shader_files.h"
#include "support/foundation/faults.h"
#include "support/render/picture.h"
#include "toolkit/interface/windows.h"
#include "workbench/view/preview_window.h"

#include <filesystem>
#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

// An icon that cannot be loaded comes back as an empty picture, so the caller's comparison decides
// and nothing is dereferenced.
Picture saved_icon(const App& app, std::string_view shader) {
    return preview_load(app.path("app/shaders"), shader).value_or(Picture());
}

// Reduces the 160 by 160 square of the view at corner to 80 by 80 and compares it with the saved
// icon. The square must fit in the view: at 320 by 240, corner may be at most 160, 80. The
// tolerance is there because the icon has been through a lossy codec.
testing::AssertionResult icon_shows(const App& app, std::string_view shader, Point corner) {
    const Picture view = app.preview();
    const auto read_row = [&](int y, std::span<Pixel> row) {
        std::ranges::copy(view.row(corner.y + y).subspan(corner.x, row.size()), row.begin());
    };
    constexpr int codec_loss = 16;
    return pictures_agree(saved_icon(app, shader), img_reduce({160, 160}, read_row, {80, 80}), codec_loss);
}

// The view counts as clean when drawing to it is not held back and the window shows exactly the
// rendered picture, with nothing such as the square left on top.
bool view_is_clean(const App& app) {
    return !render_flags().view_blit_suspended &&
           std::ranges::equal(win_surface(preview_window()).pixels, app.preview().pixels);
}

// Has to be called again before each command that asks for a picture, as it queues one answer. The
// file is written anew each time under the same name.
void choose_picture(App& app, Size size, Pixel colour) {
    ASSERT_TRUE(picture_save(app.path("chosen.bmp"), Picture(size.width, size.height, colour)));
    app.answer_file_dialog(app.path("chosen.bmp"));
}

TEST(NewShader, IsMadeFromTheMaterialAndLooksTheSameElsewhere) {
    LibraryApp app;
    app.click(app.spot_of(room::on_box));
    for (const std::string_view name : {"ZZ00.ash", "ZZ01.ash"}) {
        app.command(Command::new_shader);
        EXPECT_FALSE(view_is_clean(app));
        app.type("\n");
        EXPECT_TRUE(view_is_clean(app));
        // The square starts in the middle of the view: (320 - 160) / 2 = 80 and (240 - 160) / 2 =
        // 40.
        EXPECT_TRUE(icon_shows(app, name, {80, 40}));
    }
    // New shaders go to the front of the category, so cell 0 is now one made from the box and no
    // longer a.ash. The box itself is not tied to the new file.
    app.drop_shader(0, room::on_floor);
    EXPECT_EQ(prop_first_leaf(material_at(room::floor).tree.get())->diffuse, (RgbColour{200, 40, 30}));
    EXPECT_EQ(material_at(room::box).shader_file, "");
    app.close_and_reload();
    EXPECT_EQ(shader_names(0), "Box Box A B C D E");
}

TEST(NewShader, HasItsOwnImages) {
    LibraryApp app;
    app.choose_category(2);
    app.drop_shader(0, room::on_floor);
    const RgbColour dressed = app.colour_at(room::on_floor);
    app.command(Command::new_shader);
    // This is the middle of the square, so the click accepts it. It must not also pick the
    // material under the mouse.
    app.click({preview_window(), 160, 120});
    EXPECT_EQ(material_current(), room::floor) << "the click was the tool's";
    EXPECT_THAT(read_file(app.path("app/shaders/ZZ00m.ash")), Not(HasSubstr("photo")));

    // The new shader took cell 0 and moved photo.ash to cell 1. With the first image deleted, an
    // unchanged colour proves that the new shader reads its own copy.
    app.drag(app.icon(1), {browser, item_trash});
    app.click_ok();
    ASSERT_FALSE(app.has_file("photo0.tga"));
    app.drop_shader(0, room::on_floor);
    EXPECT_EQ(material_at(room::floor).shader_file, "ZZ00m.ash");
    EXPECT_EQ(app.colour_at(room::on_floor), dressed);
}

TEST(NewShader, BothWaysOfMakingOneKeepThePicker) {
    AppSetup setup = library_setup();
    const std::string picker = "80 80 1 1 \"\" nil N N nil\n32 64 192 Blue nil\n";
    setup.files["app/shaders/photo.cpk"] = picker;
    LibraryApp app(setup);
    app.choose_category(2);
    app.drop_shader(0, room::on_floor);
    ASSERT_NE(material_at(room::floor).picker, nullptr);
    app.command(Command::new_shader);
    app.type("\n");
    app.drop_shader(0, room::on_box);
    EXPECT_EQ(material_at(room::box).shader_file, "ZZ00m.ash");
    EXPECT_NE(material_at(room::box).picker, nullptr);

    // The drop made the box current, and change_shader_map works on the current material, so the
    // floor has to be selected again.
    app.click(app.spot_of(room::on_floor));
    choose_picture(app, {4, 4}, 0x0000FF);
    app.command(Command::change_shader_map);
    EXPECT_EQ(material_at(room::floor).shader_file, "ZZ01m.ash");
    EXPECT_EQ(read_file(app.path("app/shaders/ZZ01m.cpk")), picker);
}

TEST(NewShader, UnderTheNameOfADeletedOneShowsItsOwnImage) {
    LibraryApp app;
    app.choose_category(2);
    app.drop_shader(0, room::on_box);
    choose_picture(app, {8, 8}, 0x0000FF);
    app.command(Command::change_shader_map);
    // Deletes the blue ZZ00m.ash while the box still uses it, which frees the name but may leave
    // its image in memory. The next shader gets the same file names and must show the photo's
    // colour, not the old blue.
    app.drag(app.icon(0), {browser, item_trash});
    app.click_ok();
    ASSERT_FALSE(app.has_file("ZZ00m0.tga")) << "the box still shows it";

    app.drop_shader(0, room::on_floor);
    const RgbColour dressed = app.colour_at(room::on_floor);
    app.command(Command::new_shader);
    app.type("\n");
    app.drop_shader(0, room::on_floor);
    EXPECT_EQ(material_at(room::floor).shader_file, "ZZ00m.ash");
    EXPECT_EQ(app.colour_at(room::on_floor), dressed);
}

TEST(IconSquare, MovesWithinTheViewAndCutsANewIcon) {
    LibraryApp app;
    app.drop_shader(0, room::on_box);
    app.command(Command::change_preview_icon);
    // The mouse goes 230 right and 95 up, which would take the corner from 80, 40 to 310, -55. It
    // stops at the borders of the view, at 159, 0.
    app.drag({preview_window(), 80, 100}, {preview_window(), 310, 5});
    app.type("\n");
    EXPECT_TRUE(icon_shows(app, "a.ash", {159, 0}));
    EXPECT_EQ(app.pixel_at(app.icon(0)), saved_icon(app, "a.ash").at(40, 40));

    app.command(Command::change_preview_icon);
    app.hold({.ctrl = true});
    // The square starts where it was last left and follows the mouse distance, here with Ctrl
    // down: 159 - 100 = 59 and 0 + 50 = 50.
    app.drag({preview_window(), 240, 80}, {preview_window(), 140, 130});
    app.hold({});
    app.type("\n");
    EXPECT_TRUE(icon_shows(app, "a.ash", {59, 50}));
}

TEST(IconSquare, FitsTheSmallestView) {
    AppSetup setup = library_setup();
    // The square fills this view and cannot move. The limit of 159 at a width of 320 is 320 - 160
    // - 1, which would give -1 here, yet the corner has to stay at 0, 0.
    setup.preview = {160, 160};
    LibraryApp app(setup);
    app.command(Command::new_shader);
    app.drag({preview_window(), 2, 80}, {preview_window(), 50, 120});
    app.type("\n");
    EXPECT_TRUE(icon_shows(app, "ZZ00.ash", {0, 0}));
}

TEST(IconSquare, EveryWayOutLeavesTheViewAsItWas) {
    LibraryApp app;
    // Closing the browser comes last because label needs its window. The click at 5, 5 lies
    // outside the square, which begins at 80, 40, and so cancels where a click inside would
    // accept.
    const std::function<void()> ways_out[] = {
        [&] { app.type("\x1b"); },
        [&] {
            app.click({preview_window(), 5, 5});
        },
        [&] { app.click(app.label(0)); },
        [&] { app.shortcut('U'); },
        [&] { app.command(Command::tool_background); },
        [&] { app.click_close_box(itf_window(browser)); },
    };
    for (const auto& leave : ways_out) {
        app.command(Command::new_shader);
        ASSERT_FALSE(view_is_clean(app));
        leave();
        EXPECT_TRUE(view_is_clean(app));
    }
    EXPECT_FALSE(app.has_file("ZZ00.ash"));
    // A click in the view picks a material again, so the square no longer takes the mouse.
    app.click(app.spot_of(room::on_box));
    EXPECT_EQ(material_current(), room::box);
}

TEST(IconSquare, AnIconThatCannotBeWrittenIsReported) {
    LibraryApp app;
    // A folder of that name keeps the icon from being written. The shader must then not be listed
    // either.
    std::filesystem::create_directory(app.path("app/shaders/ZZ00.prw"));
    app.command(Command::new_shader);
    app.type("\n");
    EXPECT_EQ(app.beeps.size(), 1u);
    EXPECT_EQ(shader_names(0), "A B C D E");

    // The name is set directly in the record to lead out of the shader folder. The icon must be
    // refused with an error and no file may appear beside the folder.
    material_cur_record()->shader_file = "../x.ash";
    app.command(Command::change_preview_icon);
    app.type("\n");
    EXPECT_THAT(app.take_errors(), ElementsAre(Error::file_not_created));
    EXPECT_FALSE(app.has_file("../x.prw"));
}

TEST(MapChange, MakesAShaderThatOwesNothingToTheFirst) {
    LibraryApp app;
    app.choose_category(2);
    app.drop_shader(0, room::on_floor);
    const std::string first_image = read_file(app.path("app/shaders/photo0.tga"));
    // The second round starts from the shader made in the first, so a copy of a copy is tested
    // too. Only image 0 is replaced; image 1 must still be the 0x00FFFF of photo1.tga.
    for (const std::string stem : {"ZZ00m", "ZZ01m"}) {
        choose_picture(app, {320, 160}, 0x0000FF);
        app.command(Command::change_shader_map);
        EXPECT_EQ(material_at(room::floor).shader_file, stem + ".ash");
        const std::string shader = read_file(app.path("app/shaders/" + stem + ".ash"));
        EXPECT_THAT(shader, testing::AllOf(HasSubstr(stem + "0.tga"), HasSubstr(stem + "1.tga")));
        EXPECT_EQ(picture_load(app.path("app/shaders/" + stem + "1.tga"))->at(0, 0), 0x00FFFFu);
    }
    app.advance(500);
    EXPECT_GT(app.colour_at(room::on_floor).b, 100);
    EXPECT_LT(app.colour_at(room::on_floor).r, 30);
    EXPECT_EQ(read_file(app.path("app/shaders/photo0.tga")), first_image);
    EXPECT_EQ(shader_names(2), "Floor Floor Photo");
    // This icon shows the chosen picture and not the view: 320 by 160 shrinks to 80 by 40 and is
    // centred, so rows 20 to 59 are blue and 19 and 60 are black.
    const Picture icon = saved_icon(app, "ZZ00m.ash");
    EXPECT_THAT((std::array{icon.at(0, 19), icon.at(0, 20), icon.at(79, 59), icon.at(79, 60)}),
                ElementsAre(0, 0xFF, 0xFF, 0));
}

TEST(MapChange, AFailedWriteChangesNothing) {
    LibraryApp app;
    app.choose_category(2);
    app.drop_shader(0, room::on_floor);
    const auto files = list_files(app.path("app/shaders"));
    // These are the two images and the shader file. Each round lets a different one of the three
    // fail, and whatever was written before it has to be gone again.
    constexpr int files_before_icon = 3;
    for (int nth = 1; nth <= files_before_icon; ++nth) {
        choose_picture(app, {4, 4}, 0x0000FF);
        // Set up after choose_picture, so that saving the chosen picture is not counted, and ended
        // with each round.
        const FileFault fault(FileOperation::rename, nth);
        app.command(Command::change_shader_map);
        EXPECT_THAT(app.take_errors(), ElementsAre(Error::file_not_created));
        EXPECT_EQ(material_at(room::floor).shader_file, "photo.ash");
        EXPECT_EQ(prop_first_map(material_cur_tree())->name, "photo0.tga");
        EXPECT_EQ(shader_names(2), "Photo");
        EXPECT_EQ(list_files(app.path("app/shaders")), files);
    }
}

} // namespace
