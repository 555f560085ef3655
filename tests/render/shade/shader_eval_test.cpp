/*
 * Evaluates small trees of property nodes at single points and compares the colour, transparency
 * or normal that comes out. Nodes with children pass the work on to them, and the children's plain
 * colours make the share of each readable from one channel. The map tests check projection and
 * tiling on their own before the painting of a whole map node. Bumps change the ray's normal, so
 * their tests build a ray and look at it afterwards.
 */
#include "render/shade/shader_eval.h"

#include "foundation/math/noise.h"
#include "foundation/matrix.h"
#include "render/shade/magicmap.h"
#include "scene/material/textures.h"
#include "support/foundation/test_folder.h"
#include "support/render/scene_builder.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr RgbColour red{200, 0, 0}, blue{0, 0, 200};

// The ray lives only here, so a normal turned by a bump is lost to the caller.
ShadingBlock surface_at(const PropNode& node, Vec3 point, bool shadow_eval = false) {
    RayState ray{.hit_point = point, .normal = {0, 0, -1}};
    return shader_eval(ray, &node, shadow_eval);
}

/// Red and blue in cells of 10 cm, with ramps that rise from 0 to 1.
std::unique_ptr<CheckerNode> checker(CheckerMode mode, bool smoothed, Vec3 threshold) {
    auto node = std::make_unique<CheckerNode>(
        CheckerParameters{.size = {10, 10, 10}, .threshold = threshold, .smoothed = smoothed, .mode = mode});
    prop_checker_size_update(*node);
    for (Curve& curve : node->curves)
        for (int i = 0; i < CHECKER_CURVE_SIZE; ++i)
            curve.values.push_back(static_cast<float>(i) / (CHECKER_CURVE_SIZE - 1));
    node->child = leaf_tree({.diffuse = red});
    node->child2 = leaf_tree({.diffuse = blue});
    return node;
}

TEST(Checker, EveryModeHardAndSmoothed) {
    using enum CheckerMode;
    const Vec3 halves{0.5, 0.5, 0.5}, whole{1, 1, 1};
    // In hard box mode each axis past its threshold swaps the colour: {7, -13, 22} lies at 0.7,
    // 0.7 and 0.2 of its cells, and two swaps lead back to red. Smoothed, each position times its
    // threshold is held within 0 and 1, read from the ramp and averaged: thresholds 9, 9 and -9
    // give 1, 1 and 0, hence 133.
    const struct {
        CheckerMode mode;
        bool smoothed;
        Vec3 threshold, point;
        int blue; ///< Of 200.
    } cases[] = {
        {box, false, halves, {2, 2, 2}, 0},
        {box, false, halves, {7, 2, 2}, 200},
        {box, false, halves, {-3, 2, 2}, 200},
        {box, false, halves, {7, -13, 22}, 0},
        {box, false, halves, {-1e-9, 2, 2}, 0},
        {box, false, {0.8, 0.5, 0.5}, {7, 2, 2}, 0},
        {box, true, whole, {0, 0, 0}, 0},
        {box, true, whole, {1, -12, 6}, 60},
        {box, true, halves, {5, 5, 5}, 50},
        {box, true, {9, 9, -9}, {5, 5, 5}, 133},
        {spherical, false, halves, {5, 7.4, -5}, 0},
        {spherical, false, halves, {5, 7, 7}, 200},
        {spherical, true, whole, {15, 5, 7}, 80},
        {spherical, true, whole, {0, 0, 0}, 200},
        {cylindrical, false, {0, 0.5, 0.5}, {0, 5, 7}, 0},
        {cylindrical, false, {0.5, 0.5, 0}, {0, 5, 7}, 200},
        {cylindrical, false, {0.5, 0.5, 0}, {7, 5, 0}, 0},
        {cylindrical, false, halves, {5, 0, 7}, 0},
        {cylindrical, true, whole, {5, 0, 8}, 120},
        {cylindrical, true, {}, {5, 5, 5}, 0},
    };
    // The round modes measure from the middle of a cell, with half a cell as 1: {15, 5, 7} is 2 cm
    // away, which makes 0.4 and a blue of 80. The example must stay a reference, as its address
    // gives the case number.
    for (const auto& example : cases)
        EXPECT_LE(colour_distance(
                      surface_at(*checker(example.mode, example.smoothed, example.threshold), example.point).diffuse,
                      {200 - example.blue, 0, example.blue}),
                  1)
            << "case " << &example - cases;
}

