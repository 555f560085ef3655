/*
 * Sends single rays and light queries into small scenes and checks the resulting colours, mostly
 * to the exact level. One helper traces a whole path with ray_cast_reflect, the other asks
 * shade_direct for the light at a fixed point, so lights and shadows can be tested apart from
 * surfaces. Within a test, walls stay and settings change step by step, so the order of the
 * expectations matters. The background and fog tests call their functions directly, without a
 * scene.
 */
#include "render/shade/shade.h"

#include "foundation/math/numeric.h"
#include "foundation/matrix.h"
#include "render/shade/background.h"
#include "render/shade/colour_math.h"
#include "render/shade/fog.h"
#include "scene/stage/camera.h"
#include "support/render/scene_builder.h"

#include <gtest/gtest.h>

namespace {

class Shade : public testing::Test {
protected:
    static RgbColour seen(Vec3 dir = {0, 0, 1}, Vec3 origin = {0, 0, -200}) {
        RayState ray{.origin = origin, .dir = normalised(dir)};
        ray_cast_reflect(shade_context(), ray, no_face);
        return ray.colour;
    }

    /// The light that falls on a surface facing the camera, a hair off the origin and so off the diagonal of a wall.
    static RgbColour light_at_origin(ShadowCache* cache = nullptr, MaterialSet* read = nullptr,
                                     MaterialSet* stopped_by = nullptr) {
        const RayState ray{.dir = {0, 0, 1}, .hit_point = {1e-9, 0, 0}, .normal = {0, 0, -1}};
        // Channels are scaled by 256, so a diffuse of 256 returns the light unchanged.
        return shade_direct(shade_context(), ray, {.diffuse = {256, 256, 256}, .flags = SB_DIFFUSE}, 1,
                            {cache, read, stopped_by});
    }

    /// A material that shows exactly this colour from every side, without lights.
    int glowing(RgbColour colour) { return scene.material({.glow = colour}); }

