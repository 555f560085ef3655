/*
 * Builds shader graphs node by node in memory and checks what `shader_compile` makes of them: a
 * property tree whose nodes are bound to the graph, or null with an error reported. The fixture
 * owns one document whose root is a button, and its helpers append nodes and links, so the order
 * of the `feed` calls decides which slot each source lands in. The first test also associates the
 * compiled graph with a copy of its tree.
 */
#include "scene/shader/binding.h"

#include "foundation/message_ids.h"
#include "scene/shader/graph.h"
#include "support/scene/model_test.h"

#include <functional>

namespace {

using testing::ElementsAre;
using enum ShaderNodeKind;

class ShaderCompile : public ModelTest {
protected:
    ShaderCompile() { start(); }

    // Runs for the fixture and again before each table case, so a graph begins with nothing but
    // its root and no error is left from the case before.
    void start() {
        doc = shader_doc_create();
        doc->root = &add(button);
        errors.clear();
    }

    ShaderNode& add(ShaderNodeKind kind) {
        ShaderNode& node = shader_node_alloc(*doc);
        node.kind = kind;
        return node;
    }

    static ShaderNode& feed(ShaderNode& dest, ShaderNode& source) {
        // The input count is the next free slot, so sources fill slots in call order. Returning
        // `dest` lets calls nest: `feed(feed(a, b), c)` puts b in the slot before c.
        shader_link_connect(shader_link_alloc(dest, static_cast<int>(dest.inputs.size()), 0), source);
        return dest;
    }

    /// A primitive whose slot n is fed the constant `first` + n / 100.
    ShaderNode& primitive(ShaderNodeKind kind, int constants, double first = 0) {
        ShaderNode& node = add(kind);
        for (int slot = 0; slot < constants; ++slot)
            feed(node, add(printer)).inputs.back()->source->value = first + slot / 100.0;
        return node;
    }

    ShaderNode& curve(std::vector<double> values) {
        ShaderNode& node = add(table);
        node.values = std::move(values);
        return node;
    }

