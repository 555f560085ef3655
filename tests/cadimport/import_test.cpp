// The frame that all importers share, the files that they write, and the two formats that are only numbers.
#include "cadimport/weld.h"
#include "fixture.h"
#include "foundation/file.h"
#include "foundation/message_ids.h"
#include "scene/modified.h"
#include "scene/stage/camera.h"
#include "scene/stage/lights.h"
#include "scene/stage/render_settings.h"
#include "scene/stage/view.h"
#include "support/foundation/faults.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

using Import = ImportTest;

// The header's last number counts the lines that follow it. The first of these is no corner, so 4
// leaves a triangle; a corner line holds the material and then x, y and z.
const std::string gs1_triangle = "title\n1 0 0 4\n0 0 0 0\n1 0 0 0\n1 1 0 0\n1 0 1 0\n";

TEST_F(Import, TypesGoByTheLastExtension) {
    EXPECT_EQ(cad_file_type("a.DxF"), CadType::dxf);
    EXPECT_EQ(cad_file_type("a.b.gs1"), CadType::gs1);
    // Only the part after the last dot counts, and a name without a dot has no type, even if it
    // spells one.
    EXPECT_FALSE(cad_file_type("a.dxf.bak") || cad_file_type("syn"));
}

TEST_F(Import, EqualVerticesWeldAlsoWhileThePoolSwaps) {
    CadPoints points;
    const HeapLimit limit(3'000'000);
    // The index is split into x, y and z in base 50, so 2551 is the point (1, 1, 1). The first
    // pass must number 125,000 new points in order, and the second must find each of them again
    // under the same number.
    constexpr int side = 50, count = side * side * side;
    for (int pass = 0; pass < 2; ++pass)
        for (int index = 0; index < count; ++index)
            ASSERT_EQ(points.cad_weld_vertex(
                          {1.0 * (index % side), 1.0 * (index / side % side), 1.0 * (index / side / side)}),
                      index);
    // Minus zero equals zero but differs in its bits, so a lookup by raw bits would make a second
    // point of it.
    EXPECT_EQ(points.cad_weld_vertex({-0.0, 0, -0.0}), 0);
    // As a float this z would round to 3 and weld with an existing point; it has to count as new,
    // and so gets the next free number.
    EXPECT_EQ(points.cad_weld_vertex({1, 2, 3.0000001}), count);
}

// Pins the written files to the byte, apart from the eye's position. The drawing's z becomes the
// scene's y, and the cube's 24 face corners are welded into 8 points.
TEST_F(Import, ACubeGivesExactlyTheseFiles) {
    ASSERT_TRUE(import("cube.dxf", dxf_drawing(dxf_cube()), {.dxf_unit_scale = 100}));
    const std::string rule = std::string(56, '#') + '\n';
    const std::string options = read_file("cube.opt");
    const std::string camera_lines = "-target 50 50 50\n-eye ";
    // The position 0 demands that the file begins with these lines, not merely that it contains
    // them.
    ASSERT_EQ(options.find(rule + "# " + rule + camera_lines), 0u) << options;
    EXPECT_THAT(options, testing::EndsWith("\n-dbfile \"cube.db\"\n"));
    EXPECT_EQ(read_file("cube.db"),
              rule + "# # bbox = (0 0 0) (100 100 100)\n" + rule +
                  "1 # the properties\n# 0\n1.0 0.0 0.0\t0.6 0.6 0.6\t0 0 0\t0 0 0\t20\t1\n" + rule +
                  "8 # points\n0.000000 0.000000 0.000000\n100.000000 0.000000 0.000000\n"
                  "100.000000 0.000000 100.000000\n0.000000 0.000000 100.000000\n0.000000 100.000000 100.000000\n"
                  "100.000000 100.000000 100.000000\n100.000000 100.000000 0.000000\n0.000000 100.000000 0.000000\n" +
                  rule + "0 # no lines\n" + rule +
                  "6 # polygons\no\t0\t4\t0 1 2 3 \no\t0\t4\t4 5 6 7 \no\t0\t4\t3 2 5 4 \no\t0\t4\t2 1 6 5 \n"
                  "o\t0\t4\t1 0 7 6 \no\t0\t4\t0 3 4 7 \n" +
                  rule + "#Light 0\n1 # Lights\n50.000000 150.000000 -50.000000\t1. 1. 1.\n");
    // Besides the source and its two results nothing may be left, neither a temporary file nor an
    // error log.
    EXPECT_THAT(list_files(), ElementsAre("cube.db", "cube.dxf", "cube.opt", "shaders"));
    EXPECT_EQ(databases().back().source, DB_SOURCE_DATABASE | DB_SOURCE_DXF);
    EXPECT_EQ(render_settings().output, "cube.tga");
    EXPECT_FALSE(scene_modified());
}

