/*
 * Runs one table of material edits against the current material and checks that a real change
 * returns true and a repeated one false, and which update letters each leaves in requests(). The
 * edits go through global accessors, so material_with or material_select must first make a
 * material current. Two further tests cover how refraction depends on transparency and how
 * smoothing reaches the faces.
 */
#include "scene/material/accessors.h"

#include "scene/geometry/geometry.h"
#include "support/scene/model_test.h"

#include <functional>

namespace {

using Accessors = ModelTest;

// One edit with the update letters expected after it, for a material without a bump map and for
// one with it. The callable returns whether anything changed.
struct Edit {
    const char* name;
    std::function<bool()> apply;
    const char* asks;
    const char* asks_with_bump;
};

// The order matters, because the edits pile up on one material. For example, "reflection off"
// needs the reflection set just before it, and the key colour asks for an update only once "flag"
// has put it in use.
const Edit edits[] = {
    {"diffuse",
     [] {
         return material_diffuse_set({9, 8, 7});
     },
     "P", "P"},
    {"specular",
     [] {
         return material_specular_set({9, 8, 7});
     },
     "P", "P"},
    {"glow",
     [] {
         return material_glow_set({9, 8, 7});
     },
     "P", "P"},
    {"shininess", [] { return material_shininess_set(30); }, "P", "P"},
    {"glow exponent", [] { return material_glow_exponent_set(3); }, "P", "P"},
    {"transparency on",
     [] {
         return material_transparency_set({9, 8, 7});
     },
     "PT", "PT"},
    {"transparency changed",
     [] {
         return material_transparency_set({90, 8, 7});
     },
     "P", "P"},
    {"reflection on",
     [] {
         return material_reflection_set({9, 8, 7});
     },
     "PT", "PT"},
    {"reflection off",
     [] {
         // A colour counts as present only above 1, so (1, 1, 1) switches reflection off just as
         // black would.
         return material_reflection_set({1, 1, 1});
     },
     "PT", "PT"},
    {"refraction", [] { return material_refraction_set(1.5); }, "TMP", "TMP"},
    {"size", [] { return material_map_size_set({}, 5); }, "P", "PM"},
    {"gap", [] { return material_map_gap_set(3, 4); }, "P", "PM"},
    {"anchor", [] { return material_map_anchor_set(0, {}); }, "P", "PM"},
    {"origin",
     [] {
         return material_map_origin_set({0, 0, 1});
     },
     "P", "PM"},
    {"angle", [] { return material_map_angle_set(90); }, "P", "PM"},
    {"projection", [] { return material_map_projection_set(MapProjection::sphere); }, "P", "PM"},
    {"key not in use",
     [] {
         return material_map_keys_set(RgbColour{1, 2, 3}, {});
     },
     "", ""},
    {"flag", [] { return material_map_flag_set(MAP_KEY_TO); }, "P", "PM"},
    {"key in use",
     [] {
         return material_map_keys_set({}, RgbColour{4, 5, 6});
     },
     "P", "PM"},
    {"flag off", [] { return material_map_flag_clear(MAP_KEY_TO | MAP_MIRROR_V); }, "P", "PM"},
    {"bump", [] { return material_map_bump_set(0.25); }, "MP", "MP"},
    {"smoothing", [] { return material_smoothing_set(1, false); }, "MNP", "MNP"},
};

TEST_F(Accessors, EachEditAsksForWhatItNeedsAndOnlyOnce) {
    for (const Edit& edit : edits)
        EXPECT_FALSE(edit.apply()) << edit.name << " without a material";
    EXPECT_EQ(requests(), "");

    write_test_image("a.tga");
    for (const bool bump : {false, true}) {
        material_with(layer_line("a.tga", "", bump) + leaf_line());
        for (const Edit& edit : edits) {
            EXPECT_TRUE(edit.apply()) << edit.name;
            EXPECT_FALSE(edit.apply()) << edit.name;
            // The edit ran twice, yet its letters may appear only once. Reading them must also
            // empty the list, or the next edit would see them too.
            EXPECT_EQ(requests(), bump ? edit.asks_with_bump : edit.asks) << edit.name;
        }
    }
    // The table set only the height; the width left empty keeps its 200. The anchor below keeps
    // its 0.5 in the same way.
    EXPECT_EQ(material_map_size_get(), (MapPair{200, 5}));
    EXPECT_EQ(material_map_anchor_get(), (MapPair{0, 0.5}));
    EXPECT_EQ(material_map_gap_get(), (MapPair{3, 4}));
    // The turn by 90 degrees shows in the turned axis, while the plain u axis read below stays (1,
    // 0, 0).
    EXPECT_THAT(material_cur_map()->u_turned, vec_near({0, -1, 0}));
    EXPECT_EQ(material_map_uv_axes_get().u, (Vec3{1, 0, 0}));
    EXPECT_EQ(material_cur_block()->flags, SB_DIFFUSE | SB_SPECULAR | SB_GLOW | SB_TRANSPARENT | SB_REFRACTIVE);
}

TEST_F(Accessors, TheMaterialRefractsOnlyWhileItIsTransparent) {
    const Material& material = material_with(leaf_line());
    // An index of 2 or more falls back to 1, which is the value already there, so nothing changes.
    EXPECT_FALSE(material_refraction_set(2.5));
    material_refraction_set(1.25);
    EXPECT_EQ(material_cur_block()->refr_inverse, 0.8);
    // The block has its new index, but without transparency the material is not flagged as
    // refractive.
    EXPECT_EQ(material.flags, 0);
    material_transparency_set({100, 100, 100});
    EXPECT_EQ(material.flags, MAT_TRANSPARENT | MAT_REFRACTIVE);
    material_transparency_set({});
    // Going back to black withdraws only the refractive flag; the transparent flag of the material
    // stays.
    EXPECT_EQ(material.flags, MAT_TRANSPARENT);
}

TEST_F(Accessors, SmoothingMarksTheFacesOfTheCurrentMaterialOnly) {
    // Both faces use the same three vertices and differ only in their material.
    load("2\n" + leaf_line() + leaf_line() + "3  0 0 0  1 0 0  0 1 0\n0\n2\np 0 3 0 1 2\np 1 3 0 1 2\n0\n");
    material_select(1);
    material_smoothing_set(1.6, true);
    // 1.6 radians is just over a right angle. Its cosine, about -0.03, is held at 0.
    EXPECT_EQ(material_at(1).smooth_cos, 0);
    EXPECT_FALSE(face_store()[0].smooth());
    EXPECT_TRUE(face_store()[1].smooth());
    // Marking the face as smooth must not disturb its main axis, here z.
    EXPECT_EQ(face_store()[1].axis(), 2);
    material_smoothing_set(0.00005, true);
    // An angle this small counts as no smoothing: the cosine becomes exactly 1 and the face loses
    // its mark.
    EXPECT_EQ(material_at(1).smooth_cos, 1);
    EXPECT_FALSE(face_store()[1].smooth());
}

} // namespace