    ShaderDocPtr doc;
};

TEST_F(ShaderCompile, BuildsTheTreeThatAssociationBindsAgain) {
    // Eighteen constants fill slots 0 to 17 with 1.00 to 1.17, which leaves slot 18 for the
    // parent, here the root. The curves follow in 19 to 21.
    ShaderNode& top = feed(primitive(checker, 18, 1), *doc->root);
    top.subkind = 2;
    top.value = 1;
    feed(feed(feed(top, curve({1, 2})), curve(std::vector(30, 3.0))), curve({4}));
    ShaderNode& noise_node = feed(feed(primitive(turbulence, 10), curve({5, 6, 7})), top);
    // The parent is reached through an argument node instead of directly; the compiled leaf must
    // still hang under the turbulence.
    ShaderNode& side1 = feed(primitive(leaf, 18, 0.5), feed(add(argument), noise_node));
    ShaderNode& outside = add(picture);
    outside.rect.x = -1;
    ShaderNode& image = feed(feed(primitive(magicmap, 41, 0.1), top), outside);
    image.inputs[23]->source->value = 3;
    image.inputs[22]->source->value = 0;
    ShaderNode& side2 = feed(primitive(leaf, 18), image);
    // As a printer this source would give 0.04 * 255, a green level of 10. Turned into a scrollbar
    // it is expected to give 0.
    side2.inputs[4]->source->kind = scrollbar;
    // Both leaves now draw slot 0 from one constant of 0.5. Because it has two readers it outlives
    // compilation, while constants with one reader are folded into their primitive and removed.
    shader_link_connect(*side2.inputs[0], *side1.inputs[0]->source);

    const PropTree tree = shader_compile(*doc);
    ASSERT_EQ(tree_shape(tree.get()), "cteme") << errors.text();
    // Compiling numbers the primitives in binding order, which goes down the second side of a
    // checker before the first: checker 0, image 1, its leaf 2, then turbulence 3 and its leaf 4.
    EXPECT_THAT((std::array{top.in_format, image.in_format, side2.in_format, noise_node.in_format, side1.in_format}),
                ElementsAre(0, 1, 2, 3, 4));
    EXPECT_EQ(side1.inputs.size(), 2u) << "the shared constant and the parent stay";
    EXPECT_EQ(image.inputs.size(), 1u);

    const CheckerNode& cells = *tree->as<CheckerNode>();
    EXPECT_THAT(cells.axis2, vec_near(normalised({1.03, 1.04, 1.05})));
    EXPECT_THAT((Vec3{cells.size.x, cells.threshold.x, cells.origin.x}), vec_near({1.09, 1.12, 1.15}));
    EXPECT_TRUE(cells.smoothed && cells.mode == CheckerMode::cylindrical);
    // The curves were given 2, 30 and 1 values, so short and long ones alike are brought to the
    // fixed size.
    EXPECT_THAT(cells.curves, testing::Each(testing::Field(&Curve::values, testing::SizeIs(CHECKER_CURVE_SIZE))));
    const TurbulenceNode& field = *noise_node.primitive.as<TurbulenceNode>();
    EXPECT_THAT((Vec3{field.freq.x, field.origin.x, field.weight.x}), vec_near({0.01, 0.04, 0.07}));
    EXPECT_THAT(field.curve.values, ElementsAre(5, 6, 7));
    const ShadingBlock& block = side2.primitive.as<LeafNode>()->block;
    // Colour levels are cut, not rounded: 0.5 * 255 = 127.5 gives 127, and slot 12 with 0.12 * 255
    // = 30.6 gives 30.
    EXPECT_EQ(std::tuple(block.diffuse.r, block.specular, block.glow.r, block.refr_index),
              std::tuple(127, RgbColour{7, 0, 12}, 30, 0.16));
    const MapNode& map = *image.primitive.as<MapNode>();
    // Width is slot 13, 0.1 + 0.13. Bump is a fifth of slot 15, so 0.25 becomes 0.05.
    EXPECT_THAT((Vec3{map.width, map.bump, map.own.shininess}), vec_near({0.23, 0.05, 0.49}));
    EXPECT_EQ(map.projection, MapProjection::sphere);
    EXPECT_EQ(map.map_flags,
              MAP_SHADER_IMAGE | MAP_NO_MIRROR_U | MAP_FACING_ONLY | MAP_REPEAT_U | MAP_REPEAT_V | MAP_KEY_FROM);

    const PropTree copy = prop_copy_tree(tree.get(), TreePart::all);
    ASSERT_TRUE(shader_associate(*doc, *copy));
    EXPECT_EQ(side1.primitive.get(), copy->child->child.get());
}

TEST_F(ShaderCompile, AGraphThatIsNoWholeTreeGivesNone) {
    const auto under_root = [&](ShaderNodeKind kind, int constants) -> ShaderNode& {
        return feed(primitive(kind, constants), *doc->root);
    };
    // The graphs are built by functions because `start` replaces the document before each case;
    // nodes made while the table is set up would belong to a document already gone.
    const std::pair<Error, std::function<void()>> cases[] = {
        {Error::primitive_missing, [] {}},
        {Error::primitive_missing, [&] { feed(primitive(leaf, 18), under_root(checker, 18)); }},
        {Error::primitive_lacks_inputs, [&] { under_root(leaf, 10); }},
        {Error::primitive_lacks_inputs, [&] { under_root(magicmap, 41); }},
        {Error::primitive_lacks_inputs, [&] { feed(under_root(checker, 18), curve({1})); }},
        {Error::primitive_has_extra_links, [&] { feed(under_root(leaf, 18), add(printer)); }},
        {Error::primitive_parent_mismatch, [&] { under_root(leaf, 19); }},
        {Error::output_not_a_primitive, [&] { feed(add(diode), under_root(turbulence, 10)); }},
        {Error::output_not_a_primitive,
         [&] {
             // The argument node feeds itself as well, so a search that follows outputs through
             // argument nodes must end instead of circling.
             ShaderNode& ring = feed(add(argument), under_root(turbulence, 10));
             feed(ring, ring);
         }},
    };
    for (const auto& [error, build] : cases) {
        start();
        build();
        EXPECT_EQ(shader_compile(*doc), nullptr);
        EXPECT_THAT(errors.numbers(), ElementsAre(error));
    }
}

// The report does not stop compilation. The leaf is linked after the diode, yet it is the output
// that is compiled.
TEST_F(ShaderCompile, ARootWithTwoOutputsIsReportedAndItsFirstIsUsed) {
    feed(add(diode), *doc->root);
    feed(primitive(leaf, 18), *doc->root);
    EXPECT_EQ(tree_shape(shader_compile(*doc).get()), "e");
    EXPECT_THAT(errors.numbers(), ElementsAre(Error::root_has_several_outputs));
}

} // namespace