    SceneBuilder scene;
    static constexpr RgbColour light_colour{200, 200, 200};
};

TEST_F(Shade, LightFallsOffWithDistanceAndTowardTheEdgeOfASpot) {
    Light& light = scene.light({}, light_colour);
    light.flags |= LIGHT_FALLOFF;
    light.near = 64;
    light.far = 192;
    // The loss grows with the square of the way from near to far: 128 is half way, so 1 - 0.5 *
    // 0.5 of 200 is 150. At 0 the light lies in the surface's plane and at -64 behind it.
    for (const auto& [distance, expected] : {std::pair{64.0, 200}, {128, 150}, {192, 0}, {0, 0}, {-64, 0}}) {
        light.position = {0, 0, -distance};
        EXPECT_EQ(light_at_origin().g, expected) << distance;
    }

    light.position = {0, 0, -64};
    light.kind = LightKind::spot;
    light.cone_cos = 0.9;
    // With cone_cos 0.9 and softness 0.5, full light begins at a cosine of 0.95. At 0.92 the way
    // out to the edge is 0.6 covered, and 1 - 0.36 of 200 is 128. Softness 0 fades from the axis
    // on, and 1 gives a hard edge.
    for (const auto& [softness, cosine, expected] :
         {std::tuple{0.5, 0.96, 200}, {0.5, 0.92, 128}, {0.5, 0.85, 0}, {0, 0.95, 150}, {1, 0.901, 200}}) {
        light.softness = softness;
        light.direction = {std::sqrt(1 - cosine * cosine), 0, -cosine};
        EXPECT_NEAR(light_at_origin().g, expected, 1) << softness << ' ' << cosine;
    }

    light.kind = LightKind::directional;
    light.position = {0, 0, 5000};
    light.direction = {0.6, 0, -0.8};
    EXPECT_EQ(light_at_origin().g, 159) << "only its direction counts";
    ambient_colour() = {-255, 20, 200};
    // The sums are held within 0 and 255: 159 - 255 gives 0 and 159 + 200 gives 255.
    EXPECT_EQ(light_at_origin(), (RgbColour{0, 179, 255}));
}

TEST_F(Shade, ShadowsAreFullPartialOrTinted) {
    Light& light = scene.light({0, 0, -64}, light_colour);
    scene.wall(scene.material(ShadingBlock{}), -100);
    EXPECT_EQ(light_at_origin(), light_colour) << "a wall behind the light";

    scene.wall(scene.material({.transparency = {128, 255, 0}}), -10);
    EXPECT_EQ(light_at_origin(), (RgbColour{100, 199, 0}));
    light_set_shadow_strength(light, 0.25);
    // The strength scales what the glass takes away: red loses a quarter of 100, blue a quarter of
    // 200.
    EXPECT_EQ(light_at_origin(), (RgbColour{175, 199, 150}));
    shading_switches().switch_transparency = false;
    EXPECT_EQ(light_at_origin(), (RgbColour{150, 150, 150}));
    light_set_shadow_strength(light, 1);
    EXPECT_EQ(light_at_origin(), RgbColour{});
    shading_switches().switch_shadows = false;
    EXPECT_EQ(light_at_origin(), light_colour);
}

TEST_F(Shade, AHitRemembersClearAndBlockedLightsButNotTintedOnes) {
    scene.light({0, 0, -64}, light_colour);
    ShadowCache clear = 0, tinted = 0, blocked = 0;
    MaterialSet read, stopped_by;
    light_at_origin(&clear, &read, &stopped_by);
    EXPECT_TRUE(read.none() && stopped_by.none());
    const int glass = scene.material({.transparency = {128, 128, 128}});
    scene.wall(glass, -10);
    light_at_origin(&tinted, &read, &stopped_by);
    EXPECT_EQ(light_at_origin(&tinted).r, 100);
    EXPECT_TRUE(read.test(glass) && read.count() == 1 && stopped_by.none()) << "the tint depends on the glass";
    const int screen = scene.material(ShadingBlock{});
    scene.wall(screen, -20);
    // The sets gather materials over several calls, so the glass noted before must go to show that
    // this call notes none.
    read.reset();
    light_at_origin(&blocked, &read, &stopped_by);
    EXPECT_TRUE(read.none()) << "the screen blocks the light whatever the glass is";
    EXPECT_TRUE(stopped_by.test(screen) && stopped_by.count() == 1);
    // A fresh query would now pass the hidden screen and be tinted to 100 by the glass, so the 200
    // and 0 expected below show that the caches answered.
    material_at(screen).flags |= MAT_HIDDEN;

    EXPECT_EQ(light_at_origin(&clear).r, 200);
    EXPECT_EQ(light_at_origin(&blocked).r, 0);
}

TEST_F(Shade, AHighlightIsWhereTheLightIsMirroredAndGlowFadesWithTheAngle) {
    scene.wall(scene.material({.specular = {250, 0, 0}, .shininess = 40, .glow = {0, 200, 0}, .glow_exp = 2}), 0);
    scene.light({0, 0, -256});
    EXPECT_EQ(seen(), (RgbColour{250, 200, 0}));
    // The ray meets the wall at x = 20. There the mirrored line of sight leans atan(0.1) to one
    // side of the normal and the light atan(20 / 256) to the other, so the angles add up.
    EXPECT_NEAR(seen({0.1, 0, 1}).r, 250 * std::pow(std::cos(std::atan(0.1) + std::atan(20.0 / 256)), 40), 3);
    EXPECT_LE(colour_distance(seen({1, 0, 1}), {0, 100, 0}), 1);
}

TEST_F(Shade, MirrorsAndGlassFollowTheSwitchesAndTheDepthLimits) {
    scene.wall(scene.material({.transparency = {128, 128, 128}, .reflection = {64, 64, 64}}), 0);
    scene.wall(glowing({199, 0, 0}), 100);
    scene.wall(glowing({0, 200, 0}), -300);
    // The glass passes half of the red 199, rounded to 100, and the mirror 64 / 256 of the green
    // 200 behind the eye.
    EXPECT_EQ(seen(), (RgbColour{100, 50, 0}));

    render_settings().reflex = 0;
    EXPECT_EQ(seen(), (RgbColour{110, 20, 40})) << "the mirror shows the sky";
    shading_switches().switch_raytracing = false;
    EXPECT_EQ(seen(), (RgbColour{100, 0, 0}));
    render_settings().refrac = 0;
    // With no depth left for glass, half of the sky takes the place of the red wall.
    EXPECT_EQ(seen(), (RgbColour{20, 40, 80}));
    shading_switches() = {};
    EXPECT_EQ(seen(), RgbColour{});
}

TEST_F(Shade, RefractionObeysSnellsLawAndReflectsTotallyFromWithin) {
    scene.box(scene.material({.transparency = colour_white, .refr_index = 1.5}), {-900, -900, 0}, {900, 900, 100});
    // At 45 degrees the ray crosses the slab at asin(sin 45 / 1.5), and moves sideways by 53.45 in place of 100.
    scene.box(glowing({255, 0, 0}), {352, -5, 200}, {355, 5, 201});
    // The ray enters at x = 200, leaves the slab at 253.45 and reaches z = 200 at 353.45; unbent
    // it would arrive at 400.
    EXPECT_EQ(seen({1, 0, 1}), (RgbColour{255, 0, 0}));

    scene.box(glowing({0, 255, 0}), {140, -5, 10}, {160, 5, 30});
    // From inside, the ray reaches the far side at x = 50, where 1.5 * sin 45 is 1.06 and no
    // refracted direction exists. It returns along x + z = 150 and meets the green box at x = 140.
    EXPECT_EQ(seen({1, 0, 1}, {0, 0, 50}), (RgbColour{0, 254, 0}));
}

TEST_F(Shade, FacingMirrorsEndWhateverTheSettings) {
    const int mirror = scene.material({.reflection = {256, 256, 256}, .glow = {2, 0, 0}});
    scene.wall(mirror, 0);
    scene.wall(mirror, -300);
    // These mirrors lose nothing, so neither fading nor this setting ends the path soon. Red gains
    // 2 a hit, and on top of the sky's 40 it takes at least 108 hits to reach 255.
    render_settings().reflex = 2'000'000'000;
    EXPECT_EQ(seen(), (RgbColour{255, SceneBuilder::sky.g, SceneBuilder::sky.b}));
}

TEST_F(Shade, TheAtmosphereFogsEachStretchOfAPathOnce) {
    atmosphere_settings() = {.atm_on = true, .atm_colour = {200, 200, 200}, .atm_far2 = 400.0 * 400};
    scene.wall(glowing({100, 0, 0}), 0);
    // The share of fog is the squared distance over atm_far2: 40,000 / 160,000 is 0.25, so red is
    // 0.75 * 100 + 0.25 * 200 = 125.
    EXPECT_EQ(seen(), (RgbColour{125, 50, 50}));
    EXPECT_EQ(seen({2, 0, 1}), (RgbColour{200, 200, 200})) << "beyond the far distance";
    EXPECT_EQ(seen({0, 0, -1}), (RgbColour{200, 200, 200})) << "the sky";

    const RgbColour bare = seen({0, 0, 1}, {0, 0, -300});
    scene.wall(scene.material({.transparency = colour_white}), -200);
    EXPECT_EQ(seen({0, 0, 1}, {0, 0, -300}), bare) << "clear glass neither adds fog nor takes any away";

    // The mirror keeps its own fog, and what it shows through the clear glass is fogged from the mirror on.
    scene.wall(scene.material({.reflection = {256, 256, 256}}), -320);
    EXPECT_EQ(seen({0, 0, -1}, {0, 0, -300}), (RgbColour{163, 127, 127})) << "0.64 of the air, then a trace more";
}

TEST(Background, Gradients) {
    BackgroundSettings gradient{.bg_bottom = {0, 0, 200}, .bg_top = {200, 0, 0}, .bg_up = {0, 1, 0}};
    const auto at = [&](double height) { return background_colour({0, height, 0}, gradient, {}); };
    EXPECT_EQ(at(0.34), gradient.bg_top);
    EXPECT_EQ(at(-0.34), gradient.bg_bottom);
    EXPECT_EQ(at(0), (RgbColour{99, 0, 99}));

    gradient.bg_power = 2;
    gradient.bg_level = 0.25;
    EXPECT_EQ(at(0.25), gradient.bg_bottom);
    EXPECT_EQ(at(0.75), (RgbColour{149, 0, 49}));
    // Both heights are 0.5 away from the level, and this gradient runs alike to both sides of it.
    EXPECT_EQ(at(-0.25), at(0.75));
    EXPECT_EQ(at(-0.9), gradient.bg_top);
}

TEST(Background, TheDialGivesBackTheUpVectorAllTheWayRound) {
    BackgroundSettings& background = background_settings();
    for (const Vec3 sight : {Vec3{0, 0, 1}, Vec3{1, 0, 0}, Vec3{-1, 0, 0}, normalised({1, -2, 3})}) {
        camera().direction = sight;
        background_prepare();
        ASSERT_NEAR(length(cross(background.bg_side, sight)), 1, 1e-9);
        for (const int dial : {0, 1, 90, 180, 181, 359}) {
            const Matrix4 turn = matrix_rotation(sight, (360 - dial) * radians_per_degree);
            // Neither the length of 7 nor the part along the sight may change the dial. Dials
            // above 180 show that the side of the turn is kept, as a cosine alone would read 181
            // as 179.
            background.bg_up = matrix_apply_vector(turn, background.bg_side) * 7 + sight;
            background_prepare();
            EXPECT_EQ(background.bg_dial, dial);
        }
    }
}

TEST(FogBoxes, AreCrossedInAnyDirectionAndBlendedFarthestFirst) {
    const FogBox red{.lo = {-10, -10, 10}, .hi = {10, 10, 20}, .margin = 20, .colour = {200, 0, 0}};
    const FogBox green{.lo = {-10, -10, 40}, .hi = {10, 10, 60}, .margin = 20, .colour = {0, 200, 0}};
    const auto segment = [&](Vec3 from, Vec3 to) {
        return fog_boxes_segment({.origin = from, .dir = normalised(to - from), .hit_point = to},
                                 std::array{red, green});
    };

    const FogSegment both = segment({}, {0, 0, 100});
    EXPECT_TRUE(both.hides_surface);
    EXPECT_EQ(both.nearest(), 10);
    // Green is crossed for its whole margin of 20 and hides the surface. Red is crossed for 10 of
    // 20, and the square of that, 0.25, laid over green gives 50 and 150.
    EXPECT_EQ(fog_boxes_blend(both, {0, 0, 200}), (RgbColour{50, 150, 0}));
    EXPECT_EQ(fog_boxes_blend(segment({0, 0, 100}, {}), {0, 0, 200}), green.colour);

    const FogSegment ending_inside = segment({0, 0, 30}, {0, 0, 50});
    EXPECT_FALSE(ending_inside.hides_surface);
    EXPECT_EQ(fog_boxes_blend(ending_inside, {0, 0, 200}), (RgbColour{0, 50, 150}));
    EXPECT_FALSE(segment({11, 0, 0}, {11, 0, 100}).touched());
    EXPECT_FALSE(segment({0, 0, 0}, {0, 0, 9}).touched());
    EXPECT_FALSE(segment({0, 0, 0}, {101, 0, 100}).touched());

    // The direction is not of unit length, so the results count steps along it. The last axis to
    // come inside is y, at 4, and the first to leave is z, at 12.
    const FogInterval oblique = fog_box_intersect({.origin = {12, -14, 22}, .dir = {-1, 1, -1}}, red, 99).value();
    EXPECT_EQ(oblique.entry, 4);
    EXPECT_EQ(oblique.exit, 12);
}

} // namespace
