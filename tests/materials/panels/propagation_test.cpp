/*
 * Sends values through small shader graphs into the fields of two primitives, and reads them back
 * from those fields into the nodes. The fixture writes a graph as shader text, loads it into a
 * material and gives the tests access to its nodes. A test builds the graph first, then sends a
 * value forwards, and may change a primitive's field before it reads back. Errors gather in a
 * shared log, which the tests for faults compare and clear.
 */
#include "materials/panels/propagation.h"

#include "foundation/message_ids.h"
#include "materials/panels/node_controls.h"
#include "scene/shader/shader_file.h"
#include "support/scene/model_test.h"
#include "support/scene/shader_text.h"
#include "support/toolkit/driver.h"

#include <numbers>

namespace {

using testing::ElementsAre;
using enum ShaderNodeKind;
using Function = ShaderFunction;

/// The graphs run from a slider into the amplitude of a turbulence, which takes any number.
enum Id { slider = 1, other, middle, pattern = 50, surface };

class Propagation : public ModelTest {
protected:
    /// `into_pattern` and `into_surface` are the inputs of the two primitives.
    void build(std::vector<NodeText> nodes, std::map<int, int> into_pattern = {{0, middle}},
               std::map<int, int> into_surface = {}) {
        // The slider and both primitives are added here, so a test lists only the nodes between
        // them and any further sources.
        nodes.push_back({.id = slider, .kind = scrollbar, .data = "-100 100"});
        nodes.push_back({.id = pattern, .kind = turbulence, .inputs = into_pattern});
        nodes.push_back({.id = surface, .kind = leaf, .inputs = into_surface, .in_format = 1});
        write_file("test.ash", shader_text(nodes, turbulence_line() + leaf_line()));
        // The scene is emptied so that the new material is number 0, the one in which node()
        // looks.
        scene_empty();
        Material& material = material_with(leaf_line());
        ShaderFile shader = shader_read("test.ash", ShaderRead::with_tree);
        // A failed assertion leaves only this function, and the test that called it goes on.
        ASSERT_TRUE(shader.doc) << errors.text();
        material.tree = std::move(shader.tree);
        material.shader = std::move(shader.doc);
    }

    // The reference belongs to the present graph, so it has to be fetched again after another
    // build().
    static ShaderNode& node(int id) { return shader_node(*material_at(0).shader, id); }
    static TurbulenceNode& field() { return *node(pattern).primitive.as<TurbulenceNode>(); }

    static void send(double value, int id = slider) {
        // Propagation starts from the value stored in the node, so it is set first.
        node(id).value = value;
        shader_propagate(*material_at(0).shader, node(id));
    }

    /// Only nodes that have a control are read back.
    double read_back(int id = slider) {
        // A label is enough of a control here. The refresh then works backwards from the
        // primitives' fields to the node's value.
        node_control(node(id)) = widget_create(WidgetType::label, window, 0, 0, 1, 1);
        shader_refresh(*material_at(0).shader);
        return node(id).value;
    }

