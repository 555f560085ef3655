// Importing as the user does it: from the command line, by Open, by a drop and by the three commands.
#include "foundation/files/path.h"
#include "foundation/message_ids.h"
#include "render/preview/hit_records.h"
#include "scene/geometry/databases.h"
#include "scene/geometry/geometry.h"
#include "scene/material/material.h"
#include "scene/modified.h"
#include "support/cadimport/drawings.h"
#include "support/shell/app.h"
#include "toolkit/dialogs/dialogs.h"
#include "toolkit/dialogs/progress.h"
#include "toolkit/interface/windows.h"
#include "toolkit/menu/menus.h"
#include "toolkit/widgets/text/editing.h"
#include "workbench/view/preview_window.h"
#include "workbench/view/tools.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

constexpr WindowId dialog = WindowId::dxf_options;
constexpr int item_scale = 10, item_close_polylines = 30, item_close = 120, item_import = 130;

const std::string gs1_wall = "title\n1 0 0 5\n0 0 0 0\n1 0 0 0\n1 1 0 0\n1 1 0 1\n1 0 1 1\n";
// Both walls are stored under the name wall in one folder, so importing either writes
// other/wall.db and finds the file of the other in its way.
const std::string syn_wall = "0 0 0 0 1 25\n0 0 0 1 0 0\n100 0 0 1 0 0\n100 100 0 1 0 0\n0 100 100 1 0 0\n";

// The cube alone and the cube with a polyline of three vertices are two separate drawings. The
// first also carries an extra CLASSES section, which is what brings up dxf_newer_release when it
// is read.
AppSetup with_models(std::string scene = "") {
    const std::string open_triangle = "0 POLYLINE 8 Floor 0 VERTEX 0 VERTEX 10 1 0 VERTEX 20 1 0 SEQEND";
    return {.scene = std::move(scene),
            .files = {{"cad/cube.dxf", dxf_lines("0 SECTION 2 CLASSES 0 ENDSEC") + dxf_drawing(dxf_cube())},
                      {"cad/plan.dxf", dxf_drawing(dxf_cube() + open_triangle)},
                      {"cad/bad.dxf", "not a drawing\n"},
                      {"other/wall.gs1", gs1_wall},
                      {"other/wall.syn", syn_wall}}};
}

void choose(App& app, Command command, std::string_view name) {
    app.answer_file_dialog(app.path(name));
    app.command(command);
    if (itf_window(WindowId::message_dialog))
        app.click_ok();
}

/// The files that an earlier import of the same drawing wrote are in the way.
void accept_replacing(App& app) {
    // A fatal failure leaves only this helper; the test that called it runs on.
    ASSERT_TRUE(itf_window(WindowId::message_dialog));
    app.click_ok();
}

/// The first material is red, and the model is in the middle of the view.
void expect_model_in_view(const App& app) {
    const Picture picture = app.preview();
    // Samples two pixels off the exact middle: in a picture of 100 by 80 that is column 48 of row
    // 42. The margin of 60 over green rules out any grey, whose red and green are equal.
    const RgbColour colour = to_rgb(picture.row(picture.height / 2 + 2)[picture.width / 2 - 2]);
    EXPECT_GT(colour.r, colour.g + 60);
    EXPECT_TRUE(command_is_enabled(Command::save));
    EXPECT_FALSE(scene_modified()) << "what the import wrote is what the scene holds";
}

TEST(Importing, ADrawingOnTheCommandLineIsFramedLitSavedAndReopened) {
    App app(with_models("cad/cube.dxf"));
    ASSERT_TRUE(itf_window(dialog));
    // The unit goes straight into the field that has the keyboard. The cube has sides of 1, so the
    // box checked after reopening ends at 100 in all three directions.
    app.type("100\n");
    EXPECT_THAT(app.take_errors(), ElementsAre(Error::dxf_newer_release));
    EXPECT_EQ(tool_current(), ViewTool::viewpoints);
    app.type("\x1b");
    EXPECT_EQ(tool_current(), ViewTool::material);
    expect_model_in_view(app);

    const Picture imported = app.preview();
    app.save_and_reopen("cad/cube.opt");
    EXPECT_EQ(scene_box().max, (Vec3{100, 100, 100}));
    EXPECT_TRUE(app.preview().pixels == imported.pixels);
}

