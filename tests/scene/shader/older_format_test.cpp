/*
 * Feeds text in the older shader format to the reader, first as single records and then as whole
 * files. The early tests stop at the graph, after `shader_read_keywords` has built the nodes and
 * `shader_read_fixup` has finished them. The later ones let `shader_read` compile the graph to a
 * tree, then carry it through a saved scene and through the compact format, where each node must
 * still find its primitive.
 */
#include "scene/shader/older/older_format.h"

#include "foundation/message_ids.h"
#include "foundation/tokenizer.h"
#include "scene/shader/shader_file.h"
#include "support/scene/model_test.h"
#include "support/scene/shader_text.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using enum ShaderNodeKind;

class OlderShader : public ModelTest {
protected:
    /// Up to where it would be compiled.
    const ShaderDoc& graph_of(const std::string& text) {
        errors.clear();
        doc = shader_doc_create();
        // The two readers are given no input, they take their tokens from whatever the tokenizer
        // has open. This object must therefore live until both are done, and the second runs only
        // if the first succeeds.
        const TokInput input = tok_open_memory(text, TokEof::ok);
        EXPECT_TRUE(shader_read_keywords(*doc) && shader_read_fixup(*doc));
        // The reference is good until the next call, which replaces the document.
        return *doc;
    }

    const ShaderNode& node(int id) const { return shader_node(*doc, id); }

    // The header and node 1, the root control that a graph needs. Records added by the tests start
    // at id 2.
    const std::string start = older_header + older_record("controle button", 1, "control name : ROOT\n");
    ShaderDocPtr doc;
};

TEST_F(OlderShader, ReadsEveryKindOfRecord) {
    graph_of(
        start +
        older_record("special picker", 2,
                     "rectangle : 10,100,50,124\nred : 65535\ngreen : 256\nblue : 255\noutput format : 1\n") +
        older_record("controle scrollbar", 3,
                     "Rectangle : 10,150,186,166\ncontrol min : -1\ncontrol max : 2.5\ncontrol current : 0.5\n"
                     "control step : 0.1\ncontrol name : \"Rugosit\x82\"\n") +
        older_record("special printer", 4, "destrect : 0,136,8,146\nvaleur :\nuser func : 3\n") +
        older_record("special boussole", 5, "orig : 1,2\nlastpos : 3,4\nangle : 30\ninput format : 1\nnom : nil\n") +
        older_record("special table", 6,
                     "miny : 1\nmaxy : 4\ncouleur de fond : 1,2,3\ncouleur de l'onde : 4,5,6\nspline : 0\n"
                     "save param : 1\nfragmentation : 0.5\nn_dim : 1\ntaille : 3\n1 2.5\n4\n") +
        older_record("fonction ==", 7, "text :   Both alike\n", {3, 4}) +
        older_record("special diode", 8, "value : 1\nlimit : 0.25\n", {7}) +
        older_record("controle checkbox", 9, "control min : 0\ncontrol current : 1\nnom : d\x82tourage\n"));
    EXPECT_EQ(errors.text(), "");
    EXPECT_EQ(doc->window, (ShaderRect{10, 60, 300, 230}));
    EXPECT_EQ(doc->picker, (ShaderRect{8, 60, 288, 40}));
    // Node 1 was read first but stands last in `nodes`, so a position there says nothing about the
    // id; `node` looks nodes up by id instead.
    EXPECT_EQ(doc->root, doc->nodes.back().get());
    // The tops of the controls do not all carry over as written: the picker keeps 100, but the
    // scrollbar goes from 150 to 180 and the printer from 136 to 174.
    EXPECT_THAT((std::array{node(2).rect.y, node(3).rect.y, node(4).rect.y}), ElementsAre(100, 180, 174));
    // Colours are stored in 16 bits and only the high byte is kept: 65535 gives 255, 256 gives 1
    // and 255 gives 0.
    EXPECT_EQ(std::tuple(node(2).rgb, node(2).out_format), std::tuple(RgbColour{255, 1, 0}, 1));
    // The name is matched with its accented letter as the single byte 0x82, and the quotes around
    // it do not count.
    EXPECT_EQ(std::tuple(node(3).min, node(3).max, node(3).name_kind), std::tuple(-1, 2.5, ShaderParamName::rugosite));
    // The printer's `valeur` is empty, and 0.5 is what the scrollbar before it had as `control
    // current`.
    EXPECT_EQ(node(4).value, 0.5) << "the value before";
    EXPECT_EQ(std::tuple(node(5).value, node(5).name_kind), std::tuple(30, ShaderParamName::none));
    // `taille` announces three values, which may be spread over several lines.
    EXPECT_THAT(node(6).values, ElementsAre(1, 2.5, 4));
    EXPECT_EQ(ShaderFunction{node(7).subkind}, ShaderFunction::equal);
    // The blanks after the colon are dropped, those inside the text stay.
    EXPECT_EQ(node(7).name, "Both alike");
    EXPECT_EQ(std::tuple(node(8).threshold, node(8).inputs.at(0)->source), std::tuple(0.25, &node(7)));
    EXPECT_EQ(std::tuple(node(9).value, node(9).name_kind), std::tuple(1, ShaderParamName::detourage));
}