/// A box of a drawing, of this size along its axes (z up), seen in a preview of this size.
struct FirstView {
    // Width along x, depth along y and height along z.
    Vec3 size;
    PreviewSize preview{192, 144};
};

// The size is requested in the constructor because the import places the camera to suit it, and
// first_view_reach measures with the same request. The request outlives the test, so the
// destructor puts back 192 by 144.
class FirstViews : public ImportTest, public testing::WithParamInterface<FirstView> {
protected:
    FirstViews() { preview_size_request(GetParam().preview.width, GetParam().preview.height); }
    ~FirstViews() override { preview_size_request(192, 144); }
};

TEST_P(FirstViews, ShowAllOfANewModelFromItsRightAboveAndInFront) {
    const auto [width, depth, height] = GetParam().size;
    // The box begins at (-1, -2) instead of the origin, so that a camera aimed without regard to
    // its position would show. A size of 10 by 3 spans x -1 to 9 and y -2 to 1. The third and
    // fourth corners are in the crossed order that a SOLID uses.
    ASSERT_TRUE(
        import_drawing(dxf_drawing(text_format(" 0 SOLID 8 0 39 %g 10 -1 20 -2 11 %g 21 -2 12 -1 22 %g 13 %g 23 %g ",
                                               height, width - 1, depth - 2, width - 1, depth - 2))));
    const Camera& live = camera();
    // In scene axes the height is y and the depth z, and the front is toward negative z. The line
    // of sight follows the box's own proportions.
    EXPECT_THAT(normalised(live.eye - live.target), vec_near(normalised({width, height, -depth})));

    // Between a tenth and a twenty-fifth of the way to the frame's edge stays free at the farthest
    // point.
    const double reach = first_view_reach();
    EXPECT_LT(reach, 0.96);
    EXPECT_GT(reach, 0.9) << "no farther than it takes";
}

INSTANTIATE_TEST_SUITE_P(, FirstViews,
                         testing::Values(FirstView{{1, 1, 1}}, FirstView{{0.5, 0.3, 2}}, FirstView{{10, 3, 0.2}},
                                         FirstView{{40, 1, 1}}, FirstView{{1, 1, 0}},
                                         FirstView{{0.5, 0.3, 2}, {96, 216}}, FirstView{{10, 3, 0.2}, {320, 64}}));

TEST_F(Import, AModelThatJoinsASceneLeavesItItsCameraAndLights) {
    ASSERT_TRUE(import("cube.dxf", dxf_drawing(dxf_cube())));
    // Moved by hand, so that a light replaced by the second import would be noticed.
    lights().front().position = {7, 8, 9};
    const Camera before = camera();
    ASSERT_TRUE(import("more.gs1", gs1_triangle));
    EXPECT_EQ(materials(), "0:12 Material 1b:1");
    EXPECT_EQ(camera(), before);
    ASSERT_EQ(lights().size(), 1u);
    EXPECT_EQ(lights().front().position, (Vec3{7, 8, 9}));
    EXPECT_EQ(databases().back().source, DB_SOURCE_DATABASE | DB_SOURCE_GS1);
}

// A title without records is a valid model. With no box to look at, the options get no eye.
TEST_F(Import, AnEmptyModelHasNoCameraAndItsLightAtTheOrigin) {
    ASSERT_TRUE(import("empty.gs1", "title\n"));
    EXPECT_THAT(read_file("empty.opt"), Not(HasSubstr("-eye")));
    EXPECT_EQ(lights().front().position, Vec3{});
}