TEST(Checker, TheSingleBoxVariantAndASmoothedOneWithoutRamps) {
    const auto node = checker(CheckerMode::box, true, {0.5, 0.5, 0.5});
    // Without ramps to read, smoothing falls back to the hard pattern.
    node->curves = {};
    EXPECT_EQ(surface_at(*node, {7, 2, 2}).diffuse, blue);
    node->variant = true;
    // In this variant blue needs all three axes past the threshold, and here only x is.
    EXPECT_EQ(surface_at(*node, {7, 2, 2}).diffuse, red);
    EXPECT_EQ(surface_at(*node, {7, 7, 7}).diffuse, blue);
}

TEST(Checker, BlendedGlassKeepsARefractionIndex) {
    const auto node = checker(CheckerMode::box, true, {1, 1, 1});
    EXPECT_EQ(surface_at(*node, {5, 5, 5}).refr_index, 1);
    node->child2 = leaf_tree({.transparency = {200, 200, 200}, .refr_index = 1.5});
    const ShadingBlock blend = surface_at(*node, {5, 5, 5});
    EXPECT_EQ(blend.transparency, (RgbColour{100, 100, 100}));
    EXPECT_EQ(blend.refr_index, 1.25);
    // The inverse belongs to the blended index: 1 / 1.25 is 0.8, while averaging the two inverses
    // would give about 0.83.
    EXPECT_EQ(blend.refr_inverse, 0.8);
}

TEST(Turbulence, MovesThePointForItsChildOnly) {
    // The child's blue measures x, at 20 levels a centimetre.
    auto ruler = checker(CheckerMode::box, true, {1, 1, 1});
    // With no frequency in y and z only x counts. The reading holds while the moved point stays
    // between 0 and 10 cm.
    ruler->freq = {0.1, 0, 0};
    TurbulenceNode node({.freq = {1, 1, 1}, .weight = {0.5, 0, 0}, .amplitude = 2});
    node.child = std::move(ruler);
    const auto shift_at = [&](Vec3 point) {
        RayState ray{.hit_point = point};
        // One level of blue is 0.05 cm, which is why the expectations allow 0.06.
        const double shift = shader_eval(ray, &node).diffuse.b / 20.0 - point.x;
        EXPECT_EQ(ray.hit_point, point);
        return shift;
    };

    // Amplitude 2 times weight 0.5 is 1, so the shift equals the noise value itself.
    EXPECT_NEAR(shift_at({1.3, 2.4, 3.5}), noise_turbulence(1.3, 2.4, 3.5), 0.06);
    node.curve.values = {3, 0, 6};
    // Each coordinate picks one of the three values, counted round and without its sign: 1 picks
    // 0, -2 picks 6 and 5 picks 6. The shift is their mean.
    EXPECT_NEAR(shift_at({1, -2, 5}), (0 + 6 + 6) / 3.0, 0.06);
    node.curve = {{1, 2, 9, 9, 9, 9}, true};
    EXPECT_NEAR(shift_at({3, 0, 0}), 2, 0.06);
    EXPECT_NEAR(shift_at({0.5, 0, 0}), (1.375 + 1.111) / 2, 0.06);
    node.amplitude = 0;
    EXPECT_NEAR(shift_at({3, 0, 0}), 0, 0.06);
}

/// Facing the default camera from the origin.
MapParameters upright_map(MapProjection projection) {
    return {.proj_axis = {0, 0, -1},
            .u_turned = {1, 0, 0},
            .v_turned = {0, 1, 0},
            .width = 40,
            .height = 40,
            .map_flags = MAP_NO_MIRROR_U,
            .projection = projection};
}

void expect_at(const std::optional<MapPoint>& point, double u, double v) {
    // ASSERT_TRUE leaves only this helper, before an empty point can be read; the calling test
    // goes on.
    ASSERT_TRUE(point);
    EXPECT_NEAR(point->u, u, 1e-6);
    EXPECT_NEAR(point->v, v, 1e-6);
}