TEST_F(OlderShader, FaultsAreReportedAndReadingGoesOn) {
    // An unknown object is reported once and its properties are passed over. In a known object an
    // unknown property gives two reports, and a known one that does not belong there, such as
    // `red` in a diode, gives one.
    const std::pair<std::string, std::vector<Error>> cases[] = {
        {older_record("special teapot", 2, "spout : 1\n"), {Error::unknown_keyword}},
        {older_record("special diode", 2, "spout : 1\n"), {Error::unknown_keyword, Error::keyword_not_allowed}},
        {older_record("special diode", 2, "red : 1\n"), {Error::keyword_not_allowed}},
        {older_record("special diode", 1000), {Error::node_id_too_large}},
        {older_record("fonction pow", 2, "", {1}), {Error::wrong_connection_count}},
        {older_record("qx7 leaf", 2, "", {1}), {Error::wrong_connection_count}},
        {older_record("fonction +", 2, "", {1, -4, 1}), {Error::link_to_unknown_node}},
        {older_record("controle radio", 2, "nom : root\n"), {Error::second_root_control}},
        {"OBJET : special diode\nnombre de connexions : 1\nlimit : 1\n", {Error::connection_list_missing}},
    };
    for (const auto& [record, expected] : cases) {
        SCOPED_TRACE(record);
        // The faulty record stands between two good ones. Printer 9 getting its value shows that
        // reading picked up again at the next record, and the root must still be node 1 even after
        // a second root was offered.
        graph_of(start + record + older_record("special printer", 9, "valeur : 7\n"));
        EXPECT_THAT(errors.numbers(), ElementsAreArray(expected));
        EXPECT_EQ(node(9).value, 7);
        EXPECT_EQ(doc->root, &node(1));
    }
    graph_of(older_header + older_record("special printer", 9));
    EXPECT_THAT(errors.numbers(), ElementsAre(Error::no_root_control));
}

TEST_F(OlderShader, APictureMayNameThePanelOrBeItsBackground) {
    const auto picture_record = [](std::string_view name, int width) {
        return older_record("special picture", 2, text_format("rectangle : 0,0,%d,228\nfilename : %s\n", width, name));
    };
    // A picture with such a name selects the panel instead of being drawn: the ending `TYPE3`
    // gives 10 and no number gives 2. Upper and lower case are alike, and the node is taken out of
    // the graph.
    EXPECT_EQ(graph_of(start + picture_record("TRANSPARENTTYPE3.pict", 10)).panel_id, 10);
    EXPECT_EQ(graph_of(start + picture_record("transparenttype", 10)).panel_id, 2);
    EXPECT_EQ(doc->nodes.size(), 1u);
    // Width decides whether a picture is the background: 295 leaves it a node of its own, while
    // 296 moves it to the document and leaves just the root in `nodes`.
    EXPECT_FALSE(graph_of(start + picture_record("oak.tga", 295)).background);
    EXPECT_EQ(node(2).picture, "oak.tga");
    EXPECT_TRUE(graph_of(start + picture_record("oak.tga", 296)).background);
    EXPECT_EQ(doc->nodes.size(), 1u);
}

