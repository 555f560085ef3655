/*
 * Stores numbers into the slots of property nodes and checks the fields, flags and update requests
 * that follow. `shader_slot_store` limits a value, keeps derived fields in step and asks for
 * updates only where something changed, while `shader_slot_value` reads a slot back. `requests`
 * hands over the pending requests as letters and clears them, so each check sees only what came
 * since the last call.
 */
#include "scene/shader/slots.h"

#include "support/scene/model_test.h"

namespace {

class ShaderSlots : public ModelTest {
protected:
    PropNode& node_of(const std::string& tree) {
        scene_empty();
        PropNode& node = *material_with(tree).tree;
        // Throws away the requests caused by building the material. The returned node lives until
        // the next call, which empties the scene.
        requests();
        return node;
    }

    PropNode& image() {
        write_test_image("image.tga");
        return node_of(shader_map_line("image.tga") + leaf_line());
    }
};

TEST_F(ShaderSlots, EachSlotIsItsOwnFieldAndReadsBackWhatWasStored) {
    // Notes the values of all slots with the tested one replaced, stores, then compares every slot
    // again, so two slots sharing a field would show up. Reading up to 45 also covers numbers past
    // the last slot of each kind.
    const auto check = [&](PropNode& node, int first, int end, double value) {
        for (int slot = first; slot < end; ++slot) {
            std::vector<double> expected;
            for (int other = 0; other < 45; ++other)
                expected.push_back(other == slot ? value : shader_slot_value(node, other));
            shader_slot_store(node, slot, value);
            for (int other = 0; other < 45; ++other)
                EXPECT_DOUBLE_EQ(shader_slot_value(node, other), expected[other]) << slot << " changed " << other;
        }
    };
    check(node_of(leaf_line()), 0, 18, 0.4);
    check(node_of(turbulence_line() + leaf_line()), 0, 10, 0.4);
    // Slots below 9 are left out because they include the axis, which is normalised as a whole:
    // storing one component changes the others.
    check(node_of(checker_line() + leaf_line() + leaf_line()), 9, 18, 0.4);
    PropNode& map = image();
    check(map, 0, 41, 1);
    check(map, 0, 41, 0);
    check(map, 23, 24, 3);
    EXPECT_EQ(map.as<MapNode>()->projection, MapProjection::sphere);

    for (int level = 0; level < 256; ++level)
        EXPECT_EQ(colour_level(level / 255.0), level) << "filling a panel must not darken its colours";
}

TEST_F(ShaderSlots, ALeafKeepsItsFlagsAndThoseOfItsMaterialInStep) {
    PropNode& leaf = node_of(leaf_line());
    const ShadingBlock& block = leaf.as<LeafNode>()->block;
    // The rows build on each other. 0.002 * 255 is below level 1 and changes nothing, while 0.01
    // gives level 2 and sets the specular flag. -4 is limited to 0 and clears it again, and
    // infinity is ignored. `T` appears only when a material flag flips: 0.6 after 0.5 asks for `P`
    // alone. Slot 18 is past the end of a leaf and has no effect.
    const struct {
        int slot;
        double value;
        const char* requests;
        int block_flags, material_flags;
    } steps[] = {
        {3, 0.002, "", 0, 0},
        {3, 0.01, "P", SB_SPECULAR, 0},
        {3, 0.01, "", SB_SPECULAR, 0},
        {3, -4, "P", 0, 0},
        {3, INFINITY, "", 0, 0},
        {10, 0.5, "PT", SB_TRANSPARENT, MAT_TRANSPARENT},
        {10, 0.6, "P", SB_TRANSPARENT, MAT_TRANSPARENT},
        {16, 2.5, "PTM", SB_TRANSPARENT | SB_REFRACTIVE, MAT_TRANSPARENT | MAT_REFRACTIVE},
        {16, 3, "", SB_TRANSPARENT | SB_REFRACTIVE, MAT_TRANSPARENT | MAT_REFRACTIVE},
        {16, 1, "PTM", SB_TRANSPARENT, MAT_TRANSPARENT},
        {8, 1, "PT", SB_TRANSPARENT | SB_REFLECTIVE, MAT_TRANSPARENT | MAT_REFLECTIVE},
        {18, 1, "", SB_TRANSPARENT | SB_REFLECTIVE, MAT_TRANSPARENT | MAT_REFLECTIVE},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << step.value << " into " << step.slot);
        shader_slot_store(leaf, step.slot, step.value);
        EXPECT_EQ(requests(), step.requests);
        EXPECT_EQ(block.flags, SB_DIFFUSE | step.block_flags);
        EXPECT_EQ(material_at(0).flags & (MAT_TRANSPARENT | MAT_REFRACTIVE | MAT_REFLECTIVE), step.material_flags);
        EXPECT_DOUBLE_EQ(block.refr_index * block.refr_inverse, 1);
    }
}

TEST_F(ShaderSlots, WhatIsDerivedFromAFieldFollowsIt) {
    auto& cells = *node_of(checker_line() + leaf_line() + leaf_line()).as<CheckerNode>();
    // Size 5 gives a frequency of 1 / 5, and the threshold of 7 is limited to 1.
    for (const auto& [slot, value] : {std::pair(3, 1), {9, 5}, {13, 7}, {17, 10}})
        shader_slot_store(cells, slot, value);
    EXPECT_THAT(cells.axis2, vec_near(normalised({1, 1, 0})));
    EXPECT_THAT((Vec3{cells.freq.x, cells.threshold.y, cells.half.z}), vec_near({0.2, 1, 15}));

    auto& map = *image().as<MapNode>();
    const Vec3 unturned = map.u_turned;
    // The angle is cut to whole degrees. At 90.7 the dot product would be about -0.012 and miss
    // the tolerance, at 90 it is zero.
    shader_slot_store(map, 12, 90.7);
    EXPECT_NEAR(dot(map.u_turned, unturned), 0, 1e-5);
    EXPECT_EQ(requests(), "P");
    // A fifth of the value is stored, so 2 gives a bump of 0.4. From then on a turn also asks for
    // `M`, which the turn before did not, and 400 degrees is limited to 360.
    shader_slot_store(map, 15, 2);
    shader_slot_store(map, 12, 400);
    EXPECT_EQ(requests(), "PMPM") << "a bump map that moves is mapped again";
    EXPECT_EQ(std::tuple(map.bump, map.angle), std::tuple(0.4, 360));
    shader_slot_store(map, 19, 1);
    shader_slot_store(map, 28, 1);
    EXPECT_EQ(std::tuple(map.key_to.g, map.tint.g), std::tuple(255, 255));
}

} // namespace
