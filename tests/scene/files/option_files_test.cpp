/*
 * Reads option files into the global stage, render and preference settings, and writes them back.
 * Most tests put a short text into scene.opt and then either read its keywords alone or also load
 * the databases that it names. Since the settings are global, the fixture resets them before each
 * test, and a round trip resets them again between saving and reopening. Other tests cover saving
 * under a new name, faults during a save, and job files, whose render settings are read and
 * rewritten apart from the scene. Reports are collected in errors, and what the hooks were told is
 * collected in calls.
 */
#include "foundation/files/file_types.h"
#include "foundation/message_ids.h"
#include "imagefiles/picture.h"
#include "scene/files/option_keywords.h"
#include "scene/files/option_reader.h"
#include "scene/files/option_writer.h"
#include "scene/files/scene_load.h"
#include "scene/geometry/databases.h"
#include "scene/geometry/geometry.h"
#include "scene/hooks.h"
#include "scene/material/material.h"
#include "scene/modified.h"
#include "scene/stage/camera.h"
#include "scene/stage/environment.h"
#include "scene/stage/lights.h"
#include "scene/stage/octree_settings.h"
#include "scene/stage/slide_settings.h"
#include "scene/stage/view.h"
#include "scene/stage/viewpoints.h"
#include "support/foundation/error_capture.h"
#include "support/foundation/faults.h"
#include "support/foundation/test_folder.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using namespace std::string_literals;

namespace {

// Its points reach 100 in x and y and 50 in z, which the loading test expects as the upper corner
// of the scene's box.
constexpr std::string_view one_triangle = R"(1
# "Red"
e 200 0 0  0 0 0  0 0 0  0 0 0  6.0 1.0
3
0 0 0  100 0 0  0 100 50
0
1
p 0 3 0 1 2
0
)";

/// What the hooks were asked, in order.
std::vector<std::string> calls;

// Text is noted with %s and any other value with %d, so one function serves hooks that receive
// names and hooks that receive numbers.
void note(std::string_view what, FormatArg value) {
    calls.push_back(text_format(value.kind == FormatArg::Kind::text ? "%s %s" : "%s %d", what, value));
}

class OptionFiles : public testing::Test {
protected:
    // The members are built before this body runs, so the folder exists when the two databases are
    // written. The list of calls belongs to the file and not to the fixture, hence the clearing.
    OptionFiles() {
        load_shipped_catalogue();
        file_types_add_scene("opt");
        new_scene();
        calls.clear();
        write_file("a.db", one_triangle);
        write_file("b.db", one_triangle);
    }
    // The hooks are global too: one left set would run in the next test.
    ~OptionFiles() override { scene_hooks() = {}; }

    // Whatever a test compares after a second call must have come from the file it reads next. A
    // new global setting that option files carry needs its reset here, or tests would see each
    // other's values.
    static void new_scene() {
        materials_reset();
        app_stores_create();
        databases_reset();
        camera_reset();
        viewpoints_reset();
        render_settings_reset();
        shading_switches_reset();
        background_reset();
        atmosphere_reset();
        fog_boxes_free();
        ambient_colour_reset();
        scene_opt_name().clear();
        scene_modified() = false;
    }

    // Stops after the keywords: databases named in the text stay pending until
    // scene_load_pending() or scene_load_pushed() is called.
    static void read(std::string_view text) {
        write_file("scene.opt", text);
        opt_push("scene.opt");
        opt_read(FolderKind::document);
    }

    static void open(std::string_view text) {
        read(text);
        scene_load_pushed();
    }

    TestFolder folder;
    ErrorCapture errors;
};

