/*
 * Checks the compact shader file: a header, the records of the graph, a `!#` line and the text of
 * the property tree. Files are written from text and read with `shader_read`, which has to bind
 * each primitive record to a node of the tree by its index. The rest goes through a scene, where a
 * material names its shader, keeps a tree of its own and may take images from the shader. Faulty
 * files must be refused or reported without harm to the scene that uses them.
 */
#include "scene/shader/shader_file.h"

#include "foundation/folders.h"
#include "foundation/message_ids.h"
#include "scene/material/textures.h"
#include "scene/shader/attach.h"
#include "scene/shader/graph.h"
#include "support/foundation/faults.h"
#include "support/scene/model_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using enum ShaderNodeKind;

// Six lines long. The line numbers expected in the damage reports count from here.
const std::string header = "!# test\n\"one\" \"Two words\"\n1 2 300 400\n5 6 70 80\n0.000000 1.000000 2.500000\n9999\n";

// Takes six lines in the file. `index` is the place in binding order and has to be unique among
// the primitives of a file.
std::string primitive(int id, ShaderNodeKind kind, int index) {
    return text_format("> %d %d 0 0\n 0 0 0 0\n 0\n %d 0\n -1 -1\n 0\n", id, kind, index);
}

/// A shader whose graph has just these primitives, in binding order.
std::string shader_of(std::initializer_list<ShaderNodeKind> kinds, const std::string& tree) {
    std::string text = header;
    int index = 0;
    for (const ShaderNodeKind kind : kinds) {
        // Ids start at 1 and indices at 0, so the second primitive has id 2 and index 1.
        text += primitive(index + 1, kind, index);
        ++index;
    }
    return text + "!#\n" + tree;
}

// `node` is a position in `doc.nodes`, not an id. The red level tells the leaves apart, as
// `leaf_line(2)` gives a leaf with red 2.
int bound_red(const ShaderDoc& doc, int node) {
    return doc.nodes[node]->primitive.as<LeafNode>()->block.diffuse.r;
}

class ShaderFiles : public ModelTest {
protected:
    static ShaderFile read(const std::string& text, ShaderRead what = ShaderRead::with_tree,
                           std::optional<FaceHit> picked = std::nullopt) {
        write_file("test.ash", text);
        return shader_read("test.ash", what, picked);
    }

    /// Opens a scene of one material.
    Material& open(std::string_view shader, const std::string& tree) {
        // Emptying the scene first makes the loaded material number 0 again, and clearing the
        // errors keeps reports of an earlier scene out of the checks.
        scene_empty();
        errors.clear();
        load(text_format("1\n##-S \"%s\"\n%s0 0 0 0\n", shader, tree));
        return material_at(0);
    }

    static std::vector<std::string> images_of(const Material& material) {
        std::vector<std::string> names;
        prop_tree_each<MapNode>(material.tree.get(), [&](const MapNode& map) {
            // The suffix shows whether a map counts as a layer, which the image name alone would
            // not tell.
            names.push_back(map.tex->name + (prop_is_layer(map) ? " layer" : ""));
        });
        return names;
    }
};

