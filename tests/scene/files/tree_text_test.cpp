/*
 * Reads the text lines of a material's property tree into nodes and writes the nodes back. Several
 * tests send a tree through both directions twice, so that the first pass checks the reading and
 * the second checks what was written from it. A leaf with a known colour usually follows the line
 * under test. If the reader took a field too many or too few from that line, the leaf would come
 * out wrong.
 */
#include "scene/files/tree_text.h"

#include "foundation/file.h"
#include "foundation/message_ids.h"
#include "scene/material/textures.h"
#include "support/scene/model_test.h"

#include <cmath>

namespace {

class TreeText : public ModelTest {
protected:
    // The layer lines name this picture, so it must exist before a tree is read.
    TreeText() { write_test_image("a.tga"); }

    /// A magicmap line with these fields between the bump amount and the specular colour.
    static PropTree map_with(std::string_view fields) {
        // The colours and the 11 after the inserted fields reveal a shift, since the tests check
        // that 11 arrives as the shininess.
        return tree_from(
            text_format("m a.tga 1 2 3  0 0 1  1 0 0  0 1 0  90  20 10 0.5 %s  1 2 3  4 5 6  7 8 9  11\n", fields) +
            leaf_line(77));
    }

    // Each number carries its own index, 0.5, 1.5 and so on, so a value tells from which place it
    // was read.
    static std::string numbers(int count) {
        std::string text;
        for (int index = 0; index < count; ++index)
            text += text_format(" %d.5", index);
        return text;
    }
};

TEST_F(TreeText, IsWrittenInItsExactForm) {
    const std::string text =
        "m     \"a.tga\" \"" + folder.path() +
        "\" 3   1.000000  2.000000  3.000000      0.000000  0.000000  1.000000      1.000000  0.000000  0.000000      "
        "0.000000  1.000000  0.000000      30   20.0   10.0  -1.000000  0.250000    1.0  X   2.0  N  C 1  2  3      Y "
        "4  5  6      N  Y N  Y  S  P  I  10  20  30      V 0.500000   1  1  1      2  2  2      3  3  3        9.0  \n"
        "     c     1.000000  2.000000  3.000000      0.000000  0.000000  0.000000      0.000000  1.000000  0.000000"
        "      0.000000  0.000000  1.000000      2.000000  0.000000  4.000000      0.500000  0.500000  0.250000      "
        " Smoothed  S y\n"
        "          t     1.000000  2.000000  3.000000      4.000000  5.000000  6.000000      7.000000  8.000000  "
        "9.000000      2.500000    2.0    1.0  -0.500000  \n"
        "               e     1  2  3      4  5  6      7  8  9      10  11  12        6.0  1.500000  13  14  15      "
        "  2.0    1.0  0  \n"
        "          e     0  0  0      0  0  0      0  0  0      0  0  0        6.0    1.0  0  0  0        0.0    1.0  "
        "0  \n";
    // The text is already in the writer's form, so reading and writing must reproduce it to the
    // last space.
    const PropTree tree = tree_from(text);
    EXPECT_EQ(tree_text(tree.get()), text);

    const MapNode& map = *tree->as<MapNode>();
    EXPECT_EQ(map.map_flags, MAP_REPEAT_U | MAP_KEY_FROM | MAP_KEY_RANGE | MAP_NO_MIRROR_U | MAP_MIRROR_V |
                                 MAP_FACING_ONLY | MAP_BUMP_ONLY);
    // The text says 10 20 30 with a V of 0.5, which moves each number halfway to 127: 10 becomes
    // 68.5 and is kept as 68. Writing turns this back into 10 20 30.
    EXPECT_EQ(map.own.diffuse, (RgbColour{68, 73, 78}));
    // The file holds sizes and the node their reciprocals: 2 0 4 becomes 0.5 0 0.25. A size of
    // zero stays zero and is not divided by.
    EXPECT_EQ(map.child->as<CheckerNode>()->freq, (Vec3{0.5, 0, 0.25}));
    const ShadingBlock& block = *prop_first_leaf(tree.get());
    EXPECT_THAT((std::array{block.specular.r, block.reflection.r, block.transparency.r, block.glow.r}),
                testing::ElementsAre(4, 7, 10, 13));
}

TEST_F(TreeText, ShortLeavesEndWithTheirLine) {
    // The first leaf stops before its glow colour, and the comment after it must not be read as
    // one. The second has a comment between its letter and its numbers. Numbers with a point are
    // fractions of 255, so 0.5 gives 127, while a plain 33 stays 33.
    const PropTree tree = tree_from(checker_line() + "1.0 0.5 0  0 0 0  0 0 0  0 0 0  6 1 # 9 9 9\n" +
                                    "e # 2nd side\n33 0 0  0 0 0  0 0 0  0 0 0  6 1\n");
    EXPECT_EQ(prop_first_leaf(tree.get())->diffuse, (RgbColour{255, 127, 0}));
    EXPECT_EQ(prop_first_leaf(tree.get())->glow, RgbColour{});
    EXPECT_EQ(prop_first_leaf(tree->as<CheckerNode>()->child2.get())->diffuse.r, 33);
}

TEST_F(TreeText, CheckerTails) {
    using enum CheckerMode;
    const struct {
        std::string tail;
        bool smoothed, variant, curves;
        CheckerMode mode;
    } cases[] = {
        {"", false, false, false, box},
        {"S", false, true, false, box},
        {"s a", false, true, false, box},
        {"Smoothed S b", true, true, false, spherical},
        {"Smoothed -1 y", true, false, false, cylindrical},
        {"Boolean" + numbers(75) + " S", false, true, true, box},
    };
    for (const auto& expected : cases) {
        PropTree tree = tree_from(checker_line(expected.tail) + leaf_line(5) + leaf_line(6));
        // The tree is replaced by its own rewritten form after each pass, so every tail is checked
        // as typed and as written.
        for (int pass = 0; pass < 2; ++pass, tree = tree_from(tree_text(tree.get()))) {
            const CheckerNode& checker = *tree->as<CheckerNode>();
            EXPECT_EQ(std::tuple(checker.smoothed, checker.variant, checker.has_curves(), checker.mode),
                      std::tuple(expected.smoothed, expected.variant, expected.curves, expected.mode))
                << expected.tail;
            // The 75 numbers fill three curves of 25, so the third begins with number 50, which is
            // 50.5.
            EXPECT_TRUE(!expected.curves || checker.curves[2].values.front() == 50.5);
            EXPECT_EQ(prop_first_leaf(tree.get())->diffuse.r, 5) << expected.tail;
        }
    }
}

TEST_F(TreeText, MagicmapForms) {
    using enum MapProjection;
    const struct {
        const char* fields;
        int flags;
        MapProjection projection;
        RgbColour key_to;
        double anchor_u;
    } cases[] = {
        {"N N N Y N C N 10 20 30", 0, cylinder_u, {}, 0.5},
        {"X 3 Y 4 T 1 2 3 Y N D N 10 20 30", MAP_REPEAT_U | MAP_REPEAT_V | MAP_KEY_FROM, cylinder_v, {1, 2, 3}, 0.5},
        {"0 1 N N T 1 2 3 4 5 6 Y N M N 10 20 30", MAP_KEY_FROM | MAP_KEY_TO | MAP_KEY_RANGE, flat, {4, 5, 6}, 0},
        {"N N C 1 2 3 N 4 5 6 Y N Y N ? N 10 20 30 V 1", MAP_KEY_TO, plane, {4, 5, 6}, 0.5},
    };
    // One colour after T is also taken as key_to, whereas two make a range with both flags set.
    // Without V the diffuse colour stays as typed.
    for (const auto& expected : cases) {
        PropTree tree = map_with(expected.fields);
        for (int pass = 0; pass < 2; ++pass, tree = tree_from(tree_text(tree.get()))) {
            const MapNode& map = *tree->as<MapNode>();
            EXPECT_EQ(std::tuple(map.map_flags, map.projection, map.key_to, map.anchor_u),
                      std::tuple(expected.flags, expected.projection, expected.key_to, expected.anchor_u))
                << expected.fields;
            EXPECT_EQ(map.own.diffuse, (RgbColour{10, 20, 30})) << expected.fields;
            EXPECT_EQ(map.own.shininess, 11);
            // The line turns the axes by 90 degrees, which takes 1 0 0 to 0 -1 0. The comparison
            // allows for rounding in the sine and cosine.
            EXPECT_THAT(map.u_turned, vec_near({0, -1, 0}));
        }
    }
}

TEST_F(TreeText, WhatTheFormatCannotHoldDoesNotShiftTheLinesAfterIt) {
    PropTree tree = tree_from(layer_line("a.tga") + checker_line() + leaf_line(5) + leaf_line(6));
    // A map without its picture is left out, and its child takes its place: the shape read back
    // starts with the checker.
    tree->as<MapNode>()->tex.reset();
    CheckerNode& checker = *tree->child->as<CheckerNode>();
    // The format holds curves of one fixed length. Two values are stretched to it with their ends
    // kept, forty are brought down to it, and a single value is repeated.
    checker.curves = {Curve{{-1, 2}}, Curve{std::vector(40, 3.0f)}, Curve{{4}}};
    checker.origin.x = NAN;
    // A leaf must be written for the missing child, or the second leaf would be read as the first.
    checker.child.reset();

    const PropTree again = tree_from(tree_text(tree.get()));
    ASSERT_EQ(tree_shape(again.get()), "cee");
    const CheckerNode& read = *again->as<CheckerNode>();
    EXPECT_NEAR(read.curves[0].values.front(), -1, 1e-5);
    EXPECT_EQ(read.curves[0].values.back(), 2);
    EXPECT_EQ(read.curves[2].values, std::vector(CHECKER_CURVE_SIZE, 4.0f));
    EXPECT_EQ(prop_first_leaf(read.child2.get())->diffuse.r, 6);
}

TEST_F(TreeText, ImageNamesAreSubstitutedAndMustFitBetweenQuotes) {
    const PropTree tree = tree_from(layer_line("a.tga") + leaf_line());
    File file = File::create("out.txt");
    // The names to be replaced are compared without regard to capitals, so A.TGA matches a.tga and
    // the pair for b.tga is passed over.
    EXPECT_TRUE(prop_write_tree(file, tree.get(), {{{"b.tga", "wrong.tga"}, {"A.TGA", "new.tga"}}}));
    EXPECT_FALSE(prop_write_tree(file, tree.get(), {{{"a.tga", "say \"x\".tga"}}}));
    // Closing comes before reading, so that nothing is still held back in a buffer.
    file.close();
    EXPECT_THAT(read_file("out.txt"), testing::StartsWith("m     \"new.tga\" "));
}

TEST_F(TreeText, HugeCountsAndDepthsAreDamage) {
    // Both the depth of nesting and a count typed in the file must be limited before the reader
    // recurses or reserves memory by them.
    std::string deep;
    for (int depth = 0; depth < 20'000; ++depth)
        deep += turbulence_line();
    for (const std::string& text : {deep, turbulence_line("2000000000 1 2 3")})
        EXPECT_EQ(fatal_error_of([&] { tree_from(text + leaf_line()); }).number, Error::malformed_line);
    // A checker needs two children. Text that ends after the first gives no tree and no fatal
    // error.
    EXPECT_EQ(tree_from(checker_line() + leaf_line()), nullptr);
}

} // namespace