    Driver driver;
    ToolWindow* window = win_open({.client = {0, 30, 10, 10}});
};

TEST_F(Propagation, FunctionsAreComputedForwardsAndInvertedBackwards) {
    // The node other is the constant 2. Operands are taken in the order of the inputs: 2 - 5 - 2
    // is -5, and 2 / 8 is 0.25. Backwards the slider is solved for, even where it is used twice: 9
    // from slider * slider gives 3.
    const struct {
        Function function;
        std::vector<int> inputs;
        double sent, result;
    } cases[] = {
        {Function::add, {slider, other, other}, 3, 7},
        {Function::add, {slider, slider}, 3, 6},
        {Function::subtract, {slider, other}, 5, 3},
        {Function::subtract, {other, slider, other}, 5, -5},
        {Function::divide, {slider, other}, 5, 2.5},
        {Function::divide, {other, slider}, 8, 0.25},
        {Function::multiply, {other, slider}, 3, 6},
        {Function::multiply, {slider, slider}, 3, 9},
        {Function::pow, {slider, other}, 3, 9},
        {Function::pow, {other, slider}, 3, 8},
        {Function::sin, {slider}, std::numbers::pi / 6, 0.5},
        {Function::cos, {slider}, std::numbers::pi / 3, 0.5},
        {Function::mod, {slider, other}, 1.5, 1.5},
        {Function::abs, {slider}, 4, 4},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        NodeText operation{.id = middle, .kind = function, .function = row.function};
        // The present size is the next input number, so the inputs are numbered 0, 1, 2 in the
        // order listed.
        for (const int input : row.inputs)
            operation.inputs.emplace(operation.inputs.size(), input);
        build({operation, {.id = other, .kind = constant, .value = 2}});
        send(row.sent);
        EXPECT_NEAR(field().amplitude, row.result, 1e-9);
        // A wrong value is put in, so the check passes only if the refresh really restores the one
        // that was sent.
        node(slider).value = -77;
        EXPECT_NEAR(read_back(), row.sent, 1e-9);
    }
    EXPECT_EQ(errors.text(), "");
}

TEST_F(Propagation, AResultThatIsNoNumberChangesNothing) {
    build({{.id = middle, .kind = function, .inputs = {{0, other}, {1, slider}}, .function = Function::divide},
           {.id = other, .kind = constant, .value = 2}});
    send(4);
    // 2 / 0 is no finite number, so the amplitude keeps 0.5 from 2 / 4.
    send(0);
    EXPECT_EQ(field().amplitude, 0.5);
    // No slider value makes 2 / slider equal 0, so the slider keeps its 9.
    field().amplitude = 0;
    node(slider).value = 9;
    EXPECT_EQ(read_back(), 9);
}

TEST_F(Propagation, ControlsOnTheWayConvertTheValueAndARingEndsWhereItBegan) {
    // 4.7 is limited to 1 by the scrollbar. The table of three gives its second value, as index 4
    // modulo 3 would. An empty table and the constant give their own 6, and the compass turns
    // degrees into radians.
    const std::pair<NodeText, double> cases[] = {
        {{.kind = scrollbar, .data = "-1 1"}, 1},
        {{.kind = table, .data = "0 1  0 3  0.1 0.5 0.9"}, 0.5},
        {{.kind = table, .data = "0 1  0 3  0.1 0.5 0.9", .in_format = 1}, 4.7},
        {{.kind = table, .data = "0 1  0 0", .value = 6}, 6},
        {{.kind = compass, .data = "0", .out_format = 1}, 4.7 * std::numbers::pi / 180},
        {{.kind = constant, .value = 6}, 6},
    };
    // Taken by value, because the id and the input are filled in below.
    for (auto [between, result] : cases) {
        between.id = middle;
        between.inputs = {{0, slider}};
        build({between});
        // This link leads from the middle node back into the slider and closes the ring. The
        // slider must still hold 4.7 afterwards, not the converted value.
        shader_link_connect(shader_link_alloc(node(slider), 0, 0), node(middle));
        send(4.7);
        EXPECT_NEAR(field().amplitude, result, 1e-6);
        EXPECT_EQ(node(slider).value, 4.7);
    }
}

TEST_F(Propagation, APickersChannelsFollowItsOutputsAndTheExactOutputIsReadBack) {
    enum { blue = 10, green, red };
    // The file lists blue first while the surface takes red first, so channels that followed the
    // wrong order would swap 255, 0 and 51.
    build({{.id = other, .kind = picker, .data = "255 0 51", .out_format = 1},
           {.id = blue, .inputs = {{0, other}}},
           {.id = green, .inputs = {{0, other}}},
           {.id = red, .inputs = {{0, other}}},
           {.id = middle + 1, .inputs = {{0, slider}}},
           {.id = middle, .kind = function, .inputs = {{0, slider}}, .function = Function::abs}},
          {{0, middle}, {4, middle + 1}}, {{0, red}, {1, green}, {2, blue}});
    RgbColour& diffuse = node(surface).primitive.as<LeafNode>()->block.diffuse;
    send(0, other);
    EXPECT_EQ(diffuse, (RgbColour{255, 0, 51}));
    diffuse = {3, 140, 77};
    read_back(other);
    EXPECT_EQ(node(other).rgb, diffuse);

    // The slider reaches input 0 as an absolute value and input 4 unchanged. Reading back has to
    // prefer the second way, since 3 alone could mean 3 or -3.
    send(-3);
    EXPECT_EQ(read_back(), -3) << "the absolute value comes first, but cannot tell the sign";
}

TEST_F(Propagation, APickerTakesAChannelOfEitherColourModel) {
    // Input 4 is green in the RGB model, where 0.5 gives 127, and lightness in the other, where
    // red turns black at 0 and white at 1. A value of 9 counts as 1.
    const std::tuple<int, double, RgbColour> cases[] = {
        {1, 0.5, {255, 127, 0}}, {1, 9, {255, 255, 0}}, {0, 0, {0, 0, 0}}, {0, 9, {255, 255, 255}}};
    for (const auto& [as_rgb, value, colour] : cases) {
        build({{.id = middle, .kind = picker, .inputs = {{4, slider}}, .data = "255 0 0", .in_format = as_rgb}}, {});
        send(value);
        EXPECT_EQ(node(middle).rgb, colour);
    }
}

TEST_F(Propagation, AScaleThatIsNotAboveZeroChangesNothing) {
    build({{.id = middle, .kind = scale, .inputs = {{0, slider}}}}, {});
    // The factors multiply what is already there. Only the two 2s count, so 16 is four times the
    // starting amplitude; the 0 would have wiped it out.
    for (const double factor : {2, 0, -1, 2})
        send(factor);
    EXPECT_EQ(field().amplitude, 16);
    node(slider).value = 0;
    // The last accepted factor comes back, which the amplitude of 16 alone could not tell.
    EXPECT_EQ(read_back(), 2);
}

TEST_F(Propagation, ALinkThatCannotCarryItsValueIsReportedAndTheOthersStillDo) {
    // Expects exactly one error, which names the node's kind and id, and clears the log so that
    // the next call can count from none.
    const auto expect_fault = [&](ShaderNodeKind kind, int id) {
        EXPECT_THAT(errors.numbers(), ElementsAre(Error::node_cannot_propagate));
        EXPECT_THAT(errors.text(), testing::HasSubstr(err_format(Error::node_cannot_propagate, kind, id)));
        errors.clear();
    };
    build({{.id = other, .kind = table, .data = "0 1  0 2  0 1"}}, {{0, slider}, {10, other}}, {{15, slider}});
    send(0, other);
    expect_fault(turbulence, pattern);
    // The curve now has three values but the table has two, so the link is still refused, and the
    // curve must not be partly overwritten.
    field().curve.values = {5, 6, 7};
    send(0, other);
    expect_fault(turbulence, pattern);
    EXPECT_THAT(field().curve.values, ElementsAre(5, 6, 7));

    // Without its primitive the surface cannot take or give a value. The slider's other link still
    // works in both directions: 3 arrives at the amplitude, and 4 is read back from it.
    node(surface).primitive = {};
    send(3);
    expect_fault(leaf, surface);
    EXPECT_EQ(field().amplitude, 3);
    field().amplitude = 4;
    EXPECT_EQ(read_back(), 4);
    expect_fault(leaf, surface);
}

} // namespace