TEST_F(OptionFiles, AnAbbreviationIsTheFirstKeywordThatItBegins) {
    // A keyword added to or taken from the table changes this number.
    EXPECT_EQ(option_keyword_table().size(), 52);
    // A full name must find its own entry even if it also begins another, as "bg" begins "bgtop".
    // Comparing addresses rules out a second entry of the same name.
    for (const OptionKeyword& keyword : option_keyword_table())
        EXPECT_EQ(option_keyword_find(option_keyword_table(), "-" + std::string(keyword.name)), &keyword);

    // Short forms depend on the order of the table, so moving an entry can change what existing
    // files mean. "-o" is option-file and needs one more letter to become output; "-sh" is
    // shaders_folder up to "-shado". A slash serves as well as a dash, capitals do not matter, and
    // a bare dash begins every name and so finds the first entry.
    const std::pair<const char*, const char*> cases[] = {{"-", "acam"},
                                                         {"-a", "acam"},
                                                         {"-am", "ambiant"},
                                                         {"-at", "atm_on"},
                                                         {"-b", "big"},
                                                         {"/BGT", "bgtop"},
                                                         {"-sh", "shaders_folder"},
                                                         {"-shado", "shadows"},
                                                         {"-d", "dbfile"},
                                                         {"-m", "mac_folder"},
                                                         {"-re", "render_raytracing"},
                                                         {"-ref", "reflex"},
                                                         {"-ou", "output"},
                                                         {"-o", "option-file"},
                                                         {"-w", "wait"},
                                                         {"-t", "taille"}};
    for (const auto& [typed, name] : cases)
        EXPECT_EQ(option_keyword_find(option_keyword_table(), typed)->name, name);
    // The typed word must begin the keyword, not the other way round: "waiting" is longer than
    // "wait" and finds nothing.
    EXPECT_EQ(option_keyword_find(option_keyword_table(), "-waiting"), nullptr);
    // The render table is searched in its own order, so the same short form can mean another
    // keyword there.
    EXPECT_EQ(option_keyword_find(render_keyword_table(), "-a")->name, "antialias");
}

TEST_F(OptionFiles, KeywordsSetTheStage) {
    // Many values lie outside their range on purpose, to show what they are brought to: the
    // resolution 0 by 40000 becomes 1 by 32000, and antialias 7 becomes 3.
    read("-eye -1 2 3 -target 4 5 6 -vup 0 0 1 -pitch 90 -focal-angle 0.5 -subwindow 1 2 30 40\n"
         "-ambiant -300 0.5 400 -raytracing -shadows -transparency -big -nowait -taille 100 2000\n"
         "-bg 1 1 1 -bgbot 4 5 6 -bgpow 2 -bglevel 0.25 -bgup 0 1 0\n"
         "-atm_color 7 8 9 -atm_density 3 -atm_mini 16 -atm_maxi 0\n"
         "-resolution 0 40000 -antialias 7 -output NULL\n"
         "-acam \"Long one\" 1 1 1  2 2 2  3 3 3  4 4 4  5 5 5  2 6 7  0.5 30 8 9\n");
    // Fields not named here must equal those of a default Camera, the focal angle included,
    // although the text gives one. The pitch is typed in degrees and kept in radians.
    EXPECT_EQ(camera(), (Camera{.eye = {-1, 2, 3},
                                .target = {4, 5, 6},
                                .up = {0, 0, 1},
                                .pitch = 90 * 0.017453293,
                                .subwindow_on = true,
                                .subwindow_x = 1,
                                .subwindow_y = 2,
                                .subwindow_w = 30,
                                .subwindow_h = 40}));
    // The components are held between -255 and 255, so -300 and 400 end at the limits. The 0.5 has
    // a decimal point and counts as a fraction of 255: 127.5, cut to 127.
    EXPECT_EQ(ambient_colour(), (RgbColour{-255, 127, 255}));
    EXPECT_EQ(shading_switches(), (ShadingSwitches{true, true, true}));
    EXPECT_EQ(octree_settings().bsp_split, 1);
    EXPECT_FALSE(render_wait());
    EXPECT_EQ(preview_size_requested(), (PreviewSize{96, 144}));
    // "-bg" sets both ends of the background and "-bgbot" then replaces one of them, which leaves
    // 1 1 1 at the other.
    EXPECT_EQ(background_settings(), (BackgroundSettings{{4, 5, 6}, {1, 1, 1}, 2, 0.25, {0, 1, 0}}));
    EXPECT_EQ(atmosphere_settings(), (AtmosphereSettings{true, {7, 8, 9}, 16, -3}));
    EXPECT_EQ(render_settings(), (RenderSettings{.antialias = 3, .width = 1, .height = 32000}));

    // The text defines one viewpoint, yet there are two: entry 0 stands for the camera itself and
    // shares its pitch.
    ASSERT_EQ(viewpoint_count(), 2);
    EXPECT_EQ(viewpoint_table()[0].focal, 50);
    EXPECT_EQ(viewpoint_table()[0].pitch, camera().pitch);
    // Five vectors are typed and six are kept: the unit vector is worked out while reading. The
    // last number typed, 9, shows up in no field.
    EXPECT_EQ(viewpoint_table()[1], (Viewpoint{2,
                                               6,
                                               7,
                                               0.5,
                                               30,
                                               8,
                                               {1, 1, 1},
                                               normalised({1, 1, 1}),
                                               {2, 2, 2},
                                               {3, 3, 3},
                                               {4, 4, 4},
                                               {5, 5, 5},
                                               "Long one"}));
    EXPECT_EQ(scene_opt_name(), "scene.opt");
    EXPECT_TRUE(errors.empty());
}