TEST_F(ShaderFiles, EveryKindOfRecordIsWrittenAsItWasRead) {
    // An input list is a count and then one source id per slot, with -1 for an empty slot. In node
    // 8, slot 0 comes from node 3 and slot 10 from node 7.
    const std::string graph =
        "> 1 1 0 1 \"Base colour\"\n   1 2 3 4\n    0\n   1 1\n   -1 -1\n   0\n   255 0 128\n"
        "> 2 4 0 2\n   5 6 7 8\n    0\n   0 0\n   -1 -1\n   0.0500\n   -3.25 1500\n"
        "> 3 3 103 0\n   0 0 0 0\n    2 2 6\n   0 0\n   -1 -1\n   0.000500\n"
        "> 4 5 0 0\n   0 0 0 0\n    1 3\n   0 0\n   0 1\n   1\n   0.500\n"
        "> 5 7 0 0\n   0 0 0 0\n    0\n   0 0\n   -1 -1\n   0\n   \"a b.tga\"\n"
        "> 6 9 0 0\n   0 0 0 0\n    0\n   1 0\n   -1 -1\n   0\n   45\n"
        "> 7 10 0 0\n   0 0 0 0\n    0\n   0 0\n   -1 -1\n   0\n   0 1\n   1 3\n   0 0.250 1\n"
        "> 8 51 0 0\n   0 0 0 0\n    12 3 -1 -1 -1 -1 -1 -1 -1 -1 -1 7 -1\n   0 0\n   -1 -1\n   0\n"
        "> 9 50 0 0\n   0 0 0 0\n    19 1 1 1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 8\n"
        "   1 0\n   -1 -1\n   0\n!#\n";
    const std::string text = header + graph + tree_text(tree_from(turbulence_line() + leaf_line()).get());
    const ShaderFile shader = read(text);
    ASSERT_TRUE(shader.doc && shader.tree) << errors.text();
    ASSERT_TRUE(shader_write(shader.doc.get(), shader.tree.get(), "out.ash"));
    const std::string written = read_file("out.ash");
    EXPECT_THAT(written, testing::StartsWith("!# "));
    // The comparison starts at the first line end, because the writer puts its own text after `!#
    // `.
    EXPECT_EQ(written.substr(written.find('\n')), text.substr(text.find('\n')));

    const ShaderNode& swatch = *shader.doc->nodes[0];
    // Node 1 feeds slots 0, 1 and 2 of the leaf. Its outputs run from the newest link to the
    // oldest, so slot 2 is in front.
    EXPECT_EQ(swatch.outputs.front()->slot, 2);
    EXPECT_EQ(swatch.outputs.back()->slot, 0);

    // Takes out id 3, which read from node 2 and fed nodes 4 and 8. Later positions move down by
    // one: `nodes[2]` is now id 4 and `nodes[6]` is id 8. That one lost slot 0, and its other link
    // keeps slot number 10.
    shader_node_remove(*shader.doc, *shader.doc->nodes[2]);
    EXPECT_TRUE(shader.doc->nodes[1]->outputs.empty());
    EXPECT_TRUE(shader.doc->nodes[2]->inputs.empty());
    EXPECT_EQ(shader.doc->nodes[6]->inputs.front()->slot, 10);
}

TEST_F(ShaderFiles, BindingVisitsSideTwoFirstAndLetsGoOfAFreedTree) {
    // In the tree, side one is the turbulence with leaf 1 and side two is leaf 2. The graph lists
    // a leaf right after the checker, so index 1 must bind to red 2 and index 3 to red 1.
    ShaderFile shader = read(
        shader_of({checker, leaf, turbulence, leaf}, checker_line() + turbulence_line() + leaf_line(1) + leaf_line(2)));
    ASSERT_TRUE(shader.doc) << errors.text();
    EXPECT_EQ(bound_red(*shader.doc, 1), 2);
    EXPECT_EQ(bound_red(*shader.doc, 3), 1);
    // The graph does not own the tree. Its handles turn null when the tree goes, so the document
    // may outlive it.
    shader.tree.reset();
    EXPECT_FALSE(shader.doc->nodes[0]->primitive);
}

