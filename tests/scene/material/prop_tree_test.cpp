/*
 * Checks the property trees of materials: copying, taking nodes out and putting them in,
 * searching, replacing, and undoing edits from a snapshot. A tree starts with its layers, followed
 * by the shader part, and many calls take a TreePart to choose between the whole and the shader
 * alone. Trees hold references to shared textures, so tex_count() serves to show that a dropped
 * tree has let go of its images. Tree shapes are written parent first, with m for a map, c for a
 * checker and e for a leaf.
 */
#include "scene/material/prop_tree.h"

#include "scene/material/textures.h"
#include "support/scene/model_test.h"

namespace {

class PropTrees : public ModelTest {
protected:
    PropTrees() {
        for (const char* name : {"top.tga", "under.tga", "own.tga", "other.tga"})
            write_test_image(name);
    }

    // Only the upper layer has a bump. Together with the shader below, the tree has the shape
    // "mmcmee".
    const std::string layers = layer_line("top.tga", "", 0.5) + layer_line("under.tga");
    const std::string shader = checker_line() + shader_map_line("own.tga") + leaf_line(10) + leaf_line(20);
};

// Colours count only above 1, and the refractive flag needs transparency as well as an index other
// than 1. An index of 2 or of 0 is put back to 1, whereas 1.999 is kept.
TEST(ShadingBlocks, FlagsFollowTheColoursAndTheIndex) {
    const struct {
        ShadingBlock block;
        int flags;
        double index;
    } cases[] = {
        {{.diffuse = {1, 1, 1}, .transparency = {1, 1, 1}}, 0, 1},
        {{.transparency = {2, 0, 0}}, SB_TRANSPARENT, 1},
        {{.diffuse = {0, 2, 0}, .refr_index = 1.5}, SB_DIFFUSE, 1.5},
        {{.transparency = {9, 9, 9}, .refr_index = 1.999}, SB_TRANSPARENT | SB_REFRACTIVE, 1.999},
        {{.transparency = {9, 9, 9}, .refr_index = 2}, SB_TRANSPARENT, 1},
        {{.specular = {0, 0, 2}, .reflection = {3, 0, 0}, .refr_index = 0, .glow = {0, 5, 0}},
         SB_SPECULAR | SB_REFLECTIVE | SB_GLOW,
         1},
    };
    // The cases are copied because prop_block_flags writes to the block.
    for (auto [block, flags, index] : cases) {
        // The result tells whether the flags changed. They start at 0, so the first call returns
        // true just when some flag gets set, and a second call returns false.
        EXPECT_EQ(prop_block_flags(block), flags != 0);
        EXPECT_EQ(block.flags, flags);
        EXPECT_EQ(block.refr_index, index);
        EXPECT_EQ(block.refr_inverse, 1 / index);
        EXPECT_FALSE(prop_block_flags(block));
    }
}

TEST_F(PropTrees, ACopyIsIndependentAndMayLeaveTheLayersOut) {
    PropTree tree = tree_from(layers + shader);
    tree->colour_row = 3;
    const std::string text = tree_text(tree.get());
    PropTree whole = prop_copy_tree(tree.get(), TreePart::all);
    const PropTree part = prop_copy_tree(tree.get(), TreePart::shader);
    // The original goes before the copies are read, so a copy that shared nodes with it would fail
    // here.
    tree.reset();

    EXPECT_EQ(tree_text(whole.get()), text);
    // The selected row is not copied; the copy starts at 0.
    EXPECT_EQ(whole->colour_row, 0);
    EXPECT_EQ(tree_shape(part.get()), "cmee");
    // The full copy holds three images. The shader copy holds only own.tga, the one left after the
    // next reset.
    EXPECT_EQ(tex_count(), 3);
    whole.reset();
    EXPECT_EQ(tex_count(), 1);
}

TEST_F(PropTrees, ACopyOfATreeThatOutlivedTheCacheLoadsItsImagesAgain) {
    const PropTree held = tree_from(shader_map_line("own.tga") + leaf_line());
    tex_free_all();
    // The held node still exists, but its texture was emptied along with the cache and reads as
    // black.
    EXPECT_EQ(tex_texel(*prop_first_map(held.get()), 3, 1), RgbColour{});
    EXPECT_EQ(tex_texel(*prop_first_map(prop_copy_tree(held.get(), TreePart::all).get()), 3, 1), test_texel(3, 1));
}

TEST_F(PropTrees, LayersCanBeMovedAndDeletedWithoutLeavingStaleReferences) {
    PropTree tree = tree_from(layers + shader);
    const PropRef top = tree.get();
    // Unlinking hands over ownership of the node, and its child moves up into the gap. The node
    // itself survives the move, so the reference in top stays valid.
    PropTree taken = prop_node_unlink(tree, top.get());
    // Inserting at the shader part puts the layer below under.tga and above the checker.
    prop_node_insert(prop_shader_part(tree), std::move(taken));
    EXPECT_EQ(tree->as<MapNode>()->tex->name, "under.tga");
    EXPECT_EQ(prop_node_parent(tree.get(), top.get()), tree.get());

    // The returned node is dropped at once. That destroys it, clears the reference and releases
    // its texture.
    prop_node_unlink(tree, top.get());
    EXPECT_EQ(top.get(), nullptr);
    EXPECT_EQ(tex_find("top.tga"), nullptr);
    EXPECT_EQ(tree_shape(tree.get()), "mcmee");

    PropNode* side2 = tree->child->as<CheckerNode>()->child2.get();
    EXPECT_EQ(prop_node_unlink(tree, side2), nullptr) << "a leaf stays";
    const PropTree checker = prop_node_unlink(tree, tree->child.get());
    // The first side of the checker takes its place, while the second side leaves with the
    // checker.
    EXPECT_EQ(tree_shape(tree.get()), "mme");
    EXPECT_TRUE(prop_tree_contains(checker.get(), side2));
    EXPECT_EQ(prop_node_owner(tree, side2), nullptr);
}

TEST_F(PropTrees, SearchesTellLayersFromTheShader) {
    const PropTree tree = tree_from(layers + checker_line() + shader_map_line("own.tga") + leaf_line(90) +
                                    shader_map_line("other.tga") + shader_map_line("top.tga") + leaf_line(40));
    // Layers are passed over. The map is found on the second side of the checker, but the leaf
    // below on the first.
    EXPECT_EQ(prop_first_map(tree.get())->name, "other.tga");
    EXPECT_EQ(prop_first_leaf(tree.get())->diffuse.r, 90);
    // The brighter colour is taken whole; a maximum by component would give (90, 9, 9).
    EXPECT_EQ(prop_leaf_colour_max(tree.get(), {50, 9, 9}), (RgbColour{90, 0, 0}));
    EXPECT_TRUE(prop_tree_has_bump(tree.get(), TreePart::all));
    EXPECT_FALSE(prop_tree_has_bump(tree.get(), TreePart::shader));
}

TEST_F(PropTrees, ReplacingKeepsTheLayersOnRequestAndUpdatesTheMaterial) {
    Material& material = material_with(layers + shader);
    material.leaf_sel = 1;
    prop_tree_replace(tree_from("e 0 0 0  0 0 0  9 9 9  200 200 200  6 1.5"), TreePart::shader);
    EXPECT_EQ(tree_shape(material.tree.get()), "mme");
    EXPECT_EQ(material.flags, MAT_TRANSPARENT | MAT_REFLECTIVE | MAT_REFRACTIVE);
    // The old choice of leaf may not exist in the new tree, so it goes back to the first.
    EXPECT_EQ(material.leaf_sel, 0);
    EXPECT_EQ(requests(), "TP");

    prop_tree_replace(tree_from(leaf_line(7)), TreePart::all);
    EXPECT_EQ(material_cur_block()->diffuse.r, 7);
    // The new leaf is neither transparent nor reflective, yet these two flags stay; only the
    // refractive one is dropped.
    EXPECT_EQ(material.flags, MAT_TRANSPARENT | MAT_REFLECTIVE);
    EXPECT_EQ(requests(), "TMP") << "a bump map went";
    EXPECT_EQ(tex_count(), 0);
}

TEST_F(PropTrees, CancelRestoresTheEditsButNotTheStateOfThePreview) {
    Material& material = material_with(layers + shader);
    material.name = "Brick";
    const std::string before = tree_text(material.tree.get());
    ASSERT_TRUE(material_snapshot_take());
    // The second round shows that restoring does not use up the snapshot.
    for (int round = 0; round < 2; ++round) {
        prop_tree_replace(tree_from(leaf_line()), TreePart::all);
        material.name = "Changed";
        material.flags |= MAT_NO_SHADOW | MAT_HAS_BITMAP;
        material.pick = -1;
        material_snapshot_restore();
        EXPECT_EQ(tree_text(material.tree.get()), before);
        EXPECT_EQ(material.name, "Brick");
        // MAT_NO_SHADOW is an edit and is undone, while the bitmap flag and the pick belong to the
        // preview and stay.
        EXPECT_EQ(material.flags, MAT_HAS_BITMAP);
        EXPECT_EQ(material.pick, -1);
    }

    const Material& other = material_with(leaf_line());
    material_snapshot_restore();
    EXPECT_EQ(tree_shape(other.tree.get()), "e") << "the snapshot is of another material";
    materials_reset();
    // A snapshot that outlived the reset would still hold its images and show up in this count.
    EXPECT_EQ(tex_count(), 0);
}

TEST_F(PropTrees, TheSelectionOpensOnUpdateAndEmptiesWhenItsMaterialGoes) {
    material_with(leaf_line(1)).name = "first";
    material_with(layers + shader).box = {{0, 0, 0}, {2, 4, 6}};
    material_select(1);
    material_node_select(material_cur_tree());
    EXPECT_TRUE(material_node_is(PropKind::magicmap));
    // Selecting a node does not yet open it for editing; material_node_update does that.
    EXPECT_EQ(material_cur_map(), nullptr);
    EXPECT_EQ(material_half_extent(), (Vec3{1, 2, 3}));
    material_node_update();
    EXPECT_EQ(material_cur_tex()->name, "top.tga");

    material_table_remove(0);
    // The second material moves down to index 0.
    EXPECT_EQ(tree_shape(material_at(0).tree.get()), "mmcmee");
    material_table_remove(0);
    EXPECT_EQ(material_cur_record(), nullptr);
    EXPECT_EQ(material_cur_block(), nullptr);
    EXPECT_EQ(material_table_grow(1).front().name, "");
}

} // namespace
