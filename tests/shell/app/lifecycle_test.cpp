/*
 * Runs the whole program through the App harness and checks how it starts, opens, saves, reloads
 * its resources and quits. A test names the scene and the extra files, then drives the program
 * with commands, keys, clicks and drops. Afterwards it reads the program's global state, the
 * preview's pixels, the files on disk and the errors, which pile up until take_errors empties
 * them. An App made without arguments opens scenes/room.opt, whose model is scenes/room.db.
 * FileFault objects make file operations fail for as long as they are in scope.
 */
#include "foundation/files/config.h"
#include "foundation/folders.h"
#include "foundation/message_ids.h"
#include "scene/files/option_reader.h"
#include "scene/geometry/databases.h"
#include "scene/geometry/geometry.h"
#include "scene/material/accessors.h"
#include "scene/material/current.h"
#include "scene/material/material.h"
#include "scene/material/textures.h"
#include "scene/modified.h"
#include "scene/stage/environment.h"
#include "scene/stage/lights.h"
#include "scene/stage/octree_settings.h"
#include "scene/stage/render_settings.h"
#include "scene/stage/view.h"
#include "support/foundation/faults.h"
#include "support/scene/model_test.h"
#include "support/shell/app.h"
#include "toolkit/dialogs/dialogs.h"
#include "toolkit/dialogs/progress.h"
#include "toolkit/interface/windows.h"
#include "toolkit/menu/menus.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/text/items.h"
#include "workbench/palette/palettes.h"
#include "workbench/view/preview_window.h"

#include <gmock/gmock.h>

#include <filesystem>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr int item_quit_without_saving = 25;

// Gives the current material, the first one after a start, another colour. This is the unsaved
// change that Quit, New and the title react to.
void paint_the_floor(App& app) {
    app.call([] { material_diffuse_set({1, 2, 3}); });
}

TEST(Start, OpensTheSceneOfTheCommandLineWithoutAMessage) {
    // The path mixes accents, a space and a ".." step. The command file names another database,
    // and the material count shows that nothing was added from it to the scene of the command
    // line.
    App app({.scene = "scenes/../été 2026/ma pièce.opt",
             .files = {{"été 2026/ma pièce.opt", room::options()},
                       {"été 2026/room.db", room::database()},
                       {"app/Lumivex.cmd", "-dbfile elsewhere.db\n"}}});
    EXPECT_EQ(material_count(), room::material_count);
    EXPECT_EQ(material_current(), 0);
    EXPECT_GT(app.colour_at(room::on_box).r, 2 * app.colour_at(room::on_box).b);
    EXPECT_EQ(app.colour_at(room::in_sky), (RgbColour{150, 185, 230}));
    EXPECT_FALSE(scene_modified());
    EXPECT_TRUE(command_is_checked(Command::toggle_shadows));
}

TEST(Start, OpensTheCommandFileWhenNothingIsNamed) {
    // Here the command file itself holds the room's options, and the database it names is found
    // beside it in the app folder.
    App app({.scene = "", .files = {{"app/Lumivex.cmd", room::options()}, {"app/room.db", room::database()}}});
    EXPECT_EQ(material_count(), room::material_count);
}

TEST(Start, WithoutASceneOnlyOffersWhatCanBeDone) {
    App app({.scene = ""});
    for (const Command greyed : {Command::new_scene, Command::save, Command::tool_material, Command::zoom_full_view})
        EXPECT_FALSE(command_is_enabled(greyed)) << int(greyed);
    EXPECT_TRUE(command_is_checked(Command::tool_background));

    // Dropping an option file on the preview opens it even though no scene was there before.
    app.drop({preview_window(), 20, 20}, app.path("scenes/room.opt"));
    EXPECT_EQ(material_count(), room::material_count);
    EXPECT_TRUE(command_is_enabled(Command::save));
    EXPECT_TRUE(command_is_checked(Command::tool_material));
}