TEST_F(ShaderFiles, DamageIsReportedAndNeverFatal) {
    const std::string tree = "!#\n" + leaf_line(), good = primitive(1, leaf, 0);
    const struct {
        std::string text;
        bool usable;
        const char* report;
    } cases[] = {
        {header + tree, false, ""},
        {header + good, false, ""},
        {header + good + "!#\n", false, ""},
        {header + primitive(1000, leaf, 0) + tree, true, "1000"},
        {header + good + "> 2 2 0 0  0 0 0 0  2 77 5000  0 0 -1 -1 0\n" + tree, true, "node 5000"},
        {header + good + "> 2 10 0 0  0 0 0 0  0  0 0 -1 -1 0  0 1 0 2000000000 1\n" + tree, false,
         "'test.ash' of the library is damaged at line 13"},
        // A number that is missing or runs into letters would shift every later field.
        {header + good + "> 2 50 0 0\n 1 x\n 0\n 1 0\n -1 -1\n 0\n" + tree, false, "damaged at line 14"},
        {header + good + "> 2 50 0 0\n 0 0 0 0\n 1 x\n 1 0\n -1 -1\n 0\n" + tree, false, "damaged at line 15"},
        {header + good + "> 2 50 0 0\n 0 0 0 0\n 0\n 1 0\n -1 -1\n abc\n" + tree, false, "damaged at line 18"},
        {header + good + "> 2 50 0 0\n 0 0 0 0\n 0\n 1 0\n -1 -1\n 0.49x8039\n" + tree, false, "damaged at line 18"},
        {header.substr(0, header.size() - 5) + "99x9\n" + good + tree, false, "damaged at line 6"},
        {header + good + "junk\n" + tree, false, "damaged at line 13"},
        {header + primitive(1, leaf, 40) + tree, false, "MAX TAB too small"},
        {header + good + primitive(2, leaf, 0) + tree, false, "tab_ass deja utilise"},
        {header + primitive(1, checker, 0) + tree, false, "Error Associate qx7 LEAF,shader test.ash"},
        {shader_of({turbulence}, turbulence_line() + leaf_line()), false, "No associate qx7 LEAF,shader test.ash"},
    };
    for (const auto& damage : cases) {
        errors.clear();
        const ShaderFile shader = read(damage.text);
        EXPECT_EQ(shader.doc != nullptr, damage.usable) << damage.text;
        EXPECT_EQ(shader.tree != nullptr, damage.usable) << damage.text;
        // An empty `report` means silence is expected. The substring check below cannot show that,
        // since every text contains the empty string.
        EXPECT_EQ(errors.empty(), !*damage.report) << damage.text;
        EXPECT_THAT(errors.text(), HasSubstr(damage.report));
    }
}

TEST_F(ShaderFiles, ATreeAloneIsAShaderTooAndAFailedWriteLeavesNothing) {
    const PropTree tree = tree_from(leaf_line(9));
    {
        // The fault strikes when the file is closed, after the content was written, and lasts
        // until the end of this block. Even so late a failure has to be reported and must leave no
        // partial file.
        const FileFault fault(FileOperation::close);
        EXPECT_FALSE(shader_write(nullptr, tree.get(), "plain.ash"));
    }
    EXPECT_THAT(errors.numbers(), ElementsAre(Error::file_not_created));
    EXPECT_THAT(list_files(), ElementsAre("shaders"));

    ASSERT_TRUE(shader_write(nullptr, tree.get(), "plain.ash"));
    const ShaderFile shader = shader_read("plain.ash", ShaderRead::with_tree);
    // With no document given, the file holds only a tree. It reads back without a graph, and that
    // is not an error.
    EXPECT_EQ(shader.doc, nullptr);
    EXPECT_EQ(tree_text(shader.tree.get()), tree_text(tree.get()));
}

TEST_F(ShaderFiles, ADroppedShaderLaysItsImagesOnThePickedFace) {
    write_test_image("shaders/a.tga");
    // The one face has its corners at x = 5 and its normal along +x, so the picked point (5, 0.25,
    // 0.5) lies in it. The image must be centred on that point and projected along -x, against the
    // normal.
    load("1\n" + leaf_line() + "3  5 0 0  5 1 0  5 0 1\n0\n1\np 0 3 0 1 2\n0\n");
    material_select(0);
    const ShaderFile shader = read(shader_of({magicmap, leaf}, layer_line("a.tga") + leaf_line()),
                                   ShaderRead::with_tree, FaceHit{0, {5, 0.25, 0.5}});
    const MapNode* map = shader.doc->nodes[0]->primitive.as<MapNode>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->origin, (Vec3{5, 0.25, 0.5}));
    EXPECT_THAT(map->proj_axis, vec_near({-1, 0, 0}));
}

