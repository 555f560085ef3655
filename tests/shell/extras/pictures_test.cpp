/*
 * Tests the image viewer, the slide show, the movie and the conversion of whole folders with small
 * one-coloured cards. The helpers write the cards into the program's folder, prepare the answer
 * for the file dialog and then give the command. The tests look at the active window's pixels, at
 * the files left in the folder and at the errors the program raised. Shows move on through
 * app.advance(), so their timing is exact, and a FileFault makes one kind of file operation fail
 * for as long as it lives.
 */
#include "foundation/message_ids.h"
#include "imagefiles/mif.h"
#include "support/foundation/faults.h"
#include "support/shell/app.h"
#include "toolkit/dialogs/dialogs.h"
#include "toolkit/interface/windows.h"
#include "toolkit/menu/menus.h"

#include <gmock/gmock.h>

#include <filesystem>

using testing::ElementsAre;

namespace {

constexpr Pixel red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF;

/// One colour, but for the top left pixel, by which a flip shows.
Picture card(Pixel colour, Size size = {40, 30}) {
    Picture picture(size.width, size.height, colour);
    picture.at(0, 0) = 0x123456;
    return picture;
}

// Creates the folders on the way, so names may contain subfolders. A failed ASSERT_TRUE leaves
// this helper only, and the test that called it goes on.
void put(App& app, const std::string& name, const Picture& picture) {
    std::filesystem::create_directories(std::filesystem::path(app.path(name)).parent_path());
    ASSERT_TRUE(picture_save(app.path(name), picture));
}

// The shows give these as red, green, blue. That is the byte order of the paths, with B before a
// before b; the subfolder is included and the broken file passed over.
void put_three(App& app) {
    put(app, "show/b.tga", card(blue));
    put(app, "show/B.tga.bmp", card(red));
    put(app, "show/a/c.bmp", card(green));
    write_file(app.path("show/broken.bmp"), "no picture");
}

// The answer must be waiting before the command asks for it. No file called "any" is needed, for
// it is the folder that counts.
void run_on_folder(App& app, Command command, const std::string& folder) {
    app.answer_file_dialog(app.path(folder + "/any"));
    app.command(command);
}

/// Accepts the question that comes before the first picture.
void convert_folder(App& app, Command command, const std::string& folder) {
    run_on_folder(app, command, folder);
    ASSERT_TRUE(dialog_is_open());
    app.click_ok();
}

// Reads whichever window is active at the moment. The middle keeps clear of the marked pixel in
// the corner.
Pixel middle(App& app) {
    const Size size = win_size(win_active());
    return app.pixel(win_active(), size.width / 2, size.height / 2);
}

TEST(Viewers, ShowTheirPictureReducedToFitAndCloseOnEsc) {
    App app;
    put(app, "small.bmp", card(red));
    put(app, "wide.tga", card(blue, {4000, 400}));
    // Counted before the two viewers open. Esc closes the active one, so one more than this
    // remains.
    const auto windows = win_all().size();
    for (const char* name : {"small.bmp", "wide.tga"}) {
        app.answer_file_dialog(app.path(name));
        app.command(Command::image_viewer);
    }
    EXPECT_EQ(win_title(win_active()), "wide.tga : 4000 x 400");
    // A picture 4000 pixels wide is reduced to fit, while the title still gives its true size.
    EXPECT_EQ(win_size(win_active()).width, win_main_right() - 50);
    EXPECT_EQ(middle(app), blue);
    app.type("\x1b");
    EXPECT_EQ(win_all().size(), windows + 1);

    write_file(app.path("broken.tga"), "no picture");
    app.answer_file_dialog(app.path("broken.tga"));
    app.command(Command::image_viewer);
    EXPECT_THAT(app.take_errors(), ElementsAre(Error::image_unreadable));
    // An unreadable file raises an error and must not leave an empty viewer behind.
    EXPECT_EQ(win_all().size(), windows + 1);
}

TEST(Viewers, KnowAnSgiFileByItsHeaderAndOfferEveryFormatThatIsRead) {
    App app;
    put(app, "photo.rgb", card(green));
    for (const char* name : {"photo.sgi", "photo.RGBA", "photo.bw"}) {
        // The same bytes under other extensions must load, so the content and not the name
        // decides.
        write_file(app.path(name), read_file(app.path("photo.rgb")));
        app.answer_file_dialog(app.path(name));
        app.command(Command::image_viewer);
        EXPECT_TRUE(app.take_errors().empty()) << name;
        EXPECT_EQ(win_title(win_active()), std::string(name) + " : 40 x 30");
        EXPECT_EQ(middle(app), green);
        app.type("\x1b");
    }
    // The added semicolon closes the last pattern too. Searching with it keeps "*.rgb" from being
    // found inside "*.rgba".
    const std::string patterns = app.file_dialogs.back().filters.at(0).patterns + ';';
    for (const MifFormat& format : mif_formats())
        EXPECT_THAT(patterns, testing::HasSubstr("*." + std::string(format.extension) + ';'));
    EXPECT_THAT(patterns, testing::HasSubstr("*.sgi;"));
}

TEST(SlideShow, FollowsItsDelayAndKeys) {
    App app;
    put_three(app);
    run_on_folder(app, Command::slide_show, "show");
    // The first change falls between 4.8 and 5.2 seconds, around a delay of 5 seconds.
    app.advance(4800);
    EXPECT_EQ(middle(app), red);
    app.advance(400);
    EXPECT_EQ(middle(app), green);
    // Four minus keys shorten the delay enough for the next picture to come within 1.1 seconds,
    // which fits a second for each key: 5 - 4 = 1.
    app.type("----");
    app.advance(1100);
    EXPECT_EQ(middle(app), blue);

    // The plus keys lengthen the delay again, so that the timer can't be what changes the picture.
    // Enter goes on from the last picture to the first, and the up key goes back.
    app.type("+++++++++\n");
    app.advance(100);
    EXPECT_EQ(middle(app), red);
    app.key(EVT_UP);
    app.advance(100);
    EXPECT_EQ(middle(app), blue);

    const auto bare = win_surface(win_active()).pixels;
    app.type("v");
    EXPECT_NE(win_surface(win_active()).pixels, bare);
    app.type("VV");
    EXPECT_EQ(win_surface(win_active()).pixels, bare);
    // The command is disabled while the show runs, so a second one can't be started on top of it.
    EXPECT_FALSE(command_is_enabled(Command::slide_show));
    app.type("\x1b");
    EXPECT_TRUE(command_is_enabled(Command::slide_show));
}

TEST(SlideShow, TakesTheProgramFolderAndItsSettingsFromTheCommandFile) {
    App app({.files = {{"app/slide.cmd", "-delay 1\n-text -2\n"}}});
    put(app, "app/A.tga", card(red));
    put(app, "app/B.tga", card(green));
    // No answer is prepared for a dialog: the command file lies in the program's folder, and the
    // pictures are taken from there.
    app.command(Command::slide_show);
    EXPECT_TRUE(app.file_dialogs.empty());
    EXPECT_EQ(middle(app), red);
    app.advance(1100);
    EXPECT_EQ(middle(app), green);
    // Quitting in the middle of a show has to end the program in the normal way.
    app.command(Command::quit);
    EXPECT_EQ(app.exit_status, 0);
}

TEST(Movie, LoopsUntilEsc) {
    App app;
    put_three(app);
    run_on_folder(app, Command::play_movie, "show");
    // Holds one entry for each change of picture. Five entries cover all three cards and the start
    // of the second round, and the turns end the wait after one simulated second.
    std::vector<Pixel> frames{middle(app)};
    for (int turn = 0; turn < 100 && frames.size() < 5; ++turn)
        if (app.advance(10); middle(app) != frames.back())
            frames.push_back(middle(app));
    EXPECT_THAT(frames, ElementsAre(red, green, blue, red, green));
    // The marked pixel is still at the top left, so the picture is not upside down.
    EXPECT_EQ(app.pixel(win_active(), 0, 0), 0x123456);
    app.type("\x1b");
    EXPECT_TRUE(command_is_enabled(Command::play_movie));
}

TEST(Movie, ShowsASmallerPictureOnItsOwnAfterALargerOne) {
    App app;
    put(app, "film/a.bmp", card(red, {80, 60}));
    put(app, "film/b.bmp", card(green));
    run_on_folder(app, Command::play_movie, "film");
    // This point lies inside both pictures, so it turns green as soon as the smaller one is shown.
    const auto inside = [&] { return app.pixel(win_active(), 20, 15); };
    for (int turn = 0; turn < 100 && inside() != green; ++turn)
        app.advance(10);
    ASSERT_EQ(inside(), green);
    // These points are to the right of, below and diagonally beyond the 40 by 30 picture, but
    // inside the one of 80 by 60. Red there would be a remnant of the larger picture.
    for (const auto& [x, y] : {std::pair(60, 15), {20, 45}, {60, 45}})
        EXPECT_NE(app.pixel(win_active(), x, y), red) << x << ", " << y;
    app.type("\x1b");
}

TEST(Conversion, ConvertsWhatIsWholeAndLosesNothingElse) {
    App app;
    // The first extension is written as a std::string to give the pair that type. With plain
    // literals, "to" + extension would not compile.
    for (const auto& [command, extension] : {std::pair{Command::convert_to_tga, std::string(".tga")},
                                             {Command::convert_to_aro, ".aro"},
                                             {Command::convert_to_prw, ".prw"}}) {
        const std::string folder = "to" + extension;
        put(app, folder + "/good.bmp", card(red));
        put(app, folder + "/taken.bmp", card(green));
        put(app, folder + "/taken" + extension, card(blue));
        // A file that breaks off in the middle. It can't be converted, so it must stay on the disk
        // byte for byte.
        const std::string cut = read_file(app.path(folder + "/good.bmp")).substr(0, 2000);
        write_file(app.path(folder + "/cut.bmp"), cut);

        convert_folder(app, command, folder);
        // Two files stay unconverted, but the one whose target exists is the one reported.
        EXPECT_THAT(app.take_errors(), ElementsAre(Error::conversion_target_taken));
        EXPECT_THAT(list_files(app.path(folder)),
                    testing::UnorderedElementsAre("cut.bmp", "good" + extension, "taken.bmp", "taken" + extension));
        EXPECT_EQ(read_file(app.path(folder + "/cut.bmp")), cut);
        const Picture good = picture_load(app.path(folder + "/good" + extension)).value();
        // The first and the last pixel of the card show a flip in either direction.
        EXPECT_EQ(good.colour(0, 0), to_rgb(0x123456));
        EXPECT_EQ(good.colour(39, 29), to_rgb(red));
        EXPECT_EQ(picture_load(app.path(folder + "/taken" + extension))->colour(9, 9), to_rgb(blue));
    }
}

TEST(Conversion, AsksOnceBeforeItDeletesAnyOriginal) {
    App app;
    put(app, "in/a.bmp", card(red));
    put(app, "in/deep/b.bmp", card(green));
    // Enter too keeps the pictures: it may have been meant for a field behind the question.
    for (const std::string_view key : {"\x1b", "\n"}) {
        run_on_folder(app, Command::convert_to_tga, "in");
        ASSERT_TRUE(dialog_is_open());
        app.type(key);
        EXPECT_FALSE(dialog_is_open());
        EXPECT_THAT(list_files(app.path("in")), ElementsAre("a.bmp", "deep"));
        EXPECT_EQ(picture_load(app.path("in/a.bmp")), card(red));
    }

    convert_folder(app, Command::convert_to_tga, "in");
    // One OK covers the folder and its subfolder; there is no second question for the deeper
    // picture.
    EXPECT_FALSE(dialog_is_open());
    EXPECT_THAT(list_files(app.path("in")), ElementsAre("a.tga", "deep"));
    EXPECT_THAT(list_files(app.path("in/deep")), ElementsAre("b.tga"));

    // Nothing to delete, nothing to ask.
    for (const auto& [command, folder] :
         {std::pair{Command::convert_to_pict, "in"}, {Command::convert_to_tga, "scenes"}}) {
        run_on_folder(app, command, folder);
        EXPECT_FALSE(dialog_is_open()) << folder;
    }
    // The single error comes from "scenes", which holds no picture. The other folder was converted
    // without a question.
    EXPECT_THAT(app.take_errors(), ElementsAre(Error::no_image_in_folder));
}

TEST(Conversion, RewritesAPictureOfTheSameFormatInPlaceAlsoInASubfolder) {
    App app;
    // Source and target have the same format and may be the same file, so deleting the original
    // afterwards would lose the picture. The name is read back from the folder, which leaves its
    // case open.
    put(app, "in/deep/Hall.TGA", card(red));
    convert_folder(app, Command::convert_to_tga, "in");
    const std::vector<std::string> names = list_files(app.path("in/deep"));
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(picture_load(app.path("in/deep/" + names[0])), card(red));
}

TEST(Conversion, AClickOnItsWindowDoesNotStrandAnError) {
    App app;
    put(app, "in/a.bmp", card(red));
    // The target is already there, so the conversion ends with an error while its own window is
    // still open.
    put(app, "in/a.tga", card(blue));
    convert_folder(app, Command::convert_to_tga, "in");
    for (const ToolWindow* window : win_all())
        if (window->type == WIN_TYPE_BORDERED && window->modal)
            app.click(Spot(window, 1, 1));
    // The click must not bring the conversion's window in front of the error, which has to stay
    // active to be answered.
    ASSERT_EQ(win_active(), itf_window(WindowId::error));
    EXPECT_THAT(app.take_errors(), ElementsAre(Error::conversion_target_taken));
}

TEST(Conversion, AFailingDiskIsReportedAndTheSourceStays) {
    App app;
    put(app, "in/a.bmp", card(red));
    const std::string source = read_file(app.path("in/a.bmp"));
    for (const auto& [operation, error] : {std::pair{FileOperation::write, Error::write_failed},
                                           {FileOperation::close, Error::write_failed},
                                           {FileOperation::create, Error::file_not_created},
                                           {FileOperation::rename, Error::file_not_created}}) {
        // Made after the card has been written, and gone at the end of each turn. Whichever
        // operation fails, no half-written target may remain beside the source.
        const FileFault fault(operation);
        convert_folder(app, Command::convert_to_tga, "in");
        EXPECT_THAT(app.take_errors(), ElementsAre(error));
        EXPECT_THAT(list_files(app.path("in")), ElementsAre("a.bmp"));
        EXPECT_EQ(read_file(app.path("in/a.bmp")), source);
    }
    // The last fault has ended, so this run reports its own error and nothing left over from
    // before.
    run_on_folder(app, Command::convert_to_tga, "scenes");
    EXPECT_THAT(app.take_errors(), ElementsAre(Error::no_image_in_folder));
}

} // namespace
