// Saving and opening where other copies of the program, and other folders, are about.
#include "foundation/file.h"
#include "foundation/folders.h"
#include "scene/geometry/databases.h"
#include "scene/material/accessors.h"
#include "scene/material/material.h"
#include "scene/modified.h"
#include "scene/stage/environment.h"
#include "scene/stage/render_settings.h"
#include "scene/stage/viewpoints.h"
#include "shell/rendering/job.h"
#include "support/foundation/faults.h"
#include "support/shell/app.h"
#include "toolkit/dialogs/dialogs.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The item number of Cancel in the message dialog.
constexpr int item_cancel = 22;

// Edits whichever material is current. The tests call it before any click, while that is still the
// floor, to give the scene a change to save.
void paint_the_floor(App& app, RgbColour colour) {
    app.call([=] { material_diffuse_set(colour); });
}

/// Another copy of the program saves the scene: each file is replaced by a new one.
void saved_elsewhere(App& app, const std::map<std::string, std::string>& files) {
    // The contents go to a neighbouring name first and are then renamed over the target. The path
    // thus leads to a new file even where the contents are the same as before, which the test in
    // French relies on.
    for (const auto& [name, contents] : files) {
        write_file(app.path(name + ".new"), contents);
        std::filesystem::rename(app.path(name + ".new"), app.path(name));
    }
}

std::vector<std::string> temporary_files(const std::string& folder) {
    std::vector<std::string> names = list_files(folder);
    // Keeps every name that ends in .tmp, whoever wrote it, so a test also sees the files that
    // should have stayed.
    std::erase_if(names, [](const std::string& name) { return !name.ends_with(".tmp"); });
    return names;
}

TEST(Saving, AFileThatAnotherCopySavedIsReplacedOnlyWhenTheUserSaysSo) {
    App app;
    // One line more than the original, so a file that was overwritten can be told from one that
    // was left alone.
    const std::string other_db = room::database() + "# saved by the other copy\n";
    const std::string other_opt = room::options() + "-bg 1 2 3\n";
    // Only the database is replaced at first, so the question has to name it and not the option
    // file.
    saved_elsewhere(app, {{"scenes/room.db", other_db}});
    paint_the_floor(app, {10, 20, 30});

    app.command(Command::save);
    ASSERT_TRUE(dialog_is_open());
    EXPECT_THAT(dialog_message(), HasSubstr("'room.db'"));
    EXPECT_THAT(dialog_message(), testing::Not(HasSubstr("room.opt")));
    app.type("\n"); // Enter answers Cancel here.
    EXPECT_FALSE(dialog_is_open());
    // After Cancel neither file may have been written, and the change to the floor still counts as
    // unsaved.
    EXPECT_EQ(read_file(app.path("scenes/room.db")), other_db);
    EXPECT_EQ(read_file(app.path("scenes/room.opt")), room::options());
    EXPECT_TRUE(scene_modified());

    // Both files are named, and Save As, into the scene's own file, asks as well.
    saved_elsewhere(app, {{"scenes/room.opt", other_opt}});
    app.answer_file_dialog(app.path("scenes/room.db"));
    // By now both files differ from what this copy read, since the cancelled save did not settle
    // the question about the database.
    app.command(Command::save_as);
    ASSERT_TRUE(dialog_is_open());
    EXPECT_THAT(dialog_message(), HasSubstr("has saved 'room.db', 'room.opt'."));
    app.click(WindowId::message_dialog, item_cancel);
    EXPECT_EQ(read_file(app.path("scenes/room.opt")), other_opt);

    // The same question comes up again, and this time OK lets the save replace both files.
    app.command(Command::save);
    app.click_ok();
    EXPECT_FALSE(scene_modified());
    EXPECT_NE(read_file(app.path("scenes/room.db")), other_db);
    // What this copy wrote itself it replaces without a question.
    paint_the_floor(app, {40, 50, 60});
    app.command(Command::save);
    EXPECT_FALSE(dialog_is_open());
    EXPECT_FALSE(scene_modified());
}

TEST(Saving, AFileWrittenSinceTheSceneWasOpenedIsNamedInFrench) {
    App app({.language = 1});
    // The contents are those that the file had already, so the question comes from the replacement
    // of the file and not from a comparison of its text.
    saved_elsewhere(app, {{"scenes/room.opt", room::options()}});
    app.command(Command::save);
    ASSERT_TRUE(dialog_is_open());
    EXPECT_THAT(dialog_message(), HasSubstr("a enregistré 'room.opt'."));
    // Esc closes the question, so the test ends with no dialog open.
    app.type("\x1b");
}