TEST_F(OptionFiles, KeywordsReachThePreferencesAndTheLayersAbove) {
    // The layers above put their own entries in the places of their keywords; the others only step over theirs.
    static const OptionKeyword interface[] = {
        option_keyword("def_langue", [](int value) { note("language", value); }),
        option_keyword("langue", [](std::string_view name) { note("language", name); }),
        option_keyword("picker_mode", [](int value) { note("picker", value); }),
    };
    option_keywords_extend(interface);
    // Writing these files also makes the folders that the two folder keywords name below.
    write_file("extra/res/cfg.zkt", "");
    write_file("lib/x", "");

    // The window and font keywords have no effect here, but their arguments must be stepped over
    // in the right number, or "-bsp_depth 5" after them would be lost.
    read("-bsp_split 4 -def_langue 1 -langue Dansk -picker_mode 3 -itfnum 2\n"
         "-itf 3 1 2 3 4 1 -itf 4 1 2 3 4 1 -win_big_font \"Big Face\" 14 6 -win_small_font Small 10 4 -bsp_depth 5\n" +
         text_format("-extensions_folder 0 \"%s\" -shaders_folder 7 \"%s\"", folder.path("extra"), folder.path("lib")));
    // In slide commands a repeated keyword replaces the earlier value, so 4 and 2 stand at the
    // end. The stray word and "-eye" are passed over.
    write_file(folder.path("slide.cmd"), "stray -d 3 -eye -t 1\n-t 2 -d 4");
    EXPECT_TRUE(opt_read_slide_commands("slide.cmd"));

    EXPECT_THAT(calls, ElementsAre("language 1", "language Dansk", "picker 3"));
    EXPECT_EQ(slide_settings().delay_seconds, 4);
    EXPECT_EQ(slide_settings().caption, 2);
    EXPECT_EQ(octree_settings().bsp_split, 4);
    EXPECT_EQ(octree_settings().bsp_depth, 5);
    // The resource folder is the "res" inside the extensions folder, not the folder that was
    // typed.
    EXPECT_EQ(folder_get(FolderKind::resource).path, folder.path("extra/res"));
    EXPECT_EQ(folder_get(FolderKind::shaders).path, folder.path("lib"));
}

TEST_F(OptionFiles, AKeywordActsOnceInACallAndUnknownOnesCostTheirLine) {
    for (const std::string end : {"\n", "\r\n", "\r"}) {
        new_scene();
        write_file("more.opt", "-reflex 9 -refrac 9" + end + "-option-file more.opt" + end + "-antialias 2");
        read("# -reflex 8" + end + "-video" + end + "-reflex 3 -video 1 -refrac 8" + end + "-option-file more.opt" +
             end + "-render_alpha");
        // The antialias value comes from the included file and render_alpha from the line after
        // the include, so reading goes on in the outer file.
        EXPECT_EQ(render_settings(), (RenderSettings{.antialias = 2, .render_alpha = true, .reflex = 3}));
        EXPECT_EQ(scene_opt_name(), "scene.opt");
    }
    // The memory of used keywords lasts for one call of opt_read(), so here "-reflex" acts again.
    read("-reflex 4");
    EXPECT_EQ(render_settings().reflex, 4);
}