TEST(Start, WithoutMessagesFailsSaysWhyAndKeepsThePreferences) {
    const std::string preferences = "-taille 96 64\n";
    // Both message files go, so the program cannot fall back from one language to the other. The
    // hook runs once the files are laid out, with paths relative to the test's folder.
    App app({.files = {{"app/resources/Lumivex.prf", preferences}}, .before_start = [] {
                 std::filesystem::remove("app/resources/Lumivex0.mes");
                 std::filesystem::remove("app/resources/Lumivex1.mes");
             }});
    EXPECT_EQ(app.exit_status, 1);
    EXPECT_THAT(read_file(app.path("app/-ERRORS.LMX")), HasSubstr("Lumivex0.mes"));
    // A start that fails must not write the preferences at exit: they have to come back byte for
    // byte.
    EXPECT_EQ(read_file(app.path("app/resources/Lumivex.prf")), preferences);
}

/// After the error that the file gave.
void expect_empty_and_running(App& app, Error error) {
    EXPECT_THAT(app.take_errors(), ElementsAre(error));
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_FALSE(app.ended());
    EXPECT_EQ(db_count(), 0);
    EXPECT_EQ(material_count(), 0);
    EXPECT_EQ(background_settings().bg_top, BackgroundSettings{}.bg_top);
    // With the name cleared and Save greyed, the emptied scene cannot be written over the damaged
    // file.
    EXPECT_EQ(scene_opt_name(), "");
    EXPECT_TRUE(command_is_enabled(Command::open));
    EXPECT_FALSE(command_is_enabled(Command::save));
}

TEST(Start, ADamagedSceneIsReportedAndLeavesTheProgramEmptyAndRunning) {
    App app({.files = {{"scenes/room.db", room::database().substr(0, 400)}}});
    expect_empty_and_running(app, Error::unexpected_end_of_file);
    app.command(Command::quit);
    EXPECT_EQ(app.exit_status, 0);
}

TEST(Document, OpeningADamagedSceneLeavesTheProgramEmptyAndRunning) {
    std::string bad_letter = room::database();
    // "p" opens a face line, so changing that letter spoils one line in the middle of an otherwise
    // complete database.
    bad_letter.replace(bad_letter.find("p 4 4"), 1, "x");
    // The third case fails late: its background and its database, which does exist, come before
    // the option file that is missing. Both must be undone, or the checks for an empty scene and
    // the default background fail.
    const struct {
        std::string file, text;
        Error error;
    } damages[] = {
        {"scenes/room.db", room::database().substr(0, 400), Error::unexpected_end_of_file},
        {"scenes/room.db", bad_letter, Error::malformed_line},
        {"scenes/room.opt", "-bg 1 2 3\n-dbfile spare.db\n-option-file gone.opt\n" + room::options(),
         Error::file_not_found},
        {"scenes/room.opt", "Notes on the room\n" + room::options(), Error::not_an_option_file},
    };
    App app({.scene = "", .files = {{"scenes/spare.db", room::database()}}});
    for (const auto& [file, text, error] : damages) {
        SCOPED_TRACE(text.substr(0, 20));
        // The intact text is kept so that the same file can be repaired and opened again in this
        // run.
        const std::string path = app.path(file), whole = read_file(path);
        write_file(path, text);
        app.open("scenes/room.opt");
        expect_empty_and_running(app, error);
        write_file(path, whole);
        app.open("scenes/room.opt"); // Nothing of the damaged file is left in the queues.
        EXPECT_EQ(material_count(), room::material_count);
        EXPECT_TRUE(app.take_errors().empty());
        // Opening adds to the scene in use, so the next case needs an empty one for its counts to
        // hold.
        app.new_scene();
    }
}

// Keeps 40 characters from the line break before the first "begin", so the text stops inside that
// window's description.
std::string cut_in_first_window(const std::string& interface) {
    return interface.substr(0, interface.find("\nbegin") + 40);
}

