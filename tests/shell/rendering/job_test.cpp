/*
 * Runs whole render jobs through an App and compares the picture files with the render window, the
 * preview or an undisturbed render. A job takes its name from render_settings().output and stores
 * the name it really used there, so the tests set the output before a job and read it back
 * afterwards. Stopped jobs are made by catching the program at a chosen row and queueing Esc,
 * which takes effect in go_on. FileFault makes a chosen file operation fail, to show what is left
 * on disk and whether a resume can finish it.
 */
#include "rendering.h"

#include "foundation/file.h"
#include "render/job/output_name.h"
#include "scene/modified.h"
#include "scene/stage/view.h"
#include "support/foundation/faults.h"
#include "support/imagefiles/pillow.h"
#include "toolkit/dialogs/dialogs.h"
#include "toolkit/dialogs/progress.h"
#include "toolkit/menu/menus.h"

namespace {

// Reads the picture back from the screen, leaving out the strip that takes up the top strip_height
// rows of the window.
Picture shown_picture(const App& app) {
    const Size size = win_size(job_window());
    Picture picture(size.width, size.height - RenderWindow::strip_height);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.at(x, y) = app.pixel(job_window(), x, y + RenderWindow::strip_height);
    return picture;
}

void set_size(int width, int height) {
    render_settings().width = width;
    render_settings().height = height;
}

// Leaves a half-written file behind. Esc is merely queued while the program is caught, so go_on
// must follow before the job can be expected to have ended.
void start_and_stop_midway(App& app) {
    catch_at(app, Command::render_to_file, [&] { return row_is_shown(app, render_settings().height / 2); });
    app.type(escape);
    go_on(app);
    ASSERT_FALSE(render_flags().job_running);
}

// The format decides the extension. A known one is replaced whatever its case, so "hall.PICT"
// becomes "hall.tga", while ".v2" counts as part of the name and stays. A viewpoint is added as
// three digits: 12 gives "_012", and 0 still counts as a viewpoint.
TEST(OutputName, FollowsFormatAndViewpoint) {
    const struct {
        const char* output;
        RenderFormat format;
        std::optional<int> viewpoint;
        const char* name;
    } cases[] = {
        {"", RenderFormat::bmp, {}, "image.bmp"},
        {"nil", RenderFormat::targa, 3, "image_003.tga"},
        {"hall.PICT", RenderFormat::targa_uncompressed, {}, "hall.tga"},
        {"hall.v2", RenderFormat::bmp, 12, "hall.v2_012.bmp"},
        {"hall.tga", RenderFormat::bare_name, 0, "hall_000"},
    };
    for (const auto& [output, format, viewpoint, name] : cases)
        EXPECT_EQ(name_output_file({.output = output, .format = format}, viewpoint), name);
}

// A free name is kept, number and all, and a taken "a#2" moves on to "a#3". The folder "lot
// #4.old" holds both a '#' and a dot, neither of which may be read as the file's own number or
// extension.
TEST(OutputName, IsNumberedInItsOwnFolderWhenTaken) {
    const TestFolder folder;
    for (const char* name : {"a.tga", "a#2.tga", "lot #4.old/b.tga", "lot #4.old/bare"})
        write_file(name, "");
    EXPECT_EQ(make_unique_name("a#7.tga"), "a#7.tga");
    EXPECT_EQ(make_unique_name("a#2.tga"), "a#3.tga");
    EXPECT_EQ(make_unique_name("lot #4.old/b.tga"), "lot #4.old/b#2.tga");
    EXPECT_EQ(make_unique_name("lot #4.old/bare"), "lot #4.old/bare#2");
}

TEST(RenderJob, WritesTheViewUprightAndShowsItUntilDismissed) {
    App app;
    const Picture preview = app.preview();
    set_size(preview.width, preview.height);
    // The second job finds room.tga taken and stores room#2.tga as the output. The third starts
    // from that name, which is why it gives room#2.bmp although room.bmp is free.
    for (const auto& [format, name] : {std::pair{RenderFormat::targa, "room.tga"},
                                       {RenderFormat::targa_uncompressed, "room#2.tga"},
                                       {RenderFormat::bmp, "room#2.bmp"}}) {
        render_settings().format = format;
        app.shortcut('R');
        // The finished picture must still be up after a long wait, as it is dismissal that closes
        // it.
        app.advance(60'000);
        ASSERT_TRUE(job_window());
        EXPECT_THAT(win_title(job_window()), testing::StartsWith(name));
        EXPECT_TRUE(pictures_agree(rendered(app, name), preview, 8, 0.95)) << name;
        EXPECT_TRUE(pictures_agree(shown_picture(app), rendered(app, name))) << name;
        EXPECT_TRUE(command_is_enabled(Command::print));
        // While the picture is up, a new scene cannot be started; the command comes back once the
        // window is closed.
        EXPECT_FALSE(command_is_enabled(Command::new_scene));
        app.click_close_box(job_window());
        EXPECT_FALSE(job_window());
        EXPECT_TRUE(command_is_enabled(Command::new_scene));
    }
    EXPECT_EQ(app.preview(), preview);
}

TEST(RenderJob, ReducesAnySizeToTheScreen) {
    App app;
    render_settings().antialias = 1;
    // Covers long strips both ways and a single pixel. Scaling both sides by one factor would take
    // a side of 1 down to 0, so the reduction has to keep at least one pixel.
    for (const Size size : {Size{3000, 40}, {40, 3000}, {1, 1}, {32000, 1}, {1, 900}}) {
        set_size(size.width, size.height);
        app.command(Command::render_to_file);
        ASSERT_TRUE(job_window());
        const Picture shown = shown_picture(app), file = rendered(app, render_settings().output);
        ASSERT_EQ(file.size(), size);
        EXPECT_LE(shown.width, win_main_right() - 70);
        EXPECT_LE(shown.height, win_main_bottom() - 70);
        // A picture shown at full size has just its dimensions in the title. A reduced one adds
        // the percentage, held at 1 or more: 32000 pixels shown as 100 would be 0.3 and round to
        // 0.
        const std::string title = text_format("%s (%d × %d", render_settings().output, size.width, size.height);
        EXPECT_EQ(win_title(job_window()),
                  shown.size() == size
                      ? title + ")"
                      : text_format("%s, shown at %d %%)", title,
                                    std::max(1, static_cast<int>(std::lround(100.0 * shown.width / size.width)))));
        // Matching first and last pixels show that the picture was reduced as a whole and not
        // cropped.
        if (size.width > 1 && size.height > 1) {
            EXPECT_LE(colour_distance(shown.colour(0, 0), file.colour(0, 0)), 8);
            EXPECT_LE(colour_distance(to_rgb(shown.pixels.back()), to_rgb(file.pixels.back())), 8);
        }
        app.type(escape);
    }
}

TEST(RenderJob, ATransparentBackgroundIsClearInTheFileAndTheModelOpaque) {
    if (!pillow_installed())
        GTEST_SKIP() << "Pillow is not installed";
    App app;
    const Picture preview = app.preview();
    set_size(preview.width, preview.height);
    render_settings().render_alpha = true;
    // View rows run the opposite way to picture rows, so the row is mirrored: in a picture 72
    // high, view row 0 is picture row 71.
    const auto alpha_at = [&](const Picture& picture, Vec3 point) {
        const ViewPixel pixel = view_point_to_pixel(point);
        return pixel_alpha(picture.at(pixel.column, picture.height - 1 - pixel.row));
    };
    for (const RenderFormat format : {RenderFormat::targa, RenderFormat::targa_uncompressed}) {
        render_settings().format = format;
        render_settings().output = "clear";
        render(app);
        const std::string path = app.path("scenes/" + render_settings().output);
        SCOPED_TRACE(render_settings().output);
        // Byte 17 of a Targa header holds the number of alpha bits in its low four bits. Exactly 8
        // also means that the origin bits are clear, so the rows start at the bottom left.
        EXPECT_EQ(read_file(path)[17], 8) << "eight alpha bits";

        // Pillow serves as an independent reader; the program's own loader could share a mistake
        // with its writer.
        const PillowReading theirs = pillow_load(path);
        ASSERT_TRUE(theirs.picture) << theirs.refusal;
        EXPECT_EQ(alpha_at(*theirs.picture, room::in_sky), 0);
        for (const Vec3 point : {room::on_floor, room::on_box, room::on_mirror, room::on_glass})
            EXPECT_EQ(alpha_at(*theirs.picture, point), 255);
        // Inside the program the top byte is how much of the background shows.
        Picture expected = rendered(app, render_settings().output);
        // The exclusive or inverts the top byte and leaves the colour alone, so an opaque 0 in the
        // program becomes the 255 that Pillow reads.
        for (Pixel& pixel : expected.pixels)
            pixel ^= 0xFF000000;
        EXPECT_TRUE(*theirs.picture == expected);
    }
}

TEST(RenderJob, ResumesAStoppedPictureWithoutASeamAndLeavesTheUsersFiles) {
    App app;
    render_settings().render_alpha = true;
    // Names that a backup could have taken.
    const std::vector<std::string> users_files = {"scenes/old.tga", "scenes/old.bmp", "scenes/old#2.tga",
                                                  "scenes/lmxold0.tmp"};
    for (const std::string& name : users_files)
        write_file(app.path(name), "mine: " + name);
    for (const RenderFormat format : {RenderFormat::targa, RenderFormat::targa_uncompressed, RenderFormat::bmp}) {
        render_settings().format = format;
        render_settings().output = "whole";
        // Nothing called "whole" exists yet, so the resume command has no rows to continue and
        // renders the complete picture.
        render(app, Command::render_resume);
        const std::string whole = app.path("scenes/" + render_settings().output);

        start_and_stop_midway(app);
        const std::string name = render_settings().output;
        // A stopped file does not load as a picture, which proves that rows are still missing
        // before the resume.
        ASSERT_EQ(rendered(app, name), Picture());
        // Taken with the half-written file already there, so an equal list afterwards means that
        // the resume added no file and removed none.
        const std::vector<std::string> before = list_files(app.path("scenes"));
        render(app, Command::render_resume);
        EXPECT_TRUE(read_file(app.path("scenes/" + name)) == read_file(whole)) << name;
        EXPECT_EQ(list_files(app.path("scenes")), before) << "the backup is gone once the picture is whole";
        for (const std::string& users : users_files)
            EXPECT_EQ(read_file(app.path(users)), "mine: " + users);
        // Both Targa formats use the name whole.tga. Left in place, the file would be complete
        // already and the next resume would be refused.
        std::remove(whole.c_str());
    }
}

TEST(RenderJob, RowsThatAnotherProgramStoredTopFirstAreRenderedAgain) {
    App app;
    render_settings().format = RenderFormat::targa_uncompressed;
    render_settings().output = "whole.tga";
    render(app);
    const Picture whole = rendered(app, "whole.tga");

    // Half of an uncompressed 24-bit Targa whose first row is the top one: rows that would land upside down.
    const int width = whole.width, height = whole.height;
    // Builds the 18-byte header by hand: type 2 is uncompressed true colour, width and height are
    // stored low byte first, and 0x20 marks the top row as the first.
    std::string part(18, '\0');
    part[2] = 2;
    part[12] = static_cast<char>(width & 0xFF), part[13] = static_cast<char>(width >> 8);
    part[14] = static_cast<char>(height & 0xFF), part[15] = static_cast<char>(height >> 8);
    part[16] = 24, part[17] = 0x20;
    // At 96 by 72 this makes 18 + 96 * 36 * 3 = 10386 bytes. The filler is plain grey, so any row
    // kept from it would spoil the comparison with the whole picture.
    part.resize(18 + static_cast<std::size_t>(width) * (height / 2) * 3, '\x7F');
    write_file(app.path("scenes/part.tga"), part);

    render_settings().output = "part.tga";
    render(app, Command::render_resume);
    EXPECT_TRUE(app.take_errors().empty());
    EXPECT_TRUE(pictures_agree(rendered(app, "part.tga"), whole));
}

TEST(RenderJob, RefusesToResumeWhatDoesNotFit) {
    App app;
    render(app);
    const std::string path = app.path("scenes/room.tga"), before = read_file(path);
    // Taking the errors also empties the list, so every call returns what its own resume reported.
    const auto errors_of_resuming = [&] {
        app.command(Command::render_resume);
        return app.take_errors();
    };
    EXPECT_THAT(errors_of_resuming(), ElementsAre(Error::resume_already_complete));
    // One row more than the 72 in the file is enough to be refused, and the file must stay as it
    // was.
    set_size(96, 73);
    EXPECT_THAT(errors_of_resuming(), ElementsAre(Error::resume_size_differs));
    EXPECT_TRUE(read_file(path) == before);
    write_file(path, "notes");
    EXPECT_THAT(errors_of_resuming(), ElementsAre(Error::image_unreadable));
    EXPECT_EQ(read_file(path), "notes");
    EXPECT_THAT(pictures_in(app.path("scenes")), ElementsAre("room.tga"));
}

TEST(RenderJob, AResumeThatFailsOrIsStoppedLosesNoRows) {
    App app;
    render(app);
    render_settings().output = "old.tga";
    start_and_stop_midway(app);
    const std::string path = app.path("scenes/old.tga"), part = read_file(path);

    // Caught as soon as the window exists, the resume is stopped before it is done, and the file
    // must hold exactly the rows it had.
    catch_at(app, Command::render_resume, [] { return job_window() != nullptr; });
    app.type(escape);
    go_on(app);
    EXPECT_TRUE(read_file(path) == part);

    // The second write is the one to fail because the first carries the header; by then the resume
    // has begun its new file and must still bring the old rows back.
    const struct {
        FileOperation operation;
        int nth;
        Error error;
    } faults[] = {{FileOperation::rename, 1, Error::file_not_created},
                  {FileOperation::create, 1, Error::file_not_created},
                  {FileOperation::write, 2, Error::render_cut_short}};
    for (const auto& [operation, nth, error] : faults) {
        // The fault lasts for one turn of the loop, and since the file is unchanged after it, the
        // next fault meets the same starting point.
        const FileFault fault(operation, nth);
        app.command(Command::render_resume);
        EXPECT_THAT(app.take_errors(), ElementsAre(error));
        EXPECT_TRUE(read_file(path) == part);
    }

    render(app, Command::render_resume);
    EXPECT_TRUE(pictures_agree(rendered(app, "old.tga"), rendered(app, "room.tga")));
}

// What a full disk cuts short stays only where Resume Stopped Render goes on from it, and the message names it.
TEST(RenderJob, AFullDiskIsNeverASuccessAndLeavesOnlyWhatCanBeResumed) {
    App app;
    set_size(400, 300);
    render_settings().format = RenderFormat::bmp;
    render_settings().output = "whole";
    render(app);
    const Picture whole = rendered(app, "whole.bmp");
    int cut_short = 0, removed = 0;
    for (const FileOperation operation : {FileOperation::create, FileOperation::write, FileOperation::close}) {
        // Fails the first, second, third and later operation of its kind in turn, until a job ends
        // without reaching the nth one. That job succeeded, so its window is dismissed and the
        // loop ends.
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE(text_format("operation %d, number %d", static_cast<int>(operation), nth));
            const FileFault fault(operation, nth);
            // Set again for every job, because the last one left its numbered name here.
            render_settings().output = "full";
            app.command(Command::render_to_file);
            if (!fault.struck()) {
                // Guards against a kind of operation that the job does not use, which would
                // otherwise pass without testing anything.
                EXPECT_GT(nth, 1);
                app.type(escape);
                break;
            }
            ASSERT_EQ(app.errors.size(), 1u);
            // Copied before take_errors empties the list it comes from.
            const ErrorReport report = app.errors.front();
            app.take_errors();
            ASSERT_FALSE(render_flags().job_running);
            const std::string name = render_settings().output;
            // Without a first create or write there is nothing worth keeping. A failing first
            // close is different, since data has been written by then, and goes through the checks
            // below.
            if (operation != FileOperation::close && nth == 1) {
                EXPECT_EQ(report.number, Error::file_not_created);
                EXPECT_FALSE(file_exists(app.path("scenes/" + name))) << "not even its header is there";
                continue;
            }
            EXPECT_THAT(report.text, testing::HasSubstr("'" + name + "'"));
            // The error must match what is left: no file, a whole picture whose storing is in
            // doubt, or a partial one that a resume can finish.
            if (!file_exists(app.path("scenes/" + name))) {
                EXPECT_EQ(report.number, Error::render_not_written);
                ++removed;
            } else if (const Picture picture = rendered(app, name); !picture.pixels.empty()) {
                EXPECT_EQ(report.number, Error::output_not_written) << "it is whole, but may not be on the disk";
                EXPECT_TRUE(pictures_agree(picture, whole));
            } else {
                EXPECT_EQ(report.number, Error::render_cut_short);
                ++cut_short;
                render(app, Command::render_resume);
                EXPECT_TRUE(pictures_agree(rendered(app, name), whole));
            }
        }
    }
    // Both counts must be above 0, or the branches for partial and removed files were not reached
    // and proved nothing.
    EXPECT_GT(cut_short, 0);
    EXPECT_GT(removed, 0);
    // A backup or temporary picture left behind by any of the failures would show up here under
    // another name.
    for (const std::string& name : pictures_in(app.path("scenes")))
        EXPECT_TRUE(name.starts_with("full") || name == "whole.bmp" || name == "room.tga") << name;
}

TEST(RenderJob, ASwitchToggledMidwayActsOnTheRestAndStaysInTheSettings) {
    App app;
    render_settings().format = RenderFormat::bmp; // Rendered from the bottom up.
    render(app);
    const Picture with = rendered(app, "room.bmp");

    const int middle = with.height / 2;
    catch_at(app, Command::render_to_file, [&] { return row_is_shown(app, middle); });
    // The toggle is queued and acts when go_on lets the job continue, so the rows rendered before
    // it keep their raytracing.
    app.command(Command::toggle_raytracing);
    go_on(app);
    // While the job's window is up, the menu shows the job's own switch, now off. After Esc it
    // shows the preview's switch again, which was left on.
    EXPECT_FALSE(command_is_checked(Command::toggle_raytracing));
    app.type(escape);
    EXPECT_FALSE(render_settings().render_raytracing);
    EXPECT_TRUE(shading_switches().switch_raytracing);
    EXPECT_TRUE(command_is_checked(Command::toggle_raytracing));

    render(app);
    const Picture mixed = rendered(app, "room#2.bmp"), without = rendered(app, "room#3.bmp");
    // The job works upwards, so with a middle of 36 row 38 was done before the toggle and row 28
    // after it. The wider distance above allows for rows rendered before the toggle takes effect.
    for (const auto& [row, like, unlike] : {std::tuple{middle + 2, &with, &without}, {middle - 8, &without, &with}}) {
        EXPECT_TRUE(std::ranges::equal(mixed.row(row), like->row(row))) << row;
        EXPECT_FALSE(std::ranges::equal(mixed.row(row), unlike->row(row))) << row;
    }
}

TEST(RenderJob, NothingPullsTheSceneFromUnderIt) {
    App app;
    set_size(400, 300);
    render(app);

    // An unsaved change makes new_scene ask first, and no job may start while that question waits
    // for its answer.
    scene_modified() = true;
    app.command(Command::new_scene);
    app.command(Command::render_to_file);
    EXPECT_FALSE(job_window()) << "the question is still open";
    app.type(escape);

    // Closing a palette and reloading the interface leave the other commands greyed.
    app.command(Command::render_dialog);
    catch_at(app, Command::render_to_file, [&] { return row_is_shown(app, 150); });
    app.shortcut('U');
    app.shortcut('L');
    app.command(Command::new_scene);
    go_on(app);
    app.click(WindowId::render_dialog, 120);
    app.command(Command::new_scene);
    EXPECT_FALSE(dialog_is_open());
    // Equal pictures show that none of the commands given during the job changed what it was
    // rendering.
    EXPECT_TRUE(pictures_agree(rendered(app, "room#2.tga"), rendered(app, "room.tga")));

    // Closing the main window while the picture is up ends the job and no more: the program keeps
    // running, and the question about unsaved changes is not asked.
    app.close_main_window();
    EXPECT_FALSE(render_flags().job_running);
    EXPECT_FALSE(dialog_is_open() || app.ended()) << "Quit only ends the job";
}

TEST(RenderJob, EscWhileTheTrianglesAreSortedClosesBothWindows) {
    App app;
    // Stops at the progress window, before any row is awaited; a single Esc has to end the job as
    // well as the progress display.
    catch_at(app, Command::render_to_file, progress_is_open);
    app.type(escape);
    go_on(app);
    EXPECT_FALSE(progress_is_open() || render_flags().job_running);
}

TEST(RenderJob, AnEmptySceneGivesItsBackground) {
    App app({.scene = ""});
    render(app);
    // The picture is looked for in the app folder here, so rendered(), which reads from scenes, is
    // of no use. A missing file becomes an empty picture and fails the size check.
    EXPECT_EQ(picture_load(app.path("app/image.tga")).value_or(Picture()).size(), (Size{500, 400}));
}

TEST(RenderJob, ItsWindowComesBackWhereItWasLeftUnlessTheSizeChanges) {
    App app;
    set_size(64, 48);
    app.command(Command::render_to_file);
    const Point centred = win_position(job_window());
    app.move_window(job_window(), {90, 120});
    app.type(escape);
    app.command(Command::render_to_file);
    EXPECT_EQ(win_position(job_window()), (Point{90, 120}));
    app.type(escape);

    set_size(84, 68);
    app.command(Command::render_to_file);
    // A new size centres the window again and forgets the move. It is 20 pixels larger each way,
    // so its corner lies 10 further left and up than the first one.
    EXPECT_EQ(win_position(job_window()), (centred - Point{10, 10}));
}

} // namespace