TEST_F(Import, Gs1HasHolesMaterialsAndRecordsToSkip) {
    // The 13 lines are one to pass over, the outline, and two holes that each follow a -555. The
    // outline is a square of side 4 and the first hole one of side 1; the second has only two
    // points and is dropped.
    const std::string holed = "1 0 0 13\n9 9 9 9\n0 0 0 3\n-3 4 0 3\n5 4 4 3\n3 0 4 3\n"
                              "-555 0 0 0\n3 1 1 3\n3 2 1 3\n3 2 2 3\n3 1 2 3\n-555 0 0 0\n3 3 3 3\n3 3.5 3 3\n";
    const std::string skipped = "1 -1 0 4\n0 0 0 0\n9 0 0 0\n9 1 0 0\n9 0 1 0\n";
    const std::string without_material = "1 0 0 4\n0 0 0 0\n17 0 0 0\n0 1 0 0\n17 0 1 0\n";
    // Announces 5 lines but has 4, so it adds nothing.
    const std::string cut_short = "1 0 0 5\n0 0 0 0\n1 0 0 0\n1 1 0 0\n1 0 1 0";
    for (const std::string_view end : {"", "\n\x1a trash"}) {
        scene_empty();
        ASSERT_TRUE(import("a.gs1", "title\n" + holed + skipped + without_material + cut_short + std::string(end)));
        EXPECT_EQ(materials(), "Material 1a:1 Material 2a:0 Material 3a:8");
        // One unit becomes 100, so an area grows by 10,000: 16 - 1 for the square with its hole
        // and 0.5 for the triangle of material 17 make 15.5. That triangle falls to Material 1a.
        EXPECT_NEAR(Surface::of_scene().area, 155'000, 1e-3);
        EXPECT_THAT(Surface::of_scene().box.max, vec_near({400, 400, 300}));
        EXPECT_THAT(read_file("a.db"), HasSubstr("2 # Polygons\nh\t2\t2\n\t\t4\t 0 1 2 3\n\t\t4\t 4 5 6 7\no\t0\t3\t"));
    }
}

TEST_F(Import, SynHasHolesAndPaletteColoursAndRunsBackward) {
    const auto triangle = [](int colour) {
        return text_format("0 0 0 0 1 %d\n0 0 0 1 0 0\n9 0 0 1 0 0\n0 9 0 1 0 0\n", colour);
    };
    std::string decagon = "0 0 0 0 1 256\n";
    // The points (n, n * n) bend one way throughout, which makes the polygon convex; its ten
    // corners give 8 triangles.
    for (int corner = 0; corner < 10; ++corner)
        text_append(decagon, "%d %d 5 1 0 0\n", corner, corner * corner);
    // Colours 0 and 257 lie just outside the palette and leave neither faces nor a material. The
    // last record has 0 as its fifth number and so becomes a hole in the triangle before it: 6
    // faces, and with the first triangle 7 of Red.
    ASSERT_TRUE(import("a.syn", triangle(24) + triangle(0) + triangle(257) + decagon + triangle(48) + triangle(24) +
                                    "0 0 0 0 0 0\n1 1 0 1 0 0\n2 1 0 1 0 0\n1 2 0 1 0 0"));
    EXPECT_EQ(materials(), "Red(7):7 Unsaturated-blue(15):8 Red-magenta(15):1");
    const std::string database = read_file("a.db");
    for (const char* text : {"(7)\n238 0 0\t", "blue(15)\n238 238 255\t", "magenta(15)\n255 238 255\t",
                             "\no\t0\t3\t 2 1 0\no\t1\t10\t 12 11 10 9 8 7 6 5\n\t\t\t 4 3\n",
                             "\nh\t0\t2\n\t\t3\t 2 1 0\n\t\t3\t 15 14 13\n", "\n9.000000 81.000000 5.000000\n"})
        EXPECT_THAT(database, HasSubstr(text));
}

/// A scene is open, and an earlier import has left its files beside the source.
class Refusal : public ImportTest {
protected:
    Refusal() { reset(); }

    // Also called before every attempt of the disk test, since an attempt that succeeds replaces
    // both files and adds to the scene. The flag is cleared after the import, so that it can only
    // be set by the one under test.
    void reset() {
        scene_empty();
        import("open.gs1", gs1_triangle);
        scene_modified() = false;
        write_file("model.db", "old database");
        write_file("model.opt", "old options");
    }

    // Expects exactly one error and clears it, so the next case starts with an empty list. The
    // scene must still hold just the triangle from reset.
    void expect_nothing_changed(Error error) {
        EXPECT_THAT(errors.numbers(), ElementsAre(error));
        errors.clear();
        EXPECT_EQ(materials(), "Material 1a:1");
        EXPECT_EQ(databases().back().source, DB_SOURCE_DATABASE | DB_SOURCE_GS1);
        EXPECT_FALSE(scene_modified());
        EXPECT_EQ(read_file("model.db"), "old database");
        EXPECT_EQ(read_file("model.opt"), "old options");
        EXPECT_THAT(list_files(), Not(testing::Contains(testing::EndsWith(".tmp"))));
    }
};

TEST_F(Refusal, ABadSourceGivesItsErrorAndChangesNothing) {
    std::string many_layers, many_colours;
    for (int number = 1; number <= 254; ++number) {
        many_layers += dxf_square(std::to_string(number - 1));
        // A record without corners still claims a material for its colour, so 254 of them are
        // enough to fill the table.
        text_append(many_colours, "0 0 0 0 1 %d\n", number);
    }
    const std::string drawing = dxf_drawing(dxf_cube());
    // The third drawing loses its last six characters and with them the EOF. The quote in the last
    // name fails on writing, as the options hold the database's name between quotes.
    const struct {
        std::string_view name;
        std::string text;
        Error error;
    } cases[] = {
        {"model.dxf", "", Error::unexpected_end_of_file},
        {"model.gs1", "no line end", Error::unexpected_end_of_file},
        {"model.dxf", drawing.substr(0, drawing.size() - 6), Error::unexpected_end_of_file},
        {"model.dxf", "autocad binary dxf\r\n\x1a", Error::dxf_binary},
        {"model.dxf", dxf_drawing(dxf_cube() + "1.5 0"), Error::dxf_unreadable},
        {"model.dxf", dxf_drawing("", "", "0 LAYER 2 A"), Error::dxf_unreadable},
        {"model.dxf", dxf_drawing(many_layers), Error::dxf_too_many_layers},
        {"model.syn", many_colours, Error::scene_full},
        {"model.gs1", gs1_triangle + "END\n", Error::malformed_line},
        {"model.syn", "1e999 0 0 1 0 0\n", Error::malformed_line},
        {"mo\"del.gs1", gs1_triangle, Error::write_failed},
    };
    for (const auto& [name, text, error] : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        EXPECT_FALSE(import(name, text));
        expect_nothing_changed(error);
    }
}

TEST_F(Refusal, SoDoesADiskThatFailsAtAnyPoint) {
    for (const FileOperation operation : {FileOperation::write, FileOperation::close, FileOperation::rename}) {
        int failures = 0;
        // Fails the first operation of its kind, then the second, and so on, until an import
        // finishes before the fault is reached. By then every such operation has failed once.
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE(testing::Message() << "operation " << static_cast<int>(operation) << ", number " << nth);
            reset();
            // Set only after reset, whose own files would otherwise use up the count.
            const FileFault fault(operation, nth);
            if (import("model.dxf", dxf_drawing(dxf_cube()))) {
                // An import that succeeds must have joined the open scene in full, whether or not
                // the fault struck.
                EXPECT_EQ(materials(), "Material 1a:1 0:12");
            } else {
                ++failures;
                expect_nothing_changed(Error::write_failed);
            }
            if (!fault.struck())
                break;
        }
        // Database and options are two files, so each kind of operation must fail at least twice.
        // A failure at the second must leave the first as it was too.
        EXPECT_GE(failures, 2);
    }
}

TEST_F(Import, TheSamplesImportWithoutComplaint) {
    for (const std::string name : {"house.dxf", "market_hall.gs1", "chapel.syn"}) {
        scene_empty();
        EXPECT_TRUE(import(name, read_file(source_path("samples/cad/" + name))));
        EXPECT_EQ(errors.text(), "");
        EXPECT_GT(face_store().size(), 500) << name;
    }
}

} // namespace