TEST(MapProjection, CurvedOnesUnrollASurfaceThatTouchesTheMap) {
    constexpr double radius = 30;
    for (const double angle : {0.0, 0.4, -1.2, 2.5}) {
        // The cylinder touches the map at the origin and curves away from it, so depth grows with
        // the angle. The map is laid along the arc: an angle of 0.4 gives 30 * 0.4 = 12.
        const double sine = std::sin(angle), cosine = std::cos(angle), depth = radius * (1 - cosine);
        expect_at(map_project(upright_map(MapProjection::cylinder_u), {radius * sine, 7, depth}, {sine, 0, -cosine}),
                  radius * angle, 7);
        expect_at(map_project(upright_map(MapProjection::cylinder_v), {7, radius * sine, depth}, {0, sine, -cosine}), 7,
                  radius * angle);
        if (cosine < 0)
            continue;
        const double reach = radius * angle * std::tan(std::abs(angle) / 2);
        const Vec3 normal{0.6 * sine, -0.8 * sine, -cosine};
        expect_at(map_project(upright_map(MapProjection::sphere), normal * radius + Vec3{0, 0, radius}, normal),
                  0.6 * reach, -0.8 * reach);
    }
}

TEST(MapProjection, ThePlanarOneWrapsRoundABoxAndSparesItsBack) {
    MapParameters map = upright_map(MapProjection::plane);
    expect_at(map_project(map, {10, 3, 0}, {0, 0, -1}), 10, 3);
    // Down the side of a box the depth of 4 is added to the distance from the middle. The next
    // case shows that the sign follows the position and not the normal: -10 becomes -14.
    expect_at(map_project(map, {10, 3, 4}, {1, 0, 0}), 14, 3);
    expect_at(map_project(map, {2, -10, 4}, {0, 1, 0}), 2, -14);
    expect_at(map_project(map, {4, 0, 3}, {0.8, 0, -0.6}), 4 + 0.8 * (1 * 0.6 + 0.4 * 3), 0);
    EXPECT_FALSE(map_project(map, {10, 3, 1}, {0, 0, 1}));

    map.map_flags = MAP_REPEAT_V | MAP_FACING_ONLY;
    expect_at(map_project(map, {10, 3, 1}, {0, 0, 1}), 10, 3);
    EXPECT_FALSE(map_project(map, {10, 3, 4}, {1, 0, 0}));
    expect_at(map_project(upright_map(MapProjection::flat), {10, 3, 4}, {1, 0, 0}), 10, 3);
}

TEST(MapProjection, TilesRepeatInBothDirectionsWithGapsBetween) {
    for (const double period : {0, 12, -12, 1200}) {
        // A tile of 10 and a gap of 2 repeat every 12. 2.5 / 10 + 0.25 is 0.5, while 8.5 gives 1.1
        // and falls into the gap.
        EXPECT_NEAR(map_tile(period + 2.5, 10, 0.25, 2, true).value(), 0.5, 1e-9);
        EXPECT_FALSE(map_tile(period + 8.5, 10, 0.25, 2, true));
        EXPECT_EQ(map_tile(period + 2.5, 10, 0.25, 2, false).has_value(), period == 0);
    }
    EXPECT_FALSE(map_tile(0, 0, 0.5, 0, true));
    // The gap cancels the size, which leaves no period to divide by.
    EXPECT_FALSE(map_tile(99, 10, 0.5, -10, true));
}

/// An image of 5 x 5 texels, 10 cm apart, over a red child. Its green rises by 50 a column and its blue by 10 a row.
class Magicmap : public testing::Test {
protected:
    Magicmap() {
        // The length is passed because the bytes contain zeros, at which the string would
        // otherwise end.
        std::string targa("\0\0\2\0\0\0\0\0\0\0\0\0\5\0\5\0\x18\x20", 18);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                targa += {char(10 * y), char(50 * x), 0};
        write_file("ramp.tga", targa);
        node.tex = tex_acquire("ramp.tga", -1, folder.path());
        EXPECT_TRUE(tex_load(*node.tex));
        node.child = leaf_tree({.diffuse = red, .transparency = {100, 100, 100}});
    }

    TestFolder folder;
    MapNode node{upright_map(MapProjection::plane)};
    static constexpr Vec3 point{-5, 5, 0};
    static constexpr RgbColour texel{0, 50, 20};
};

TEST_F(Magicmap, PaintsTheNearestTexelMirroredAndTintedAsAsked) {
    EXPECT_EQ(surface_at(node, point).diffuse, texel);
    EXPECT_EQ(surface_at(node, point).flags, SB_DIFFUSE);
    EXPECT_EQ(surface_at(node, {21, 0, 0}).diffuse, red);
    // Assigning the flags also drops MAP_NO_MIRROR_U, so both axes are mirrored: column 1.5 and
    // row 2.5 become 2.5 and 1.5, and the texel at 2, 1 is taken.
    node.map_flags = MAP_MIRROR_V;
    EXPECT_EQ(surface_at(node, point).diffuse, (RgbColour{0, 100, 10}));
    node.own.diffuse = {255, 255, 64};
    // A tint of 128 is neutral: 100 * 255 / 128 is 199 and 10 * 64 / 128 is 5.
    EXPECT_EQ(surface_at(node, point).diffuse, (RgbColour{0, 199, 5}));
    node.tex = nullptr;
    EXPECT_EQ(surface_at(node, point).diffuse, red);
}