TEST(Start, ABrokenInterfaceFileEndsTheRun) {
    // The file is cut before the program starts, when no earlier interface exists to go on with.
    // The same damage during a reload is survived, as the Reload test shows.
    App app({.before_start = [] {
        write_file("app/resources/Lumivex0.itf", cut_in_first_window(read_file("app/resources/Lumivex0.itf")));
    }});
    EXPECT_THAT(app.take_errors(), ElementsAre(Error::unexpected_end_of_file));
    EXPECT_EQ(app.exit_status, 1);
}

TEST(Reload, ABrokenFileIsReportedAndTheWindowsAndTheSceneInUseStay) {
    constexpr int add_light = 80;
    // Repeats the first "pict:" line: the first part ends after that line and the second part
    // starts with it again.
    const auto picture_twice = [](const std::string& interface) {
        const std::size_t line = interface.find("\npict:") + 1, next = interface.find('\n', line) + 1;
        return interface.substr(0, next) + interface.substr(line);
    };
    const struct {
        std::string file;
        std::function<std::string(const std::string&)> breaks;
        char key;
        std::optional<Error> error;
        std::string said;
    } cases[] = {
        {"Lumivex0.itf", cut_in_first_window, 'U', Error::unexpected_end_of_file, "Lumivex0.itf"},
        {"Lumivex0.itf", picture_twice, 'U', Error::picture_defined_twice, "badge_exclamation"},
        {"Lumivex0.mnu", [](const std::string& menus) { return menus + "bogus\n"; }, 'L', Error::menu_unknown_keyword,
         "bogus"},
        {"Lumivex0.mnu", [](std::string menus) { return menus.replace(menus.find("\"F5\" }"), 4, "\"F55\""); }, 'L',
         Error::menu_bad_short_cut_key, "'F55' at line 35"},
        {"Lumivex0.mes", [](const std::string& messages) { return messages.substr(0, messages.size() / 2); }, 'L',
         std::nullopt, "Lumivex0.mes"},
    };
    App app;
    app.command(Command::tool_lights);
    // The new light's name takes the keyboard at once, so typing and Enter are enough to name it.
    const auto add = [&](const std::string& name) {
        app.click(WindowId::lights, add_light);
        app.type(name + "\n");
    };
    add("Before");
    for (const auto& [file, breaks, key, error, said] : cases) {
        SCOPED_TRACE(file + ' ' + said);
        const std::string path = app.path("app/resources/" + file), shipped = read_file(path);
        write_file(path, breaks(shipped));
        app.shortcut(key);
        ASSERT_FALSE(app.ended());
        // Checked with ASSERT because the next lines index the first error.
        ASSERT_EQ(app.errors.size(), 1U);
        EXPECT_EQ(app.errors[0].number, error);
        EXPECT_THAT(app.errors[0].text, HasSubstr(said));
        app.take_errors();
        // The shipped text goes back before the next round, so each case meets one broken file
        // only.
        write_file(path, shipped);

        ASSERT_TRUE(itf_window(WindowId::lights));
        // The room has one light and "Before" is the second, so the five rounds add "After 2" to
        // "After 6". A name that arrives shows that the window still reacts after the failed
        // reload.
        const std::string name = "After " + std::to_string(lights().size());
        add(name);
        EXPECT_EQ(lights().back().name, name);
    }
    // With the files whole again both reloads go through, and the open window survives them too.
    app.shortcut('U');
    app.shortcut('L');
    EXPECT_TRUE(itf_window(WindowId::lights));

    app.shortcut('S');
    app.new_scene();
    app.open("scenes/room.opt");
    // One light of the room, "Before" and five more make seven. They have to survive saving and
    // reading back, not just show in the window.
    ASSERT_EQ(lights().size(), 7U);
    EXPECT_EQ(lights()[1].name, "Before");
    EXPECT_EQ(lights()[6].name, "After 6");
}