TEST_F(OptionFiles, WhatIsNoOptionFileOrMissingIsReportedAndPassedOver) {
    // The last is a picture whose identification is 47 bytes long, a slash.
    for (const std::string& text : {""s, "hello -reflex 9\n"s, "/\0\n\0\0\0 -reflex 9 cube.db\xfe\xfc"s}) {
        read(text);
        // One report for each text, and none of the keywords inside may act: reflex is still at
        // its default of 1 below.
        ASSERT_EQ(errors.reports().size(), 1U);
        EXPECT_EQ(errors.reports().front().number, Error::not_an_option_file);
        EXPECT_THAT(errors.text(), HasSubstr("'scene.opt' is not a scene"));
        errors.clear();
    }
    EXPECT_EQ(render_settings().reflex, 1);
    EXPECT_EQ(scene_opt_name(), "");

    // Pushes one name more than the stack holds. That last one is not kept, and names come off
    // newest first, so the first report is about no9.opt.
    for (int i = 0; i <= OPT_STACK_MAX; ++i)
        opt_push(text_format("no%d.opt", i));
    opt_read(FolderKind::document);
    ASSERT_EQ(errors.reports().size(), OPT_STACK_MAX);
    EXPECT_THAT(errors.reports().front().text, HasSubstr("no9.opt"));
}

// With nothing to lose, a missing include ends the reading with a fatal error. Once a scene is
// loaded and marked as modified, the same mistake is merely reported and the keywords after it
// still act.
TEST_F(OptionFiles, AMissingIncludeIsFatalUnlessWorkWouldBeLost) {
    EXPECT_EQ(fatal_error_of([] { read("-option-file gone.opt\n"); }).number, Error::file_not_found);
    open("-dbfile a.db");
    scene_modified() = true;
    read("-option-file gone.opt -reflex 5");
    EXPECT_THAT(errors.numbers(), ElementsAre(Error::file_not_found));
    EXPECT_EQ(render_settings().reflex, 5);
}