TEST(Saving, WhatAKilledSaveLeftGoesAtTheNextSaveOrOpenButNotWhatARunningOneWrites) {
    App app;
    // Puts a leftover in place under the given name; what it contains doesn't matter to the test.
    const auto leave = [&](const char* name) { write_file(app.path(name), "half a scene"); };
    leave("scenes/lmxdb0.tmp");
    leave("scenes/lmxdb1.tmp");
    leave("scenes/lmxopt0.tmp");
    leave("scenes/lmxdb.tmp"); // Not one of ours.
    // A subfolder of the scene's folder, which the clean-up must not enter although the name fits.
    leave("scenes/running/lmxdb0.tmp");
    // Another copy that is saving holds its file locked.
    const int running = ::open(app.path("scenes/lmxopt7.tmp").c_str(), O_RDWR | O_CREAT, 0644);
    // The lock belongs to this opening of the file, not to the process, so the program meets it as
    // it would one held by another copy, even though both run in one process here.
    ASSERT_EQ(flock(running, LOCK_EX), 0);

    app.command(Command::save);
    EXPECT_FALSE(scene_modified());
    // Three leftovers are gone; the foreign name and the locked file remain. ElementsAre checks
    // the order too.
    EXPECT_THAT(temporary_files(app.path("scenes")), ElementsAre("lmxdb.tmp", "lmxopt7.tmp"));
    ::close(running);

    // The lock went with the closed descriptor, so opening a scene now has to clear both this file
    // and lmxopt7.tmp.
    leave("scenes/lmxdb3.tmp");
    // The room is closed first, as opening a database that the scene still holds is refused.
    app.new_scene();
    app.open("scenes/room.opt");
    EXPECT_THAT(temporary_files(app.path("scenes")), ElementsAre("lmxdb.tmp"));
    EXPECT_THAT(temporary_files(app.path("scenes/running")), ElementsAre("lmxdb0.tmp"));
}

TEST(Saving, IntoAFolderWhereNoFileCanBeCreatedShowsOneError) {
    App app;
    std::filesystem::create_directories(app.path("locked"));
    app.answer_file_dialog(app.path("locked/room.db"));
    {
        // File creation is refused for as long as this object lives. The inner block ends that
        // before the checks.
        const FileFault refused(FileOperation::create);
        app.command(Command::save_as);
    }
    // Exactly one error, although a save writes two files.
    EXPECT_THAT(app.take_errors(), ElementsAre(Error::database_not_saved));
    EXPECT_TRUE(list_files(app.path("locked")).empty());
    // A Save As that fails must not move the scene: its database and the document folder still
    // point to where it was opened.
    EXPECT_EQ(databases().front().folder, app.path("scenes"));
    EXPECT_EQ(folder_get(FolderKind::document).path, app.path("scenes"));
}

// The second option file spells the database in capitals and must still be recognised. Its
// background, output and viewpoint stand before the database line, so they have been read by the
// time the refusal comes and still must not reach the scene.
TEST(Opening, ADatabaseThatTheSceneHoldsIsNotAddedAgainAndNothingChanges) {
    App app({.files = {{"scenes/same.opt", "-bg 9 9 9\n-output other\n-mpov \"Extra\" 0 0 0 1 1 1 0 1 0 0 0 0 "
                                           "0 0 0 0 0 50\n-dbfile \"ROOM.DB\"\n"},
                       {"scenes/annex.opt", "-dbfile annex.db\n"},
                       {"scenes/annex.db", room::database()}}});
    // A copy, so that it keeps the values from before the two attempts.
    const BackgroundSettings background = background_settings();
    const std::size_t viewpoints = viewpoint_table().size();
    for (const char* name : {"scenes/room.opt", "scenes/same.opt"}) {
        app.open(name);
        EXPECT_THAT(app.take_errors(), ElementsAre(Error::database_already_open)) << name;
        EXPECT_EQ(material_count(), room::material_count) << name;
        EXPECT_EQ(viewpoint_table().size(), viewpoints) << name;
        EXPECT_EQ(background_settings().bg_top, background.bg_top) << name;
        EXPECT_EQ(render_settings().output, "room.tga") << name;
    }

    // Another file of the same contents is another database.
    app.open("scenes/annex.opt");
    // The same text under another name is added in full, which doubles the number of materials.
    EXPECT_EQ(material_count(), 2 * room::material_count);
    EXPECT_EQ(db_count(), 2);
}

TEST(Opening, PicturesLandBesideTheSceneAfterSaveAsAndAfterAnOpenThatFails) {
    std::string cut = room::database();
    // Half the text, so that reading runs into the end of the file in the middle of the data.
    cut.resize(cut.size() / 2);
    App app({.files = {{"notes/readme.opt", "Not an option file\n"},
                       {"refused/cut.opt", "-output \"refused\"\n-dbfile cut.db\n"},
                       {"refused/cut.db", cut}}});
    // Starts a render to a file and ends it with Esc once its window is seen. The picture's file
    // exists all the same, and the checks look for that. A failed assertion here leaves the
    // lambda, not the test.
    const auto render = [&] {
        app.command(Command::render_to_file);
        ASSERT_TRUE(job_window());
        app.type("\x1b");
    };
    app.answer_file_dialog(app.path("elsewhere/copy.db"));
    std::filesystem::create_directories(app.path("elsewhere"));
    app.command(Command::save_as);
    render();
    // The output name has no folder, so it follows the scene to its new place.
    EXPECT_TRUE(std::filesystem::exists(app.path("elsewhere/room.tga")));

    app.open("notes/readme.opt");
    EXPECT_THAT(app.take_errors(), ElementsAre(Error::not_an_option_file));
    app.open("refused/cut.opt");
    EXPECT_THAT(app.take_errors(), ElementsAre(Error::unexpected_end_of_file));
    // The database that was cut short must not remain in the scene beside the one that was open.
    EXPECT_EQ(db_count(), 1);
    render();
    // The first render has taken room.tga, so the second gets a numbered name. Its folder shows
    // that the two failed openings did not change where pictures go.
    EXPECT_TRUE(std::filesystem::exists(app.path("elsewhere/room#2.tga")));
    EXPECT_THAT(list_files(app.path("notes")), ElementsAre("readme.opt"));
    EXPECT_THAT(list_files(app.path("refused")), ElementsAre("cut.db", "cut.opt"));
}

} // namespace
