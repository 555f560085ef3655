/*
 * Moves, scales and turns the nodes of a property tree, and attaches images to picked faces,
 * checking the sizes, axes and gaps that result. Transforms change the nodes of the current
 * material in place, so references taken before them stay good throughout. The attaching tests
 * first load a scene with a single quadrilateral and then hand a face and a point on it to
 * tex_attach_to_face.
 */
#include "scene/material/placement.h"

#include "foundation/matrix.h"
#include "foundation/message_ids.h"
#include "scene/geometry/geometry.h"
#include "scene/material/textures.h"
#include "scene/stage/camera.h"
#include "support/scene/model_test.h"

#include <cmath>
#include <numbers>

namespace {

class Placement : public ModelTest {
protected:
    // The image is twice as wide as high, which gives the heights expected when the aspect is
    // kept.
    Placement() { write_test_image("a.tga", 4, 2); }

    /// A material of one quadrilateral.
    void load_quad(std::string_view corners) {
        load("1\n" + leaf_line() + "4 " + std::string(corners) + "\n0\n1\np 0 4 0 1 2 3\n0\n");
    }
};

TEST_F(Placement, TransformsReachEveryKindOfNodeThatTheyAreFor) {
    Material& material =
        material_with(layer_line("a.tga") + checker_line() + leaf_line() + turbulence_line() + leaf_line());
    MapNode& map = *material.tree->as<MapNode>();
    const CheckerNode& checker = *map.child->as<CheckerNode>();
    const TurbulenceNode& turbulence = *checker.child2->as<TurbulenceNode>();

    // Factors of 1 and 0 are both ignored and ask for no update.
    prop_tree_scale(1, true);
    prop_tree_scale(0, true);
    EXPECT_EQ(requests(), "");
    prop_tree_translate({1, 0, -1});
    prop_tree_scale(2, false);
    EXPECT_EQ(requests(), "PP");
    EXPECT_EQ(checker.half, (Vec3{8, 18, 38}));
    // The frequencies are the reciprocals of the cell size, which is now (20, 40, 80).
    EXPECT_THAT(checker.freq, vec_near({0.05, 0.025, 0.0125}));
    EXPECT_EQ(turbulence.origin, (Vec3{4, 4, 4}));
    EXPECT_EQ(turbulence.amplitude, 16);
    // With false as second argument the scale passes over the image map; with true, below, its
    // base width goes from 200 to 100.
    EXPECT_EQ(map.width, 200);
    prop_tree_scale(0.5, true);
    EXPECT_EQ(map.base_width, 100);

    map.angle = 350;
    prop_tree_swap_axes(MapTurn::forwards);
    // A forward swap adds 15 degrees and wraps at 360: 350 + 15 - 360 = 5. The backward swap
    // returns to 350.
    EXPECT_EQ(map.angle, 5);
    // The cells were (10, 20, 40) after halving; each axis takes the size of the next one.
    EXPECT_EQ(checker.size, (Vec3{20, 40, 10}));
    EXPECT_THAT(checker.axis1, vec_near({1, 0, 0}));
    EXPECT_THAT(checker.axis3, vec_near({0, 0, 1}));
    EXPECT_EQ(turbulence.weight, (Vec3{0, 2, 1}));

    // Axes are directions and must take only the rotation. With the shift added, axis1 would be
    // (5, 4, 5).
    prop_tree_rotate(matrix_translation({5, 5, 5}) * matrix_rotation({0, 0, 1}, std::numbers::pi / 2));
    EXPECT_THAT(checker.axis1, vec_near({0, -1, 0}));
    EXPECT_THAT(checker.half, vec_near({9, 21, 4}));

    prop_tree_swap_axes(MapTurn::backwards);
    EXPECT_EQ(map.angle, 350);
    prop_tree_swap_axes(MapTurn::none);
    EXPECT_EQ(map.angle, 350);
}

TEST_F(Placement, AnImageIsFittedToAWallAlongEitherDiagonal) {
    // The two walls run along opposite diagonals of the same box, and the picked point lies on
    // both.
    for (const char* corners : {"0 0 0  300 0 400  300 400 400  0 400 0", "0 0 400  300 0 0  300 400 0  0 400 400"}) {
        scene_empty();
        load_quad(corners);
        const MapNode* map = tex_attach_to_face("a.tga", 0, folder.path(), {0, {150, 10, 200}}, {.fit = true});
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(material_cur_map(), map);
        EXPECT_EQ(material_at(0).tree.get(), map);
        // Fitting drops the picked point for the centre of the wall, so y goes from 10 to 200.
        EXPECT_THAT(map->origin, vec_near({150, 200, 200}, 1e-3));
        // The wall is 300 by 400 in plan, hence sqrt(300 * 300 + 400 * 400) = 500 wide, and the 4
        // by 2 image makes that 250 high.
        EXPECT_NEAR(map->width, 500, 1e-3);
        EXPECT_NEAR(map->height, 250, 1e-3);
        EXPECT_EQ(map->base_gap_u, map->width);
        // The image must face the viewer, whichever way the wall runs.
        EXPECT_LT(dot(map->proj_axis, camera().direction), 0);
        EXPECT_THAT(map->v_turned, vec_near({0, -1, 0})) << "rows of an image run downwards";
    }
}

TEST_F(Placement, AnImageOnAFloorGetsAxesInTheFloor) {
    load_quad("0 0 0  9 0 0  9 0 9  0 0 9");
    const MapNode* map = tex_attach_to_face("a.tga", 0, folder.path(), {0, {1, 0, 2}, true},
                                            {.width = 30, .height = 7, .gap_u = 2, .keep_aspect = false});
    ASSERT_NE(map, nullptr);
    EXPECT_NEAR(std::abs(dot(cross(map->u_axis, map->v_axis), {0, 1, 0})), 1, 1e-5);
    EXPECT_EQ(map->projection, MapProjection::cylinder_u);
    EXPECT_EQ(map->map_flags, MAP_FREE_ASPECT);
    // A gap of 0 makes the base gap equal to the image size, so v gets the height 7, while u keeps
    // its given gap of 2.
    EXPECT_THAT((std::array{map->base_width, map->gap_u, map->gap_v, map->base_gap_u, map->base_gap_v}),
                testing::ElementsAre(30, 2, 0, 2, 7));
}

TEST_F(Placement, AnImageThatFailedCanBeTriedAgainOnceRepaired) {
    load_quad("0 0 0  9 0 0  9 9 0  0 9 0");
    write_file("b.tga", "junk");
    EXPECT_EQ(tex_attach_to_face("b.tga", 0, folder.path(), {}, {}), nullptr);
    EXPECT_THAT(errors.numbers(), testing::ElementsAre(Error::image_not_found));
    // The failed attempt must leave the tree as it was, a lone leaf.
    EXPECT_EQ(tree_shape(material_at(0).tree.get()), "e");
    write_test_image("b.tga");
    // A cache entry that has failed is not loaded again, so this works only if the first attempt
    // left no such entry behind.
    EXPECT_NE(tex_attach_to_face("b.tga", 0, folder.path(), {}, {}), nullptr);
}

} // namespace