TEST(Preferences, WinOverTheDefaultsAndAreWrittenAtExit) {
    // The language is matched whatever its case and written back as "Français". It also wins over
    // the default language given after it.
    App app({.files = {{"app/resources/Lumivex.prf", "-taille 96 64\n-langue \"FRANçAIS\"\n-def_langue 7\n"}}});
    EXPECT_EQ(preview_frame().width, 96);
    EXPECT_EQ(msg_language(), 1);
    app.command(Command::quit);
    EXPECT_EQ(app.exit_status, 0);
    // "-itf" was not in the file that was read: settings left at their defaults are written as
    // well.
    EXPECT_THAT(read_file(app.path("app/resources/Lumivex.prf")),
                AllOf(HasSubstr("-taille 96 64\n"), HasSubstr("-langue \"Français\"\n"), HasSubstr("-itf 8 ")));
}

TEST(Preferences, ThatCannotBeWrittenDoNotHoldUpTheExit) {
    App app;
    // Declared after the App, so the fault is in force during the exit and gone before the App is
    // destroyed.
    const FileFault read_only(FileOperation::create);
    app.command(Command::quit);
    EXPECT_EQ(app.exit_status, 0);
}

TEST(Quit, AsksAboutChangesAndLeavesOnlyOnceTheyAreSaved) {
    App app;
    paint_the_floor(app);
    // Two requests to leave, one from the window and one from the menu, open a single question:
    // one Escape closes it and no dialog remains.
    app.close_main_window();
    app.command(Command::quit);
    app.type("\x1b");
    EXPECT_FALSE(dialog_is_open());
    EXPECT_FALSE(app.ended());

    {
        // Enter answers the question with saving. If the save fails, the program has to stay, or
        // the change would be lost.
        const FileFault full_disk(FileOperation::write);
        app.shortcut('Q');
        app.type("\n");
        EXPECT_THAT(app.take_errors(), ElementsAre(Error::database_not_saved));
        EXPECT_FALSE(app.ended());
    }

    // The fault ended with its block, so the same answer now saves and lets the program end.
    app.shortcut('Q');
    app.type("\n");
    EXPECT_EQ(app.exit_status, 0);
    EXPECT_NE(read_file(app.path("scenes/room.db")), room::database());
}

TEST(Quit, WaitsWhileAnotherQuestionIsOpen) {
    App app;
    paint_the_floor(app);
    // Open has to ask about the unsaved change first, so the close below arrives while a question
    // is already up. It is dropped, not kept for later: after Escape the program still runs.
    app.command(Command::open);
    app.close_main_window();
    app.type("\x1b");
    EXPECT_FALSE(app.ended());

    app.close_main_window();
    app.click(WindowId::question_dialog, item_quit_without_saving);
    EXPECT_EQ(app.exit_status, 0);
    // The untouched database shows that this way out saved nothing.
    EXPECT_EQ(read_file(app.path("scenes/room.db")), room::database());
}

TEST(Commands, MaterialsStopShortOfQuit) {
    // The text starts with the number of materials, 254, each with a name line and an "e" line.
    // The rest, added below, is three vertices and one triangle in material 0.
    std::string database = "254\n";
    for (int material = 0; material < 254; ++material)
        database += "#\"M\"\ne 9 9 9 0 0 0 0 0 0 0 0 0 1.0 1.0\n";
    App app({.files = {{"scenes/room.db", database + "3\n0 0 0\n9 0 0\n0 9 0\n0\n1\np 0 3 0 1 2\n0\n"}}});
    app.command(command_of_material(198));
    EXPECT_EQ(material_current(), 198);
    EXPECT_TRUE(command_is_checked(command_of_material(198)));
    // Following material 199 takes the check mark off 198 and must not put one on Quit instead,
    // which also has to stay enabled.
    app.call([] { palette_follow_material(199); });
    EXPECT_FALSE(command_is_checked(command_of_material(198)));
    EXPECT_FALSE(command_is_checked(Command::quit));
    EXPECT_TRUE(command_is_enabled(Command::quit));
}

