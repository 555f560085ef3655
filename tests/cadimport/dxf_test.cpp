/*
 * Builds small drawings as text, imports them and measures what reaches the scene. The helpers
 * wrap entities into polylines, blocks and whole drawings; import_drawing empties the scene and
 * the error list first, so several imports in one test do not add up. Results are judged by total
 * area and bounding box, by the faces of each material, and by the errors raised or logged in the
 * file dxferror. One test calls dxf_width_outline directly, without a scene.
 */
#include "cadimport/dxf/curves.h"
#include "fixture.h"
#include "foundation/file.h"
#include "foundation/message_ids.h"
#include "support/toolkit/driver.h"

#include <numbers>

using testing::ElementsAre;

namespace {

using Dxf = ImportTest;
using std::numbers::pi;

/// A polyline from the groups of its header and of each vertex.
std::string polyline(std::string_view header, std::initializer_list<std::string_view> vertices) {
    std::string words = text_format(" 0 POLYLINE 66 1 %s", header);
    for (const std::string_view vertex : vertices)
        text_append(words, " 0 VERTEX %s", vertex);
    return words + " 0 SEQEND ";
}

// The base takes the groups of the block's base point, such as "10 1" for x = 1; that point lands
// on the place of insertion.
std::string block(std::string_view name, std::string_view entities, std::string_view base = {}) {
    return text_format(" 0 BLOCK 2 %s %s %s 0 ENDBLK ", name, base, entities);
}

/// The area and the length of a unit circle's arc, cut into chords.
double fan_area(double angle, int chords) {
    // Each chord and two radii of length 1 enclose sin(angle / chords) / 2. A full circle in 32
    // chords gives 3.1214 instead of pi, far enough apart for a tolerance of 1e-4 to notice a
    // different number of chords.
    return chords * std::sin(angle / chords) / 2;
}
double chords_length(double angle, int chords) {
    // A chord of the unit circle is twice the sine of half its angle.
    return chords * 2 * std::sin(angle / chords / 2);
}

// One row of the table below: the entities to import, then the area and box they must give. Blocks
// and header stay empty where a row needs none.
struct Shape {
    std::string_view what;
    std::string entities;
    double area;
    Box box;
    std::string blocks = {};
    std::string_view header = {};
};

TEST_F(Dxf, EntitiesCoverWhatTheyShould) {
    const std::string_view a = "10 0 20 0", b = "10 2 20 0", c = "10 2 20 2", d = "10 0 20 2";
    const std::string triangle = " 0 3DFACE 10 0 20 0 11 1 21 0 12 0 22 1 ";
    // Areas can be worked out by hand. The thick line is 3 long and 2 high, so 6. The raised
    // outline of width 1 around a square of side 2 is 3 * 3 - 1 * 1 = 8. The closed mesh runs
    // round a triangle with sides 3, 4 and 5 at height 1, so 12. The inserted tile spans x -1 to 0
    // and y 0 to 1 from its base, is scaled to -2 to 0 and 0 to 3, turned by 90 degrees to x -3 to
    // 0 and y -2 to 0, then moved by 10.
    const Shape shapes[] = {
        {"a thick line", "0 LINE 39 2 10 0 20 0 11 3 21 0", 6, {{0, 0, 0}, {3, 0, 2}}},
        {"one pushed sideways", "0 LINE 11 3 39 2 210 0 220 1 230 0", 6, {{0, 0, 0}, {3, 2, 0}}},
        {"a closed solid", dxf_cube(), 6, {{0, 0, 0}, {1, 1, 1}}},
        {"a trace has no thickness", "0 TRACE 39 5 11 1 22 1 13 1 23 1", 1, {{0, 0, 0}, {1, 1, 0}}},
        {"three corners after four", "0 3DFACE 13 9 23 9 33 9" + triangle, 0.5, {{0, 0, 0}, {1, 1, 0}}},
        {"a cylinder",
         "0 CIRCLE 30 1 40 1 39 2",
         2 * fan_area(2 * pi, 32) + 2 * chords_length(2 * pi, 32),
         {{-1, -1, 1}, {1, 1, 3}}},
        {"an arc through 0, open along its chord",
         "0 ARC 40 1 50 270 51 90 39 1",
         2 * fan_area(pi, 16) + chords_length(pi, 16),
         {{0, -1, 0}, {1, 1, 1}}},
        {"an extrusion downward mirrors x", "0 SOLID 39 1 11 1 22 1 13 1 23 1 230 -1", 6, {{-1, 0, -1}, {0, 1, 0}}},
        {"an upright circle", "0 CIRCLE 10 5 30 2 40 1 210 1 230 0", fan_area(2 * pi, 32), {{2, 4, -1}, {2, 6, 1}}},
        {"one bulge on an upper floor",
         polyline("70 1 30 3", {"10 0 20 0 42 1", b, c, d}),
         4 + fan_area(pi, 16),
         {{0, -1, 3}, {2, 2, 3}}},
        {"a closing bulge inward",
         polyline("70 1", {b, c, d, "10 0 20 0 42 -1"}),
         4 - fan_area(pi, 16),
         {{0, 0, 0}, {2, 2, 0}}},
        {"fitted vertices go",
         polyline("70 1 39 1", {a, b, "10 9 70 1", c, d, "10 9 70 8"}),
         16,
         {{0, 0, 0}, {2, 2, 1}}},
        {"tapering widths are ignored", polyline("70 1 40 1 41 2", {a, b, c, d}), 4, {{0, 0, 0}, {2, 2, 0}}},
        {"a raised wide outline",
         polyline("70 1 30 3 40 1 41 1", {"10 1", b, c, d, a}),
         8,
         {{-0.5, -0.5, 3}, {2.5, 2.5, 3}}},
        {"an open polyline gives nothing", polyline("", {a, b, c}) + triangle, 0.5, {{0, 0, 0}, {1, 1, 0}}},
        {"a mesh closed across its rows",
         polyline("70 17 71 3 72 2", {"10 0", "30 1", "10 3", "10 3 30 1", "20 4", "20 4 30 1"}),
         12,
         {{0, 0, 0}, {3, 4, 1}}},
        {"a polyface with a hidden edge and a broken face",
         polyline("70 64", {"70 192", "10 2 70 192", "20 2 70 192", "70 128 71 1 72 -2 73 3", "70 128 71 1 72 2 73 4"}),
         2,
         {{0, 0, 0}, {2, 2, 0}}},
        {"an insertion, followed by an unknown entity",
         "0 INSERT 2 tile 10 10 41 2 42 3 50 90 0 SHAPE 2 other",
         6,
         {{7, -2, 0}, {10, 0, 0}},
         block("TILE", dxf_square(), "10 1")},
        {"a circle in a block in a block",
         "0 INSERT 2 OUTER 30 1",
         fan_area(2 * pi, 32),
         {{4, -1, 1}, {6, 1, 1}},
         block("OUTER", "0 INSERT 2 INNER 10 5") + block("INNER", "0 CIRCLE 40 1")},
        {"an elevation", triangle + "38 7", 0.5, {{0, 0, 0}, {1, 1, 0}}},
        {"one that counts", triangle + "38 7", 0.5, {{0, 0, 7}, {1, 1, 7}}, "", "9 $OTHER 70 0 9 $FLATLAND 70 1"},
        {"a face beyond all measure", triangle + "0 3DFACE 11 1e300 22 1", 0.5, {{0, 0, 0}, {1, 1, 0}}},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        ASSERT_TRUE(import_drawing(dxf_drawing(shape.entities, shape.blocks, {}, shape.header)));
        const Surface surface = Surface::of_scene();
        EXPECT_NEAR(surface.area, shape.area, 1e-4);
        EXPECT_THAT(surface.box.min, vec_near(shape.box.min));
        EXPECT_THAT(surface.box.max, vec_near(shape.box.max));
        // Rows with something to leave out, such as the unknown entity or the face at 1e300, must
        // do so without an error.
        EXPECT_EQ(errors.text(), "");
    }
}

TEST_F(Dxf, SmallFacesSurviveAScaleThatIsAHundredTimesTooSmall) {
    ASSERT_TRUE(import_drawing(dxf_drawing(dxf_cube()), {.dxf_unit_scale = 0.01}));
    // Six sides of two triangles. At this scale the cube's edge is 0.01 and a triangle covers only
    // 0.00005, which must not pass for a degenerate face.
    EXPECT_EQ(face_store().size(), 12);
}

TEST_F(Dxf, OpenPolylinesCanBeClosed) {
    // The same kind of polyline gives nothing by default, as the table above shows. Closed, it is
    // a right triangle with two sides of 2.
    ASSERT_TRUE(import_drawing(dxf_drawing(polyline("", {"10 0", "10 2", "20 2"})), {.dxf_close_polylines = true}));
    EXPECT_NEAR(Surface::of_scene().area, 2, 1e-6);
}

TEST(DxfCurves, AWidthOutlineIsMitredAndStaysStraightWhereThePathIs) {
    const Vec3 corner[] = {{0, 0, 3}, {1, 0, 3}, {1, 1, 3}};
    // The outline goes up the right side of the path and comes back down the left, half the width
    // away from it. At the corner the two offset edges meet, on the right at (1.1, -0.1).
    EXPECT_THAT(dxf_width_outline(corner, 0.2),
                ElementsAre(vec_near({0, -0.1, 3}), vec_near({1.1, -0.1, 3}), vec_near({1.1, 1, 3}),
                            vec_near({0.9, 1, 3}), vec_near({0.9, 0.1, 3}), vec_near({0, 0.1, 3})));
    const Vec3 straight[] = {{0, 0, 0}, {0.3, 0.4, 0}, {2.1, 2.8, 0}};
    // Point 1 belongs to the middle of the path. The direction is (0.6, 0.8), its right-hand
    // normal (0.8, -0.6), and half of 10 along that from (0.3, 0.4) is (4.3, -2.6).
    EXPECT_THAT(dxf_width_outline(straight, 10)[1], vec_near({4.3, -2.6, 0}));
}

TEST_F(Dxf, TheWaysOfOtherProgramsAreTolerated) {
    const std::string plain = dxf_drawing(dxf_square("A"));
    const std::string start = "0 SECTION 2 ENTITIES ", end = " 0 ENDSEC 0 EOF";
    std::string padded;
    for (const char c : plain)
        padded += c == '\n' ? " \r\n" : std::string(1, c);
    // Variations on one unit square: a byte order mark, blanks and CR before the line ends, a lost
    // last line end, an end-of-file character, text after EOF, an overlong comment, a section
    // without ENDSEC, repeated vertices, groups and entities to pass over, and an empty line where
    // a value belongs, which counts as 0.
    const std::string texts[] = {
        "\xEF\xBB\xBF" + plain,
        padded,
        plain.substr(0, plain.size() - 1),
        plain.substr(0, plain.size() - 1) + "\x1a",
        plain + "anything\n",
        "999\n" + std::string(1000, 'x') + "\n\n" + plain,
        dxf_lines(start + dxf_square() + "0 EOF"),
        dxf_lines(start + "0 POLYLINE 70 1 0 VERTEX 0 VERTEX 10 1 0 VERTEX 10 1 20 1 0 VERTEX 20 1" + end),
        dxf_lines(start + "0 3DFACE 5 2A 330 1F 100 AcDbFace 90 4 420 255 11 +1.0E+00 12 1. 22 1 1001 APP 1010 9 23 1" +
                  " 0 TEXT 1 SOLID 10 0 11 9 22 9 2 3DFACE 13 9" + end),
        dxf_lines(start + "0 3DFACE 10") + "\n" + dxf_lines("11 1 12 1 22 1 23 1" + end),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(import_drawing(text)) << errors.text();
        EXPECT_NEAR(Surface::of_scene().area, 1, 1e-6);
        EXPECT_FALSE(file_exists("dxferror"));
    }
}

// The value ENTITIES inside CLASSES must not be taken for the start of that section, and the cube
// in FUTURE must add no faces. Two unknown sections still give one notice.
TEST_F(Dxf, UnknownSectionsAreSkippedWithOneNotice) {
    const std::string sections = dxf_lines("0 SECTION 2 CLASSES 0 CLASS 1 ENTITIES 0 ENDSEC 0 SECTION 2 FUTURE" +
                                           dxf_cube("Hidden") + "0 ENDSEC");
    EXPECT_TRUE(import_drawing(sections + dxf_drawing(dxf_square())));
    EXPECT_EQ(materials(), "0:2");
    EXPECT_THAT(errors.numbers(), ElementsAre(Error::dxf_newer_release));
}

TEST_F(Dxf, LayersBecomeMaterials) {
    const std::string long_name = "A-very-long-name-for-a-layer";
    const std::string layers = "0 LAYER 5 10 330 2 2 Walls 70 0 0 LAYER 70 1 2 Frozen 0 LAYER 2 AME_FRZ 0 LAYER 2 LINE";
    const std::string entities = dxf_square("Frozen") + dxf_square("AME_FRZ") + dxf_square(long_name + "1") +
                                 dxf_square(long_name + "2") + dxf_square(long_name + "1") + dxf_square("6\"") +
                                 "0 3DFACE 11 1 22 1" + polyline("8 Walls 70 1", {"8 0", "8 0 10 1", "8 0 20 1"});
    ASSERT_TRUE(import_drawing(dxf_drawing(entities, {}, layers)));
    // Layers of the table come first, then those met in the entities. Names are cut to 23
    // characters, yet the two long ones stay apart with 4 and 2 faces. The quote in 6" turns into
    // an apostrophe, and the 3DFACE without a layer joins the one before it, hence 3. Frozen and
    // AME_FRZ give no material, and the vertices' own layer 0 is ignored.
    EXPECT_EQ(materials(), "Walls:1 LINE:0 A-very-long-name-for-a-:4 A-very-long-name-for-a-:2 6':3");
}

TEST_F(Dxf, AnInsertionLendsItsLayerWithoutChangingTheBlock) {
    const std::string text =
        dxf_drawing("0 INSERT 2 B 8 Frozen 0 INSERT 2 B 8 Other 0 INSERT 2 B 8 First", block("B", dxf_square("Own")),
                    "0 LAYER 2 First 0 LAYER 2 Other 0 LAYER 2 Frozen 70 1");
    ASSERT_TRUE(import_drawing(text));
    // The insertion on the frozen layer is dropped; the other two put 2 faces each on the block's
    // own layer.
    EXPECT_EQ(materials(), "First:0 Other:0 Own:4");
    ASSERT_TRUE(import_drawing(text, {.dxf_insert_layer = true}));
    // Only the insertion on Other lends its layer. The one on First, the first layer of the table,
    // leaves its faces on Own, which also shows that the block kept its layer after the insertion
    // before.
    EXPECT_EQ(materials(), "First:0 Other:2 Own:2");
}

TEST_F(Dxf, FaultyEntitiesAreLoggedAndLeftOut) {
    // The mesh announces 2 * 2 vertices but brings two.
    ASSERT_TRUE(import_drawing(dxf_drawing("0 INSERT 2 VIEWPORT" + polyline("70 16 71 2 72 2", {"10 0", "10 1"}) +
                                           "0 INSERT 2 MISSING 0 INSERT 2 MISSING" + dxf_square())));
    EXPECT_EQ(materials(), "0:2");
    // Two insertions name the missing block, but the error is raised once; the log still notes
    // every occurrence with its line.
    EXPECT_THAT(errors.numbers(), ElementsAre(Error::dxf_undefined_block));
    EXPECT_EQ(read_file("dxferror"),
              "line 29\nDXF Error 4009\nline 35\nline 35\nDXF Error 4009\nline 39\nline 39\nDXF Error 4009\n");
}

TEST_F(Dxf, ABlockThatInsertsItselfIsGivenUp) {
    const Driver desktop;
    const std::string blocks = block("LOOP", dxf_square() + "0 INSERT 2 LOOP 30 1 0 INSERT 2 LOOP 30 1");
    ASSERT_TRUE(
        import_drawing(dxf_drawing("0 INSERT 2 LOOP 0 INSERT 2 PLAIN", blocks + block("PLAIN", dxf_square("P")))));
    // 202 faces are 101 squares, one for each level of a single descent. At the limit the whole
    // insertion ends; going back to try the second insertion of every level would double the work
    // each time. PLAIN is still drawn afterwards.
    EXPECT_EQ(materials(), "0:202 P:2");
    EXPECT_EQ(desktop.beeps.size(), 3);
}

// B40 comes to 2^40 insertions of an empty block. No face is ever added and 40 levels stay below
// the depth reached in the test above, so neither of those can end it; the insertions themselves
// have to be limited.
TEST_F(Dxf, BlocksThatMultiplyWithoutEndAreRefused) {
    std::string blocks = block("B0", "");
    for (int level = 1; level <= 40; ++level)
        blocks += block(text_format("B%d", level), text_format("0 INSERT 2 B%d 0 INSERT 2 B%d", level - 1, level - 1));
    EXPECT_FALSE(import_drawing(dxf_drawing("0 INSERT 2 B40", blocks)));
    EXPECT_THAT(errors.numbers(), ElementsAre(Error::scene_full));
}

} // namespace
