/*
 * Edits the program-wide tables of lights, viewpoints and fog boxes and checks entry order, the
 * current index and the fields derived from others. The light and viewpoint tests start by
 * assigning or resetting their table, since its contents outlive a test. One-letter names let a
 * single string show both the order and the number of entries after an edit.
 */
#include "scene/stage/camera.h"
#include "scene/stage/environment.h"
#include "scene/stage/lights.h"
#include "scene/stage/viewpoints.h"
#include "support/foundation/error_capture.h"

#include <gmock/gmock.h>

namespace {

/// The entries of these tests have names of one letter.
std::string names_of(const auto& table) {
    std::string names;
    for (const auto& entry : table)
        names += entry.name;
    return names;
}

TEST(Lights, EditingTheListKeepsTrackOfTheCurrentLight) {
    lights_assign(std::array<Light, 3>{{{.name = "a"}, {.name = "b"}, {.name = "c"}}});
    // The copy goes in right behind its source and becomes current: duplicating entry 0 of "abc"
    // gives "axbc" with index 1 current.
    light_duplicate(0)->name = "x";
    EXPECT_EQ(names_of(lights()), "axbc");
    EXPECT_EQ(light_current(), 1);

    light_move(3, 0);
    EXPECT_EQ(names_of(lights()), "caxb");
    EXPECT_EQ(light_current(), 2);
    // A move takes the entry out and puts it back at the target index, and the current index stays
    // on "x". "caxb" becomes "cabx" (current 3), then "abxc" (current 2).
    light_move(2, 3);
    light_move(0, 3);
    EXPECT_EQ(names_of(lights()), "abxc");
    EXPECT_EQ(light_current(), 2);

    EXPECT_TRUE(light_delete(3));
    EXPECT_EQ(light_current(), 2);
    // Deleting in front of the current light shifts its index down. The last remaining light is
    // refused, so the table cannot be emptied this way.
    EXPECT_TRUE(light_delete(0) && light_delete(0));
    EXPECT_FALSE(light_delete(0));
    EXPECT_EQ(names_of(lights()), "x");
}

TEST(Lights, NewOnesStandAtTheEyeUntilTheTableIsFull) {
    load_shipped_catalogue();
    lights_reset();
    camera_reset();
    while (light_add()) {
    }
    ASSERT_EQ(lights().size(), LIGHTS_MAX);
    EXPECT_EQ(light_duplicate(0), nullptr);
    EXPECT_THAT(lights().back().name, testing::HasSubstr("126"));
    EXPECT_EQ(lights().back().direction, (Vec3{0, 0, -1}));

    // Its shadow takes what its strength says, as it does once the light is saved and read back.
    Light& added = lights().back();
    EXPECT_LT(added.shadow_strength, 1);
    EXPECT_TRUE(added.flags & LIGHT_PARTIAL_SHADOW);
}

TEST(Lights, FlagsFollowTheFields) {
    lights_assign(std::array<Light, 2>{});
    Light& light = lights()[0];
    // One step of difference in blue is enough to keep LIGHT_GREY off, while black counts as grey
    // further down.
    light_set_colour(light, {80, 80, 81});
    light_set_shadow_strength(light, 0.9);
    light_set_far(light, 500);
    EXPECT_EQ(light.flags, LIGHT_ON | LIGHT_PARTIAL_SHADOW | LIGHT_FALLOFF);

    light_set_colour(light, {0, 0, 0});
    light_set_shadow_strength(light, 1);
    // A near distance at the maximum clears LIGHT_FALLOFF again, even though a far distance was
    // set before.
    light_set_near(light, light_max_distance());
    lights_switch_off_black();
    EXPECT_EQ(light.flags, LIGHT_GREY);
    EXPECT_TRUE(lights()[1].flags & LIGHT_ON);

    light.kind = LightKind::directional;
    light_set_near(light, 10);
    EXPECT_FALSE(light.flags & LIGHT_FALLOFF);
}

TEST(Viewpoints, TheCameraKeywordsFillOneSlotWhichACurrentLineReplaces) {
    viewpoints_reset();
    camera_reset();
    viewpoint_add({.name = "a"});
    viewpoint_apply_loaded();
    EXPECT_EQ(camera(), Camera{}) << "none is current";

    // With no viewpoint current, the first setter makes a slot and the second reuses it, hence two
    // entries with "a". The focal angle that no setter gave comes out as 48.
    viewpoint_set_eye({1, 2, 3});
    viewpoint_set_pitch(0.5);
    viewpoint_apply_loaded();
    ASSERT_EQ(viewpoint_count(), 2);
    EXPECT_EQ(viewpoint_current_record()->flags, VIEWPOINT_CURRENT | VIEWPOINT_RENDER);
    EXPECT_EQ(camera().eye, (Vec3{1, 2, 3}));
    EXPECT_EQ(camera().focal_angle, 48);

    viewpoint_add({.flags = VIEWPOINT_CURRENT, .name = "b"});
    viewpoint_add({.name = "c"});
    // Each entry flagged current takes over the slot at index 1, so "b" and then "d" land there
    // while "c" is appended. The focal 1.5 becomes 1 in the camera and in the record.
    viewpoint_add({.flags = VIEWPOINT_CURRENT, .focal = 1.5, .name = "d"});
    viewpoint_apply_loaded();
    EXPECT_EQ(names_of(viewpoint_table()), "adc");
    EXPECT_EQ(camera().focal_angle, 1);
    EXPECT_EQ(viewpoint_current_record()->focal, 1);

    viewpoint_current() = 2;
    viewpoint_apply_loaded(); // A file without a camera is added.
    EXPECT_EQ(viewpoint_table()[1].flags, VIEWPOINT_RENDER);
    EXPECT_EQ(viewpoint_table()[2].flags, VIEWPOINT_CURRENT);
}

TEST(Viewpoints, EditingTheListKeepsTrackOfTheCurrentOne) {
    viewpoints_reset();
    viewpoint_add({.name = "a"});
    viewpoint_add({.flags = VIEWPOINT_CURRENT, .name = "b"});
    // The current "b" goes from index 1 to 2 on the insertion, to 1 on the move ("cba") and to 0
    // on the removal.
    viewpoint_insert(0, {.name = "c"});
    viewpoint_move(1, 2);
    viewpoint_remove(0);
    EXPECT_EQ(names_of(viewpoint_table()), "ba");
    EXPECT_EQ(viewpoint_current(), 0);
    viewpoint_remove(0);
    EXPECT_EQ(viewpoint_current_record(), nullptr);
}

TEST(Viewpoints, AFullTableTakesNoMore) {
    viewpoints_reset();
    for (int i = 0; i < 300; ++i)
        viewpoint_add({.name = std::string(30, 'n')});
    // In a full table neither the setter nor a current entry finds room, so no viewpoint becomes
    // current.
    viewpoint_set_eye({1, 2, 3});
    viewpoint_add({.flags = VIEWPOINT_CURRENT});
    EXPECT_EQ(viewpoint_count(), 254);
    EXPECT_EQ(viewpoint_current(), -1);
    EXPECT_EQ(viewpoint_table().back().name, std::string(23, 'n'));
}

TEST(FogBoxes, TheMarginFollowsTheShapeAndTheDensity) {
    EXPECT_EQ(fog_box_add({}, {10, 20, 30}).margin, 10);
    FogBox& slab = fog_box_add({}, {1000, 1, 1000});
    for (const auto& [density, margin] : {std::pair{0.25, 150.0}, {1.0, 0.0}}) {
        fog_box_set_density(slab, density);
        EXPECT_DOUBLE_EQ(slab.margin, margin);
    }
    EXPECT_EQ(fog_boxes().front().density, 1);
}

} // namespace