TEST_F(Magicmap, KeyColoursLetTheChildShow) {
    const RgbColour darker{0, 0, 30}, brighter{9, 60, 0};
    const struct {
        int flags;
        RgbColour from, to, expected;
    } cases[] = {
        {MAP_KEY_FROM, texel, darker, red},
        {MAP_KEY_TO, texel, darker, texel},
        {MAP_KEY_TO, darker, texel, red},
        {MAP_KEY_FROM | MAP_KEY_TO, darker, brighter, texel},
        {MAP_KEY_FROM | MAP_KEY_RANGE, darker, brighter, texel},
        {MAP_KEY_FROM | MAP_KEY_TO | MAP_KEY_RANGE, darker, brighter, red},
    };
    // A single key must match exactly, and a range takes effect only with all three flags. The
    // texel counts as inside it although blue runs down from 30 to 0.
    for (const auto& [flags, from, to, expected] : cases) {
        node.map_flags = MAP_NO_MIRROR_U | flags;
        node.key_from = from;
        node.key_to = to;
        EXPECT_EQ(surface_at(node, point).diffuse, expected) << flags;
    }
}

TEST_F(Magicmap, ASeeThroughMapAddsToItsChildAndColoursItsShadow) {
    node.own = {.diffuse = {128, 128, 128}, .transparency = {128, 128, 128}, .specular = {9, 9, 9}};
    // The block was filled in by hand, so its flags must be brought up to date before it is
    // evaluated.
    prop_block_flags(node.own);
    const ShadingBlock block = surface_at(node, point);
    EXPECT_EQ(block.diffuse, (RgbColour{100, 50, 20}));
    EXPECT_EQ(block.transparency, (RgbColour{50, 50, 50}));
    EXPECT_EQ(block.flags, SB_DIFFUSE | SB_TRANSPARENT | SB_SPECULAR);
    // For a shadow the texel is added to the transparency of 50, so the light takes on the image's
    // colours.
    EXPECT_EQ(surface_at(node, point, true).transparency, (RgbColour{50, 100, 70}));
}

TEST_F(Magicmap, ABumpTurnsTheNormalInProportionToTheSlope) {
    node.map_flags |= MAP_BUMP_ONLY;
    // The brightness rises by 100 across the texel, and not at all along the other axis.
    for (const auto& [bump, degrees] : {std::pair{1.0, 35}, {-0.5, -17}, {9.0, 90}, {0.05, 0}}) {
        node.bump = bump;
        RayState ray{.hit_point = {5, 5, 0}, .normal = {0, 0, -1}};
        EXPECT_EQ(shader_eval(ray, &node).diffuse, red);
        // A bump of 1 turns the normal by 35 degrees. The turn is held at 90, which a bump of 9
        // would exceed, and 0.05 is too slight to show.
        const Vec3 expected =
            matrix_apply_vector(matrix_rotation({0, 1, 0}, degrees * std::numbers::pi / 180), {0, 0, -1});
        EXPECT_LT(length(ray.normal - expected), 1e-6) << bump;
    }
}

TEST_F(Magicmap, ABumpInTheFirstChildReachesAllOfASmoothedCheckerButNotOfAHardOne) {
    for (const bool smoothed : {false, true}) {
        const auto tiles = checker(CheckerMode::box, smoothed, {0, 0, 0});
        for (Curve& curve : tiles->curves)
            curve.values.assign(CHECKER_CURVE_SIZE, 1);
        auto bumpy = std::make_unique<MapNode>(upright_map(MapProjection::plane));
        bumpy->tex = tex_acquire("ramp.tga", -1, folder.path());
        bumpy->bump = 1;
        tiles->child = std::move(bumpy);
        RayState ray{.hit_point = {5, 5, 0}, .normal = {0, 0, -1}};
        EXPECT_EQ(shader_eval(ray, tiles.get()).diffuse, blue);
        // The bumpy first child has no share in the colour. Smoothing evaluates it all the same
        // and its turned normal stays, while the hard pattern leaves the normal alone.
        EXPECT_EQ(ray.normal.x != 0, smoothed);
    }
}

} // namespace