TEST(Document, NewEmptiesTheSceneAndOpenBringsTheSamePictureBack) {
    App app;
    const Picture first = app.preview();
    paint_the_floor(app);
    app.new_scene();
    EXPECT_EQ(material_count(), 0);
    EXPECT_TRUE(lights().empty());
    EXPECT_EQ(background_settings().bg_top, BackgroundSettings{}.bg_top);
    EXPECT_FALSE(command_is_enabled(Command::save));

    app.open("scenes/room.opt");
    // Equal pixels show that the painted floor went with the old scene and did not reach room.db.
    EXPECT_EQ(app.preview().pixels, first.pixels);
    EXPECT_FALSE(scene_modified());
}

TEST(Document, NewAsksOnlyAboutChangesKeepsThemWhenTheyCannotBeSavedAndKeepsThePreferences) {
    // "-big" is added because it changes an octree setting, bsp_split, to 1. That makes it visible
    // whether New brings the default back.
    App app({.preview = {256, 160}, .files = {{"scenes/room.opt", room::options() + "-big\n"}}});
    const std::string shaders = folder_get(FolderKind::shaders).path;
    ASSERT_EQ(octree_settings().bsp_split, 1);
    app.command(Command::new_scene);
    EXPECT_FALSE(dialog_is_open());
    EXPECT_EQ(material_count(), 0);
    EXPECT_EQ(octree_settings().bsp_split, bsp_split_default);
    EXPECT_EQ(shading_switches(), ShadingSwitches{});
    // The preview's size and the shader folder are preferences, not part of the scene, so New
    // leaves them alone.
    EXPECT_EQ(std::pair(preview_frame().width, preview_frame().height), std::pair(256, 160));
    EXPECT_EQ(folder_get(FolderKind::shaders).path, shaders);

    app.open("scenes/room.opt");
    paint_the_floor(app);
    app.command(Command::new_scene);
    ASSERT_TRUE(dialog_is_open());
    {
        // The disk fails only while the answer "save" is carried out. New must then be given up,
        // with the scene and its modified state kept.
        const FileFault full_disk(FileOperation::write);
        app.type("\n");
    }
    EXPECT_THAT(app.take_errors(), ElementsAre(Error::database_not_saved));
    EXPECT_EQ(material_count(), room::material_count);
    EXPECT_TRUE(scene_modified());
}

TEST(Document, TheViewsTitleMarksChangesUntilTheyAreSaved) {
    App app;
    // Reads the window anew on each call, since the title is expected to change between the
    // checks.
    const auto title = [] { return win_title(preview_window()); };
    EXPECT_EQ(title(), "room.db");
    paint_the_floor(app);
    EXPECT_EQ(title(), "room.db *");
    {
        const FileFault full_disk(FileOperation::write);
        app.command(Command::save);
        EXPECT_THAT(app.take_errors(), ElementsAre(Error::database_not_saved));
    }
    EXPECT_EQ(title(), "room.db *") << "a save that failed";
    app.shortcut('S');
    EXPECT_EQ(title(), "room.db");

    paint_the_floor(app);
    app.new_scene();
    EXPECT_EQ(title(), "");
}

TEST(Document, OpenAddsToTheSceneWhichIsThenSavedUnderANewName) {
    App app({.files = {{"scenes/annex.opt", "-dbfile annex.db\n"}, {"scenes/annex.db", room::database()}}});
    // The annex is a second copy of the room's database, so the count doubles when it is added to
    // the scene already open.
    app.open("scenes/annex.opt");
    EXPECT_EQ(material_count(), 2 * room::material_count);

    // The answer is laid ready beforehand, because the save below opens the dialog that uses it.
    app.answer_file_dialog(app.path("scenes/both.db"));
    app.save_and_reopen("scenes/both.opt");
    EXPECT_EQ(app.file_dialogs.at(1).start, app.path("scenes/room.db")) << "Save As proposes the first file";
    EXPECT_EQ(material_count(), 2 * room::material_count);
    // Two databases went in and one comes back: saving merged them into both.db. The first file
    // keeps its old content.
    EXPECT_EQ(db_count(), 1);
    EXPECT_EQ(read_file(app.path("scenes/room.db")), room::database());
}