TEST(Importing, EveryWayInShowsTheModel) {
    App app(with_models("other/wall.gs1"));
    // Checks one import and then starts a new scene, so the next way in begins with no database.
    // It also leaves the material tool selected, which the expectations in the loop below rely on.
    const auto expect_shown_with = [&](ViewTool tool) {
        EXPECT_EQ(db_count(), 1);
        EXPECT_EQ(tool_current(), tool);
        app.command(Command::tool_material);
        expect_model_in_view(app);
        app.command(Command::new_scene);
        EXPECT_FALSE(dialog_is_open());
        EXPECT_EQ(db_count(), 0);
    };
    expect_shown_with(ViewTool::viewpoints);

    const std::pair<Command, std::string> models[] = {{Command::import_gs1, "other/wall.gs1"},
                                                      {Command::import_syn, "other/wall.syn"},
                                                      {Command::import_dxf, "cad/plan.dxf"}};
    for (const auto& [command, name] : models) {
        SCOPED_TRACE(name);
        // Only a DXF drawing opens the options dialog, which Enter accepts; for the other kinds
        // nothing is typed.
        const bool asks = command == Command::import_dxf;
        choose(app, command, name);
        app.type(asks ? "\n" : "");
        expect_shown_with(ViewTool::viewpoints);
        app.open(name);
        app.type(asks ? "\n" : "");
        // The import commands bring up the viewpoints for every kind of model. Open and a drop do
        // so only for a drawing; with the others the material tool stays, as expect_shown_with
        // left it.
        expect_shown_with(asks ? ViewTool::viewpoints : ViewTool::material);
        app.drop({preview_window(), 20, 20}, app.path(name));
        accept_replacing(app);
        app.type(asks ? "\n" : "");
        expect_shown_with(asks ? ViewTool::viewpoints : ViewTool::material);
    }
}

TEST(Importing, AsksBeforeItReplacesFilesOfTheScenesName) {
    App app(with_models());
    const struct {
        Command command;
        const char* drawing;
        const char* existing;
    } ways[] = {{Command::import_dxf, "cad/plan.dxf", "cad/plan.opt"},
                {Command::open, "cad/plan.dxf", "cad/plan.opt"},
                {Command::import_gs1, "other/wall.gs1", "other/wall.db"},
                {Command::open, "other/wall.syn", "other/wall.db"}};
    // Enter keeps the files as Esc does: it may have been meant for the unit of the dialog that comes next.
    for (const auto& [command, drawing, existing] : ways) {
        SCOPED_TRACE(drawing);
        write_file(app.path(existing), "mine");
        // Listed after the file is put in the way, so that the comparison below shows only what
        // the refused import might add or remove.
        const std::vector<std::string> files = list_files(app.path(path_folder(existing)));
        app.answer_file_dialog(app.path(drawing));
        app.command(command);
        ASSERT_TRUE(itf_window(WindowId::message_dialog));
        // Enter is tried on the two rounds with Open and Esc on the two with an import command.
        app.type(command == Command::open ? "\n" : "\x1b");
        EXPECT_FALSE(itf_window(dialog));
        EXPECT_EQ(db_count(), 0);
        EXPECT_EQ(read_file(app.path(existing)), "mine");
        EXPECT_EQ(list_files(app.path(path_folder(existing))), files) << "nothing else is written";
    }

    // Uses the other/wall.db that the last round left as "mine"; this time OK is clicked and the
    // file must be replaced.
    app.answer_file_dialog(app.path("other/wall.gs1"));
    app.command(Command::import_gs1);
    accept_replacing(app);
    EXPECT_EQ(db_count(), 1);
    EXPECT_NE(read_file(app.path("other/wall.db")), "mine");
}