TEST_F(ShaderFiles, ASceneTakesTheShadersImagesButKeepsItsLayers) {
    for (const char* name : {"shaders/one.tga", "shaders/two.tga", "shaders/cell.tga", "poster.tga"})
        write_test_image(name);
    write_file("shaders/brick.ash",
               shader_of({checker, magicmap, leaf, leaf}, checker_line() + shader_map_line("one.tga") + leaf_line() +
                                                              shader_map_line("two.tga") + leaf_line()));
    // The scene's own tree: a layer above the checker, which the shader knows nothing of, then a
    // map on each side where the shader has one too. The first layer must stay, while the two maps
    // below the checker are open to the shader's images.
    const auto tree = [](std::string_view second) {
        return layer_line("poster.tga") + checker_line() + layer_line("old.tga") + leaf_line(1) +
               shader_map_line(second) + leaf_line(2);
    };
    write_file("shaders/-shaders.lst", "0 > Walls brick.ash \"Of brick.ash\"");
    // There is no `brick_2.ash`; the numbered name falls back to `brick.ash`, whose title comes
    // from the list file.
    Material& material = open("brick_2.ash", tree("old.tga"));
    EXPECT_THAT(images_of(material), ElementsAre("poster.tga layer", "one.tga", "two.tga"));
    EXPECT_EQ(material.shader_title, "Of brick.ash");
    ASSERT_TRUE(material.shader) << errors.text();

    // Static so that the hook, which captures nothing, can count in it.
    static int panels_closed;
    panels_closed = 0;
    scene_hooks().on_shader_doc_freed = [](ShaderDoc&) { ++panels_closed; };
    material_select(0);
    material_snapshot_take();
    // Replacing the tree frees the nodes the shader was bound to, so restoring the snapshot has to
    // bind it anew. Position 3 is the leaf of side one, with red 1.
    prop_tree_replace(tree_from(leaf_line()), TreePart::all);
    material_snapshot_restore();
    EXPECT_EQ(bound_red(*material.shader, 3), 1) << "Cancel binds the shader to the restored tree";
    EXPECT_EQ(panels_closed, 1);

    // The shader's own picker offers one texture, which the user may have chosen in place of the shader's.
    write_file("shaders/brick.cpk", "80 40 1 1 \"\" nil N N nil  1 2 3 Cell cell.tga");
    // `cell.tga` stays because the picker offers it, whereas `old.tga` above had to give way to
    // `two.tga`. Opening this scene also releases the document of the one before, which brings the
    // count to 2.
    EXPECT_THAT(images_of(open("brick.ash", tree("cell.tga"))), ElementsAre("poster.tga layer", "one.tga", "cell.tga"));
    EXPECT_EQ(panels_closed, 2);
    EXPECT_TRUE(errors.empty()) << errors.text();
}

TEST_F(ShaderFiles, ASceneOpensAsSavedWhenItsShaderIsMissingOrNoLongerFits) {
    write_test_image("mine.tga");
    const std::string map = shader_map_line("new.tga");
    write_file("outside.ash", shader_of({leaf}, leaf_line()));
    write_file("shaders/more.ash", shader_of({leaf}, map + map + leaf_line()));
    write_file("shaders/other.ash", shader_of({turbulence, leaf}, turbulence_line() + map + leaf_line()));
    // A shader that is absent, or named by a path out of the shaders folder with either kind of
    // slash, is passed over silently. One that is found but does not match the scene's tree is
    // reported.
    const std::pair<const char*, const char*> cases[] = {
        {"absent.ash", ""},
        {"../outside.ash", ""},
        {"..\\outside.ash", ""},
        {"more.ash", "traite_block_map error 1"},
        {"other.ash", "Error Associate qx7 LEAF,shader other.ash"},
    };
    for (const auto& [name, report] : cases) {
        const Material& material = open(name, layer_line("mine.tga") + leaf_line());
        EXPECT_EQ(material.shader, nullptr) << name;
        // The name is kept even though nothing was attached, so the material still says which
        // shader it had.
        EXPECT_EQ(material.shader_file, name);
        EXPECT_THAT(images_of(material), ElementsAre("mine.tga layer"));
        EXPECT_EQ(errors.empty(), !*report) << name;
        EXPECT_THAT(errors.text(), HasSubstr(report));
    }
}