TEST(Document, SaveLeavesAnOptionFileAloneWhoseModelWasNotFound) {
    const std::string orphan = "-bg 1 2 3\n-dbfile \"gone.db\"\n";
    App app({.scene = "", .files = {{"scenes/orphan.opt", orphan}}});
    app.open("scenes/orphan.opt");
    EXPECT_THAT(app.take_errors(), ElementsAre(Error::file_not_found));
    app.open("scenes/room.opt");
    // The save has to go to room.opt, the file opened last with success. Written to orphan.opt, it
    // would replace the reference to the model that was not found.
    app.command(Command::save);
    EXPECT_EQ(read_file(app.path("scenes/orphan.opt")), orphan);
    EXPECT_NE(read_file(app.path("scenes/room.opt")), room::options());
}

TEST(Document, OfItsTexturesOnlyADamagedOneStaysInTheStatusBar) {
    constexpr int item_message = 10;
    App app({.scene = ""});
    const auto status = [] {
        // widget_at is given a point and no window, so the status bar has to be the active one
        // before its item is looked up.
        win_activate(itf_window(WindowId::status_bar));
        const Point middle = itf_item_box(WindowId::status_bar, item_message).value().centre();
        return widget_item_text(widget_at(middle.x, middle.y), 0);
    };
    for (const char* name : {"scenes/cut.bmp", "scenes/whole.bmp", "scenes/dropped.bmp"})
        write_test_image(app.path(name), 40, 40);
    // 500 bytes are too few for a 40 by 40 picture, so the file breaks off among its pixels.
    write_file(app.path("scenes/cut.bmp"), read_file(app.path("scenes/cut.bmp")).substr(0, 500));
    write_file(app.path("scenes/maps.opt"), "-dbfile maps.db\n");
    write_file(app.path("scenes/maps.db"),
               "1\n" + layer_line("cut.bmp") + layer_line("whole.bmp") + leaf_line() + "0 0 0 0\n");
    app.open("scenes/maps.opt");
    // The whole texture is read after the damaged one, and its own message must not cover the
    // complaint.
    EXPECT_THAT(status(), HasSubstr("'cut.bmp' is damaged"));

    // Loaded after the scene is open, a good texture leaves the usual header in the status bar,
    // not its own name.
    ASSERT_TRUE(tex_load(*tex_acquire("dropped.bmp", 0, app.path("scenes"))));
    EXPECT_EQ(status(), cfg_header());
}

TEST(Document, NothingReplacesTheSceneWhileItIsReadOrItsPreviewComputed) {
    // 20000 copies of one triangle keep both the reading and the preview busy long enough to be
    // caught under way.
    std::string fan = "1\n#\"Fan\"\ne 9 9 9 0 0 0 0 0 0 0 0 0 1.0 1.0\n3\n0 0 0\n9 0 0\n0 9 0\n0\n20000\n";
    for (int face = 0; face < 20000; ++face)
        fan += "p 0 3 0 1 2\n";
    App app({.scene = "", .files = {{"scenes/fan.db", fan + "0\n"}, {"scenes/fan.opt", "-dbfile \"fan.db\"\n"}}});

    // No time to settle means that the drop below returns while the file is still being read.
    app.settle_within(0);
    app.drop({preview_window(), 20, 20}, app.path("scenes/fan.opt"));
    for (const bool reading : {true, false}) {
        // The database is counted once it has been read. An open progress display with no database
        // therefore means reading, and with one it means that the preview is being computed.
        ASSERT_TRUE(app.run_until([&] { return progress_is_open() && (db_count() == 0) == reading; }));
        app.drop({preview_window(), 20, 20}, app.path("scenes/room.opt"));
        app.shortcut('N');
    }
    app.settle_within(std::nullopt);
    app.settle();
    EXPECT_FALSE(dialog_is_open());
    // One material and 20000 faces mean that neither the dropped room nor New took effect, at once
    // or later.
    EXPECT_EQ(material_count(), 1);
    EXPECT_EQ(face_total(), 20000);
}

} // namespace