TEST_F(OptionFiles, ACameraBeyondAnyModelIsRefusedWithItsFileAndLine) {
    // Beyond single precision, or where its distance squared is, the camera saw nothing and said nothing.
    const struct {
        const char* text;
        const char* mentions;
    } cases[] = {
        {"-eye 1e39 135 -2080\n", "'scene.opt' has a coordinate beyond ±1000000000 at line 1"},
        {"-reflex 2\n-target 0 -1e309 0\n", "line 2"},
        {"-eye 0 0 -1000000000.5\n", "line 1"},
        {"\n\n-mpov \"Far\" 0 1e30 0  0 0 0  0 1 0  0 0 0  3 0 0  0 60 0\n", "line 3"},
        {"-mpov \"Far\" 0 0 0  -2e9 0 0  0 1 0  0 0 0  3 0 0  0 60 0\n", "line 1"},
    };
    // 1e39 is too large for single precision and -1e309 for double precision, while -1000000000.5
    // passes the limit by just one half. The viewpoint cases put the bad number first in the eye
    // and then in the target, so both are checked.
    for (const auto& damage : cases) {
        const ErrorReport fatal = fatal_error_of([&] { read(damage.text); });
        EXPECT_EQ(fatal.number, Error::coordinate_out_of_range) << damage.text;
        EXPECT_THAT(fatal.text, HasSubstr(damage.mentions));
    }
    // A viewpoint that was refused must not remain in the table half filled.
    EXPECT_EQ(viewpoint_count(), 0);

    // The limit itself is allowed, on both sides. A number may begin with a minus, a plus or a
    // point, so "-1e9" must not be taken for a keyword.
    read("-eye -1e9 +1000000000 .5 -target 1e9 0 0\n-mpov \"Edge\" 1e9 0 0  0 0 0  0 1 0  0 0 0  3 0 0  0 60 0\n");
    EXPECT_EQ(camera().eye, (Vec3{-1e9, 1e9, 0.5}));
    EXPECT_EQ(camera().target, (Vec3{1e9, 0, 0}));
    ASSERT_EQ(viewpoint_count(), 1);
    EXPECT_EQ(viewpoint_table()[0].eye, (Vec3{1e9, 0, 0}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(OptionFiles, DatabasesAreSoughtWhereTheyWillBeLoaded) {
    write_file("doc/c.db", one_triangle);
    write_file("start.opt", "-dbfile a.db c.db");
    // The document folder is now "doc". Although a.db lies beside start.opt, it is reported
    // missing, because databases are looked for in the document folder, where c.db is found.
    folder_set_document({folder.path("doc")});
    opt_push("start.opt");
    scene_load_pushed();
    EXPECT_THAT(errors.numbers(), ElementsAre(Error::file_not_found));
    ASSERT_EQ(db_count(), 1);
    EXPECT_EQ(databases()[0].name, "c.db");
}

TEST_F(OptionFiles, LoadingAddsEachDatabaseOnceAndImportsLast) {
    // Notes how many databases are present at the moment of the import: 2 proves that both were
    // loaded before it, though plan.dxf was pushed first.
    const CadImport import_cad = [](int, const std::string& name) { note(name, db_count()); };
    opt_push("plan.dxf");
    opt_read(FolderKind::document);
    // Database names may stand alone without "-dbfile". A.DB names the same file as a.db when
    // capitals are ignored, so it adds nothing.
    read("-atm_on 1 -eye 0 0 -900 a.db A.DB b.db");
    EXPECT_TRUE(scene_load_pending(import_cad));

    EXPECT_THAT(calls, ElementsAre("plan.dxf 2"));
    EXPECT_FALSE(atmosphere_settings().atm_on);
    EXPECT_EQ(camera().focal_angle, 48);
    EXPECT_EQ(scene_box().max, (Vec3{100, 100, 50}));
    EXPECT_EQ(material_at(1).smooth_cos, smooth_cos_none);
    // The first call used up the pending names, so a second has nothing to load and the scene
    // keeps one triangle from each database.
    EXPECT_FALSE(scene_load_pending(import_cad));
    EXPECT_EQ(face_total(), 2);

    // One name more than fits gives one report; the names before it stay on the list.
    for (int i = 0; i <= DB_FILES_MAX; ++i)
        scene_pending_add(text_format("%d.dxf", i));
    EXPECT_THAT(errors.numbers(), ElementsAre(Error::scene_full));
    // Takes the remaining names off the list again.
    scene_load_pending();
}

TEST_F(OptionFiles, ABadBackgroundPictureIsReportedAndAMissingOneForgotten) {
    ASSERT_TRUE(picture_save("sky.tga", Picture(3, 2)));
    write_file("bad.tga", "no picture");
    // The settings are not reset between these openings, so the last text, which names no picture,
    // shows whether an earlier name is still being sought.
    for (const char* text : {"-bgmap sky.tga", "-bgmap bad.tga", "-bgmap gone.tga", "-wait"})
        open(text);
    EXPECT_THAT(errors.numbers(), ElementsAre(Error::image_unreadable, Error::background_not_opened));
}

TEST_F(OptionFiles, SavedSettingsComeBack) {
    ASSERT_TRUE(picture_save("my sky.tga", Picture(3, 2)));
    // Negative numbers, fractions and names with spaces are the values most easily damaged by
    // being written and read again.
    open("-dbfile a.db -bgtop 1 2 3 -bgbot 0 0 1 -bgup 0 1 0 -bgpow 2.5 -bglevel -0.25 -bgmap \"my sky.tga\"\n"
         "-ambiant -5 0 1 -atm_color 1 0 9 -atm_mini 4 -atm_maxi 900 -brou_boite -1 -2 -3 4 5 6 10 20 30 0.25\n"
         "-output \"my view\" -resolution 64 48 -antialias 2 -reflex 3 -refrac 4 -render_shadows -render_alpha\n"
         "-mpov One 1 2 3  4 5 6  0 1 0  7 8 9  2 -4 5  -0.25 50 0\n"
         "-mpov \"Two words\" -1 -2 -3  0 0 0  0 1 0  0 0 0  1 0 0  0 35.5 0\n");
    // The fog boxes and viewpoints are copied into vectors because new_scene() clears the stores
    // they come from.
    const auto stage = [] {
        return std::tuple(camera(), render_settings(), background_settings(), atmosphere_settings(), ambient_colour(),
                          std::vector(fog_boxes().begin(), fog_boxes().end()),
                          std::vector(viewpoint_table().begin(), viewpoint_table().end()), face_total());
    };
    const auto before = stage();
    // Set by hand so that the check after the save proves that saving clears it.
    scene_modified() = true;
    ASSERT_TRUE(scene_write_files());
    EXPECT_FALSE(scene_modified());

    // Without this reset the comparison below would hold even if the file had lost a value.
    new_scene();
    open(read_file("scene.opt"));
    EXPECT_EQ(stage(), before);
    EXPECT_TRUE(errors.empty());
}

TEST_F(OptionFiles, NamesCannotBreakOutOfTheirQuotes) {
    open("-dbfile a.db -bg 1 2 3");
    // Unchanged, the quote would close the name and "-wait" would be read as a keyword. The quote
    // becomes an apostrophe and the line break a space.
    viewpoint_add({.name = "6\" wall\n-wait"});
    ASSERT_TRUE(opt_write());
    const std::string saved = read_file("scene.opt");
    EXPECT_THAT(saved, HasSubstr("-mpov \"6' wall -wait\" "));
    // When both ends of the background are equal, one "-bg" stands for the two.
    EXPECT_THAT(saved, HasSubstr("\n-bg 1  2  3      \n-ambiant"));

    // An output name with quotes is not altered as a viewpoint's name is: the save is refused and
    // the earlier option file stays.
    render_settings().output = "a\" -option-file \"b";
    EXPECT_FALSE(scene_write_files());
    EXPECT_THAT(errors.numbers(), ElementsAre(Error::option_file_not_saved));
    EXPECT_EQ(read_file("scene.opt"), saved);
}

TEST_F(OptionFiles, SaveAsMergesTheDatabasesUnderTheNewName) {
    open("-dbfile a.db b.db");
    write_file("out/keep", "");
    // An ending of .db or .opt is taken off and the missing partner added: "y.DB" keeps its
    // capitals and gets y.opt. The ".2" is no such ending, so "v.2" becomes v.2.db and v.2.opt.
    for (const char* name : {"x", "y.DB", "z.opt", "v.2"})
        EXPECT_TRUE(scene_write_files_as(folder.path("out"), name));
    EXPECT_THAT(list_files(folder.path("out")),
                ElementsAre("keep", "v.2.db", "v.2.opt", "x.db", "x.opt", "y.DB", "y.opt", "z.db", "z.opt"));
    EXPECT_FALSE(db_multi());

    // Reopening one of the pairs shows that its single database holds the triangles of both a.db
    // and b.db.
    new_scene();
    folder_set_document({folder.path("out")});
    opt_push("z.opt");
    scene_load_pushed();
    EXPECT_EQ(db_count(), 1);
    EXPECT_EQ(face_total(), 2);
}

// The new folder does not exist, so the first file already fails. Names, folder and the separate
// databases must be as before, and the title hook must not have been told of a new name.
TEST_F(OptionFiles, AFailedSaveAsKeepsTheOldNames) {
    open("-dbfile a.db b.db");
    scene_hooks().on_scene_named = [](std::string_view title) { note("title", title); };
    EXPECT_FALSE(scene_write_files_as(folder.path("nowhere"), "x"));
    EXPECT_THAT(errors.numbers(), ElementsAre(Error::database_not_saved));
    EXPECT_EQ(databases()[0].name, "a.db");
    EXPECT_EQ(databases()[0].folder, folder.path());
    EXPECT_EQ(scene_opt_name(), "scene.opt");
    EXPECT_TRUE(db_multi());
    EXPECT_TRUE(calls.empty());
}

TEST_F(OptionFiles, ASaveThatFailsAnywhereSaysSoAndLeavesTheOptionFile) {
    open("-dbfile a.db");
    for (const FileOperation operation :
         {FileOperation::create, FileOperation::write, FileOperation::close, FileOperation::rename}) {
        for (int nth = 1;; ++nth) {
            // All three are set again before the next fault, so each pass starts from the same
            // state.
            write_file("scene.opt", "old");
            scene_modified() = true;
            errors.clear();
            const FileFault fault(operation, nth);
            const bool saved = scene_write_files();
            if (!fault.struck()) {
                // The database and the option file each use every operation at least once, so the
                // first two faults must strike before a save can succeed.
                EXPECT_TRUE(saved && nth > 2) << "both files pass through every operation";
                break;
            }
            EXPECT_FALSE(saved);
            EXPECT_TRUE(scene_modified());
            EXPECT_THAT(errors.numbers(),
                        testing::Contains(testing::AnyOf(Error::database_not_saved, Error::option_file_not_saved)));
            // Only the option file is held to its old text. The listing shows that no temporary
            // file remains.
            EXPECT_EQ(read_file("scene.opt"), "old");
            EXPECT_THAT(list_files(), ElementsAre("a.db", "b.db", "scene.opt"));
        }
    }
}

TEST_F(OptionFiles, AJobFileIsReadWithoutTouchingTheScene) {
    write_file("job.opt", "-eye 1 2 3\n-res 10 20 a.db -refr 2 -refr 3 -render_shadows");
    // The text does not mention reflex, so the 7 must survive: reading changes just the fields
    // that the file names.
    RenderSettings job{.reflex = 7};
    EXPECT_TRUE(opt_read_render_settings("job.opt", job));
    // Unlike in opt_read(), a repeated keyword acts again here and the later "-refr 3" wins. The
    // eye and the database name are passed over.
    EXPECT_EQ(job, (RenderSettings{.width = 10, .height = 20, .render_shadows = true, .refrac = 3, .reflex = 7}));
    EXPECT_EQ(render_settings(), RenderSettings{});
    EXPECT_EQ(camera(), Camera{});
    EXPECT_FALSE(opt_read_render_settings("gone.opt", job));
    EXPECT_THAT(errors.numbers(), ElementsAre(Error::file_not_found));
}

TEST_F(OptionFiles, RewritingAJobFileReplacesOnlyItsRenderKeywords) {
    // A keyword inside a comment must stay, however long the line is.
    const std::string comment = "# -reflex 2 " + std::string(400, 'x') + "\r\n";
    // The resolution has its second number on the next line, and both must go. The quoted
    // "-reflex" is the argument of "-dbfile" and must stay.
    write_file("job.opt", comment + "-res 10\r\n 20\r\n"
                                    "-eye -1 -2 -3 /OUTPUT \"a b\" -shadows\r\n\r\n"
                                    "-render_alpha -antialias 3 \n"
                                    "-dbfile \"-reflex\" -refr 2");
    render_settings() = {.output = "new", .render_shadows = true};
    ASSERT_TRUE(opt_rewrite_render("job.opt"));
    const std::string expected = comment + "-eye -1 -2 -3 -shadows\r\n\r\n-dbfile \"-reflex\" \n"
                                           "-output \"new\"\n-resolution 500 400\n-antialias 0\n-reflex 1\n-refrac 6\n"
                                           "-render_shadows\n-reflex 1\n-refrac 6\n";
    EXPECT_EQ(read_file("job.opt"), expected);
    // A second rewrite removes the block that the first one added before adding its own, so the
    // file does not grow.
    ASSERT_TRUE(opt_rewrite_render("job.opt"));
    EXPECT_EQ(read_file("job.opt"), expected);

    // The changed width makes a completed rewrite differ from the expected text, so equality
    // proves that the failed write left the file alone.
    render_settings().width = 7;
    const FileFault fault(FileOperation::write);
    EXPECT_FALSE(opt_rewrite_render("job.opt"));
    EXPECT_EQ(read_file("job.opt"), expected);
    EXPECT_FALSE(opt_rewrite_render("gone.opt"));
}

} // namespace