TEST_F(OlderShader, CompilesAndKeepsItsMeaningThroughASceneAndTheCompactFormat) {
    write_file("shaders/old.ash", older_tiles());
    // The same call reads both formats; for this one it also compiles the graph, as the file
    // brings no tree.
    ShaderFile shader = shader_read("shaders/old.ash", ShaderRead::with_tree);
    ASSERT_EQ(tree_shape(shader.tree.get()), "tcee") << errors.text();
    const auto& cells = *shader.tree->child->as<CheckerNode>();
    EXPECT_THAT(shader.tree->as<TurbulenceNode>()->curve.values, ElementsAre(0, 1, 0));
    EXPECT_TRUE(cells.has_curves() && !cells.smoothed);
    EXPECT_EQ(cells.child2->as<LeafNode>()->block.diffuse, (RgbColour{255, 0, 0}));
    EXPECT_EQ(std::tuple(shader.doc->panel_id, shader.doc->picker.x, shader.doc->picker.y), std::tuple(1, 22, 45));
    // Compilation must leave none of the kinds that exist only to be worked out or passed through.
    for (const auto& left : shader.doc->nodes)
        EXPECT_TRUE(left->kind != noise && left->kind != older_function && left->kind != argument);

    // The scene holds its own text of the tree and only names the shader. Loading reads the shader
    // again and binds it to the scene's tree, hence the comparison with nodes of `material_at(0)`
    // below.
    load(text_format("1\n##-S \"old.ash\"\n%s0 0 0 0\n", tree_text(shader.tree.get())));
    ASSERT_TRUE(material_at(0).shader) << errors.text();
    EXPECT_EQ(shader_node(*material_at(0).shader, older_red_leaf).primitive.get(),
              material_at(0).tree->child->as<CheckerNode>()->child2.get());

    ASSERT_TRUE(shader_write(shader.doc.get(), shader.tree.get(), "new.ash"));
    const ShaderFile written = shader_read("new.ash", ShaderRead::with_tree);
    ASSERT_TRUE(written.doc);
    // The table that shaped the noise must now feed the curve slot of the turbulence directly, and
    // that link has to survive the compact file.
    const ShaderLink& to_curve = *shader_node(*written.doc, older_noise_table).outputs.at(0);
    EXPECT_EQ(std::tuple(to_curve.dest->kind, to_curve.slot), std::tuple(turbulence, 10));
    EXPECT_EQ(errors.text(), "");
}

TEST_F(OlderShader, FitsASavedSceneAlthoughItsMagicmapHasNoImageAndIsNotSaved) {
    // These are the node ids written to the file; `root` is 1 because `start` has already used
    // that id.
    enum { root = 1, zero, image, map, under };
    // Fills the first `count` slots from the one zero printer and puts the remaining sources after
    // them. For the magicmap that is slots 0 to 40, the parent in 41 and the picture in 42.
    const auto zeros_then = [](int count, std::initializer_list<int> last) {
        std::vector<int> inputs(count, zero);
        inputs.insert(inputs.end(), last);
        return inputs;
    };
    write_file("shaders/old.ash", start + older_record("special printer", zero, "valeur : 0\n") +
                                      older_record("special picture", image, "filename : oak.tga\n") +
                                      older_record("qx7 magicmap", map, "", zeros_then(41, {root, image})) +
                                      older_record("qx7 leaf", under, "", zeros_then(18, {map})));
    const ShaderFile shader = shader_read("shaders/old.ash", ShaderRead::with_tree);
    ASSERT_EQ(tree_shape(shader.tree.get()), "me") << errors.text();

    // The magicmap is left out of the saved text, so the scene's tree begins with the leaf while
    // the graph still has two primitives. Association must skip the map without an error and bind
    // the leaf to the top node.
    load(text_format("1\n##-S \"old.ash\"\n%s0 0 0 0\n", tree_text(shader.tree.get())));
    EXPECT_EQ(errors.text(), "");
    ASSERT_TRUE(material_at(0).shader);
    EXPECT_FALSE(shader_node(*material_at(0).shader, map).primitive);
    EXPECT_EQ(shader_node(*material_at(0).shader, under).primitive.get(), material_at(0).tree.get());
}

TEST_F(OlderShader, AFileCutAnywhereGivesAWholeShaderOrNone) {
    const std::string text = older_tiles();
    for (std::size_t length = 0; length < text.size(); length += 23) {
        write_file("cut.ash", text.substr(0, length));
        const ShaderFile shader = shader_read("cut.ash", ShaderRead::with_tree);
        // A cut near the end may still leave everything that matters, so success is not ruled out.
        // What is ruled out is a document without its full tree, or the full tree without a
        // document.
        EXPECT_EQ(shader.doc != nullptr, tree_shape(shader.tree.get()) == "tcee") << length;
    }
}

} // namespace
