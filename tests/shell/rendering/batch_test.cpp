/*
 * Runs folders of option files through the batch and judges it by the pictures left on the disk,
 * the errors reported and the state afterwards. job_file() writes an option file with its
 * viewpoints, with_jobs() puts such files beside a copy of the room, and render_folder() starts
 * the batch. Pictures are named after the job's output and the index of the viewpoint, so
 * a_003.tga is the fourth of a. The last picture waits for Esc, which has to be typed before
 * expect_empty_and_idle() can hold.
 */
#include "rendering.h"

#include "foundation/text/format.h"
#include "scene/geometry/databases.h"
#include "scene/modified.h"
#include "scene/stage/viewpoints.h"
#include "support/cadimport/drawings.h"
#include "toolkit/dialogs/dialogs.h"
#include "toolkit/interface/windows.h"
#include "toolkit/menu/menus.h"

namespace {

/// The room with one viewpoint for each character of `marks`, of which those with an 'x' are to be rendered.
std::string job_file(std::string_view output, std::string_view marks, std::string_view database = "room.db") {
    std::string text = text_format("-dbfile \"%s\"\n-output \"%s\"\n-resolution 64 48\n", database, output);
    // The eye moves 100 to the right from one viewpoint to the next, so the pictures of one job
    // differ, while those with the same index in two jobs look alike.
    for (int index = 0; index < std::ssize(marks); ++index)
        text += text_format("-mpov \"View\" %d 200 -750  0 100 0  0 1 0  0 0 0  %d 0 0  0 55 0\n", index * 100,
                            marks[index] == 'x' ? VIEWPOINT_RENDER : 0);
    return text;
}

AppSetup with_jobs(const std::map<std::string, std::string>& jobs) {
    // The jobs share this database unless they name another, which a test then adds or
    // deliberately leaves out.
    AppSetup setup{.files = {{"jobs/room.db", room::database()}}};
    for (const auto& [name, text] : jobs)
        setup.files["jobs/" + name] = text;
    return setup;
}

void render_folder(App& app) {
    // The answer is a database and not an option file, because what counts is the folder it lies
    // in.
    app.answer_file_dialog(app.path("jobs/room.db"));
    app.command(Command::render_folder);
}

void expect_empty_and_idle() {
    EXPECT_FALSE(render_flags().job_running);
    EXPECT_EQ(db_count(), 0);
    EXPECT_TRUE(command_is_enabled(Command::open));
}

TEST(Batch, RendersTheMarkedViewpointsOfAFolderAndOnlyTheLastWaits) {
    // The job 0.opt has two viewpoints but neither is marked, so it must leave no picture at all.
    App app(with_jobs(
        {{"0.opt", job_file("none", "--")}, {"a.opt", job_file("a", "x--x")}, {"b.opt", job_file("b", "x")}}));
    render(app); // Leaves render_stop set.
    render_folder(app);
    EXPECT_THAT(pictures_in(app.path("jobs")), ElementsAre("a_000.tga", "a_003.tga", "b_000.tga"));
    EXPECT_THAT(win_title(job_window()), testing::StartsWith("b_000.tga"));
    EXPECT_TRUE(pictures_agree(rendered(app, "../jobs/a_000.tga"), rendered(app, "../jobs/b_000.tga")));
    EXPECT_FALSE(rendered(app, "../jobs/a_000.tga") == rendered(app, "../jobs/a_003.tga"));
    app.type(escape);
    expect_empty_and_idle();
}

TEST(Batch, GoesOnPastAnErrorByItselfAndStopsAtEsc) {
    App app(with_jobs(
        {{"a.opt", job_file("a", "x", "missing.db")}, {"b.opt", job_file("b", "xx")}, {"c.opt", job_file("c", "x")}}));
    render_folder(app);
    ASSERT_TRUE(itf_window(WindowId::error));
    // Nobody answers the error: the batch has to close it by itself and go on to b.
    ASSERT_TRUE(app.run_until([] { return job_window() && render_settings().output == "b_000.tga"; }));
    app.type(escape);
    EXPECT_THAT(app.take_errors(), ElementsAre(Error::file_not_found));
    // The job whose database is missing still leaves its picture. Esc during the first picture of
    // b keeps that one, but drops the second and the whole of c.
    EXPECT_THAT(pictures_in(app.path("jobs")), ElementsAre("a_000.tga", "b_000.tga"));
    expect_empty_and_idle();
}

TEST(Batch, PassesOverADamagedSceneByItselfAndLogsItsError) {
    AppSetup setup = with_jobs({{"a.opt", job_file("a", "x", "cut.db")}, {"b.opt", job_file("b", "x")}});
    // The database breaks off after 400 characters, so it opens but ends too soon. Unlike the
    // missing one, it leaves no picture for its job.
    setup.files["jobs/cut.db"] = room::database().substr(0, 400);
    App app(setup);
    render_folder(app);
    ASSERT_TRUE(itf_window(WindowId::error));
    ASSERT_TRUE(app.run_until([] { return job_window() != nullptr; }));
    EXPECT_FALSE(app.ended());
    EXPECT_FALSE(itf_window(WindowId::error));
    EXPECT_THAT(app.take_errors(), ElementsAre(Error::unexpected_end_of_file));
    EXPECT_THAT(read_file(app.path("app/-ERRORS.LMX")), testing::HasSubstr("cut.db"));
    EXPECT_EQ(render_settings().output, "b_000.tga");
    app.type(escape);
    EXPECT_THAT(pictures_in(app.path("jobs")), ElementsAre("b_000.tga"));
    expect_empty_and_idle();
}

/// Each of what it shows, its text.
std::vector<std::string> texts_of(const std::vector<ErrorReport>& reports) {
    std::vector<std::string> texts;
    for (const ErrorReport& report : reports)
        texts.push_back(report.text);
    return texts;
}

TEST(Batch, ImportsADrawingWithoutAskingAndLeavesOutOneWhoseImportWouldReplaceFiles) {
    using testing::HasSubstr;
    AppSetup setup = with_jobs({{"a.opt", job_file("a", "x", "cube.dxf")}, {"b.opt", job_file("b", "x")}});
    setup.files["jobs/cube.dxf"] = dxf_drawing(dxf_cube());
    App app(setup);
    render_folder(app);
    ASSERT_TRUE(app.run_until([] { return job_window() && render_settings().output == "b_000.tga"; }));
    app.type(escape);
    EXPECT_FALSE(itf_window(WindowId::dxf_options));
    EXPECT_THAT(texts_of(app.errors), ElementsAre(AllOf(HasSubstr("'cube.dxf'"), HasSubstr(" 1 cm"))));
    EXPECT_THAT(app.take_errors(), ElementsAre(Error::drawing_imported_unattended));
    EXPECT_THAT(read_file(app.path("app/-ERRORS.LMX")), HasSubstr("'cube.dxf'")) << "it closed by itself";
    // Its scene takes the drawing's name for its pictures, and the view that the import made besides its own.
    EXPECT_THAT(pictures_in(app.path("jobs")), ElementsAre("b_000.tga", "cube.dxf", "cube_000.tga", "cube_001.tga"));
    EXPECT_FALSE(rendered(app, "../jobs/cube_000.tga") == rendered(app, "../jobs/b_000.tga"));
    expect_empty_and_idle();

    // The scene files of that import are there now: the next batch renders them, which name no picture, and not the
    // scene whose import would replace them.
    render_folder(app);
    ASSERT_TRUE(app.run_until([] { return job_window() && render_settings().output == "image_000.tga"; }));
    app.type(escape);
    // The report names both the job and the drawing, so the user can tell which scene was left out
    // and why.
    EXPECT_THAT(texts_of(app.errors), ElementsAre(AllOf(HasSubstr("'a.opt'"), HasSubstr("'cube.dxf'"))));
    EXPECT_THAT(app.take_errors(), ElementsAre(Error::scene_left_out_replacing));
    // The first batch has already written b_000.tga, so the new picture gets a number added to its
    // name and does not replace it.
    EXPECT_THAT(pictures_in(app.path("jobs")), testing::IsSupersetOf({"b_000#2.tga", "image_000.tga"}));
    expect_empty_and_idle();
}

TEST(Batch, TakesTheFirst256FilesOfAFolder) {
    std::map<std::string, std::string> jobs;
    // The numbers are padded to three digits, so the order of the names is that of the numbers,
    // and the 256th file is 255.
    for (int index = 0; index < 300; ++index)
        jobs[text_format("%.3d.opt", index)] = job_file(text_format("%.3d", index), "x");
    App app(with_jobs(jobs));
    render_folder(app);
    app.type(escape);
    const std::vector<std::string> pictures = pictures_in(app.path("jobs"));
    ASSERT_EQ(pictures.size(), 256U);
    EXPECT_EQ(pictures.back(), "255_000.tga");
    expect_empty_and_idle();
}

TEST(Batch, AFileWithoutViewpointsRendersItsEyeAndTarget) {
    // Without marks job_file() writes no viewpoint, so the eye and target added here are the only
    // view. It still gets the index 000.
    App app(with_jobs({{"eye.opt", job_file("eye", "") + "-eye 0 200 -750\n-target 0 100 0\n"}}));
    render_folder(app);
    app.type(escape);
    EXPECT_THAT(pictures_in(app.path("jobs")), ElementsAre("eye_000.tga"));
    expect_empty_and_idle();
}

TEST(Batch, LeavesTheSceneAloneWithoutAJobOrAnAnswer) {
    App app(with_jobs({}));
    render_folder(app);
    EXPECT_THAT(app.take_errors(), ElementsAre(Error::no_option_file_in_folder));

    // Marked as changed, the scene makes the command ask before it is replaced, and ask() stops at
    // that question.
    scene_modified() = true;
    const auto ask = [&] {
        app.answer_file_dialog(app.path("scenes/room.opt"));
        app.command(Command::render_option_file);
        ASSERT_TRUE(dialog_is_open());
    };
    ask();
    app.type(escape);
    // Esc at the question gives up the whole command, so the scene is still there.
    EXPECT_EQ(db_count(), 1);

    // This name exists only in memory. The batch reads the option file from the disk, so a picture
    // with this name proves that Enter saved the scene before the rendering began.
    render_settings().output = "saved first";
    ask();
    app.type("\n");
    EXPECT_THAT(pictures_in(app.path("scenes")), testing::Contains("saved first_000.tga"));
    app.type(escape);
    expect_empty_and_idle();
}

} // namespace