TEST_F(ShaderFiles, ADamagedShaderIsReportedOnceWithItsLineAndTheSceneOpens) {
    std::string damaged = shader_of({leaf}, leaf_line());
    damaged.replace(damaged.find(" 0 0 0 0\n"), 9, " 1 x\n");
    write_file("shaders/damaged.ash", damaged);
    scene_empty();
    ASSERT_TRUE(
        load(text_format("2\n##-S \"damaged.ash\"\n%s##-S \"damaged.ash\"\n%s0 0 0 0\n", leaf_line(1), leaf_line(2))));
    // Two materials name the same file, yet one report is expected, and each keeps its own tree.
    ASSERT_EQ(errors.reports().size(), 1u) << errors.text();
    EXPECT_EQ(errors.numbers(), std::vector{Error::shader_damaged});
    EXPECT_EQ(std::tuple(errors.reports()[0].file, errors.reports()[0].line), std::tuple("damaged.ash", 8));
    for (int index : {0, 1}) {
        EXPECT_EQ(material_at(index).shader, nullptr);
        EXPECT_EQ(tree_text(material_at(index).tree.get()), tree_text(tree_from(leaf_line(index + 1)).get()));
    }
}

TEST_F(ShaderFiles, ImagesAreFoundWhereverTheyHaveMoved) {
    write_file("Maps/Wood/.keep", "");
    write_test_image("Maps/Wood/OAK.TGA", 3, 3);
    write_test_image("shaders/both.tga");
    write_test_image("both.tga");
    write_test_image("near.tga");
    const struct {
        const char *image, *folder, *found_image;
        std::string found_folder;
        // `OAK.TGA` is found although the scene has another case and a `.DAT` ending, and the name
        // on disk replaces the saved one. `both.tga` exists in two places, and the shaders folder
        // comes before the scene's.
        int flags;
    } cases[] = {
        {"oak.tga.DAT", "maps\\wood", "OAK.TGA", "maps\\wood", MAP_FREE_ASPECT},
        {"both.tga", "C:\\Old\\Maps", "both.tga", folder.path("shaders"), 0},
        {"near.tga", "", "near.tga", folder.path(), 0},
    };
    for (const auto& expected : cases) {
        const MapNode& map = *open("", layer_line(expected.image, expected.folder) + leaf_line()).tree->as<MapNode>();
        EXPECT_TRUE(map.tex->loaded()) << expected.image;
        EXPECT_EQ(std::tuple(map.tex->name, map.tex->folder, map.map_flags),
                  std::tuple(expected.found_image, expected.found_folder, expected.flags));
    }

    const Material& material = open("", layer_line("lost.tga", "D:\\Maps") + leaf_line());
    EXPECT_THAT(errors.numbers(), ElementsAre(Error::image_not_found));
    // An image that was not found keeps its name and folder in the tree, so saving the scene does
    // not lose the reference.
    EXPECT_THAT(tree_text(material.tree.get()), HasSubstr("\"lost.tga\" \"D:\\Maps\""));

    errors.clear();
    write_file("photo.jpg", "\xff\xd8\xff\xe0\0\x10JFIF\0");
    open("", layer_line("photo.jpg", "") + leaf_line());
    EXPECT_THAT(errors.numbers(), ElementsAre(Error::image_unreadable)) << "it is there, in a format not read";
}

} // namespace