TEST(Importing, TheDialogKeepsOnlyWhatWasAccepted) {
    App app(with_models());
    choose(app, Command::import_dxf, "cad/plan.dxf");
    // Esc drops the 7 with the dialog, so the next one has to start from 1 again.
    app.type("7\x1b");
    EXPECT_FALSE(itf_window(dialog));
    choose(app, Command::import_dxf, "cad/plan.dxf");
    EXPECT_EQ(item_focused()->text, "1");

    app.fill_field(dialog, item_scale, "2.54");
    app.command(Command::cancel_edit);
    EXPECT_EQ(item_focused()->text, "1");
    app.command(Command::cancel_edit);
    app.click(dialog, item_close_polylines);
    app.shortcut('u');
    for (const char* refused : {"0", "-2", "."}) {
        app.fill_field(dialog, item_scale, refused);
        app.click(dialog, item_import);
        ASSERT_EQ(app.errors.size(), 1U);
        EXPECT_THAT(app.errors.front().text,
                    testing::HasSubstr(std::string("'") + refused + "' is not a number above 0"));
        // Taking the errors also empties the list, which the count of 1 at the next refused value
        // depends on.
        EXPECT_THAT(app.take_errors(), ElementsAre(Error::dxf_unit_invalid));
        EXPECT_TRUE(itf_window(dialog));
        EXPECT_EQ(db_count(), 0);
    }
    app.fill_field(dialog, item_scale, "2.54");
    app.click(dialog, item_import);
    EXPECT_EQ(scene_box().max, (Vec3{2.54, 2.54, 2.54}));
    EXPECT_EQ(material_at(1).face_count, 1);

    choose(app, Command::import_dxf, "cad/plan.dxf");
    accept_replacing(app);
    // Compares the number and not its spelling, so it does not matter how the field writes 2.54.
    EXPECT_DOUBLE_EQ(std::stod(item_focused()->text), 2.54);
    app.click(dialog, item_close);
    EXPECT_FALSE(itf_window(dialog));
    EXPECT_EQ(db_count(), 1);
}

TEST(Importing, TheDialogKeepsItsDrawingWhileAnotherModelIsImported) {
    App app(with_models("scenes/room.opt"));
    choose(app, Command::import_dxf, "cad/plan.dxf");
    choose(app, Command::import_gs1, "other/wall.gs1");
    app.click(dialog, item_import);
    // One database from the room, one from the wall and one from the drawing, whose dialog was
    // open all along. The drawing was accepted last and so stands at index 2.
    ASSERT_EQ(db_count(), 3);
    EXPECT_EQ(databases()[2].folder + '/' + databases()[2].name, app.path("cad/plan.db"));
}

TEST(Importing, ARefusalLeavesTheToolAndTheSceneAsTheyWere) {
    App app(with_models("scenes/room.opt"));
    // The atmosphere tool is neither of the two that a successful import ends with in these tests,
    // so a switch made too early would show.
    app.command(Command::tool_atmosphere);
    const Picture before = app.preview();
    choose(app, Command::import_dxf, "cad/bad.dxf");
    app.type("\n");
    EXPECT_THAT(app.take_errors(), ElementsAre(Error::dxf_unreadable));
    EXPECT_EQ(tool_current(), ViewTool::atmosphere);
    EXPECT_TRUE(command_is_enabled(Command::open));
    EXPECT_TRUE(app.preview().pixels == before.pixels);
    EXPECT_FALSE(scene_modified());
}

TEST(Importing, WhileReadingNothingElseStartsAndEscKeepsWhatWasRead) {
    constexpr int triangles = 20'000;
    // The long file gets 20,000 triangles, each with a different first point, so that reading it
    // takes many steps and can be interrupted.
    AppSetup setup = with_models();
    for (int index = 0; index < triangles; ++index)
        text_append(setup.files["long.syn"], "0 0 0 0 1 9\n%d 0 0 1 0 0\n0 1 0 1 0 0\n0 0 1 1 0 0\n", index + 1);
    App app(setup);
    choose(app, Command::import_dxf, "cad/plan.dxf");

    // Limits how far the application runs after each input, so that choose returns while the file
    // is still being read. The std::nullopt further down lifts the limit again.
    app.settle_within(8);
    choose(app, Command::import_syn, "long.syn");
    ASSERT_TRUE(progress_is_open());
    EXPECT_FALSE(command_is_enabled(Command::open));
    // Neither this drop nor the Enter in the options dialog may start an import: the count of 1 at
    // the end leaves room for the long file alone.
    app.drop({preview_window(), 20, 20}, app.path("other/wall.gs1"));
    win_activate(itf_window(dialog));
    app.type("\n");
    // Esc has to reach the progress window; sent to the options dialog it would close that one.
    win_activate(itf_window(WindowId::progress));
    app.settle_within(std::nullopt);
    app.type("\x1b");

    EXPECT_EQ(db_count(), 1);
    EXPECT_TRUE(itf_window(dialog));
    EXPECT_GT(face_store().size(), 0);
    // Strictly between none and all: the reading was cut short, and what had been read by then
    // stayed in the scene.
    EXPECT_LT(face_store().size(), triangles);
}

} // namespace
