/*
 * Drops the shaders of the shipped library on the floor of a test room, works the controls of
 * their panels and checks the material's property tree, the preview and the reopened scene. The
 * free helpers work on the floor's material and the open panel: quantity() turns a control's label
 * into the number in the tree that it drives, and readings() takes down what the panel shows. The
 * order is drop, edit, read, save and reopen, then click the floor, since the panel must be open
 * again for the second reading. Further tests cover the catalogue, a changed image and the sample
 * scenes.
 */
#include "foundation/folders.h"
#include "foundation/message_ids.h"
#include "materials/colour/colour_picker.h"
#include "materials/panels/node_controls.h"
#include "scene/material/prop_tree.h"
#include "scene/material/textures.h"
#include "scene/shader/graph.h"
#include "scene/shader/shader_files.h"
#include "scene/stage/render_settings.h"
#include "scene/stage/viewpoints.h"
#include "shell/library/library_app.h"
#include "support/render/picture.h"
#include "support/scene/model_test.h"
#include "toolkit/interface/windows.h"
#include "workbench/palette/palettes.h"

#include <filesystem>
#include <set>

namespace {

using testing::Contains;
using Kind = ShaderNodeKind;

constexpr WindowId panel = WindowId::default_shader_panel;
// A constant, because the suite's parameters are made before a test has an app with a catalogue.
// ShippedCatalogue checks it against the real number of categories.
constexpr int category_count = 6;

// Looked up anew on each call, so the helpers still read the right material after a scene has been
// reopened.
Material& dressed() {
    return material_at(room::floor);
}

/// The last node of a type in the floor's tree; null when it has none.
template <class Node>
Node* last() {
    Node* found = nullptr;
    prop_tree_each<Node>(dressed().tree.get(), [&](Node& node) { found = &node; });
    return found;
}

// A map that does more than bump carries its own shading block, and that one counts. With no map,
// or with a bump-only one, the last leaf's block is taken, so such a tree must hold a leaf.
const ShadingBlock& finish() {
    const MapNode* map = last<MapNode>();
    return map && !(map->map_flags & MAP_BUMP_ONLY) ? map->own : last<LeafNode>()->block;
}

/// What a slider or a check box of that label must change in proportion to its value.
double quantity(const std::string& label) {
    // Null when the root is not a checker. The labels "Tile size" and "Joint width" dereference
    // it, so shaders with these sliders must have a checker at the root.
    const auto* root_checker = dressed().tree->as<CheckerNode>();
    if (label == "Sheen")
        return finish().specular.r;
    // Two channels are added so that a reflection with either of them at zero still gives a
    // quantity above zero, which the check box test relies on.
    if (label == "Reflection" || label == "Polished")
        return finish().reflection.r + finish().reflection.b;
    if (label == "Transparency")
        return finish().transparency.g;
    if (label == "Highlight")
        return finish().shininess;
    if (label == "Rim")
        return finish().glow_exp;
    // The sign of the bump is dropped, because the slider is compared by strength alone.
    if (label == "Relief" || label == "Ripples")
        return std::abs(last<MapNode>()->bump);
    if (label == "Swirl")
        return last<TurbulenceNode>()->amplitude;
    if (label == "Tile size")
        return root_checker->size.z;
    // The threshold is a fraction of the tile, so the width is a product: a size of 40 with a
    // threshold of 0.1 gives a joint of 4.
    if (label == "Joint width")
        return root_checker->size.z * root_checker->threshold.z;
    // Scaling all three sides by one factor scales the length by it too: (3, 4, 0) has length 5,
    // and doubled it has 10. The fallback below inverts the turbulence frequency for a like
    // reason, since a pattern twice as large has half the frequency.
    if (label == "Vein spacing" || label == "Scale")
        return length(last<CheckerNode>()->size);
    // Any other is the size of something in the pattern.
    return last<TurbulenceNode>() ? 1 / last<TurbulenceNode>()->freq.x : last<MapNode>()->height;
}

// A map gives just its diffuse colour and a leaf gives five, so a swatch may drive any of these
// and still be found by try_swatch().
std::vector<RgbColour> colours_in_tree() {
    std::vector<RgbColour> colours;
    PropNode* tree = dressed().tree.get();
    prop_tree_each<MapNode>(tree, [&](MapNode& map) { colours.push_back(map.own.diffuse); });
    prop_tree_each<LeafNode>(tree, [&](LeafNode& leaf) {
        const ShadingBlock& block = leaf.block;
        colours.insert(colours.end(),
                       {block.diffuse, block.specular, block.reflection, block.transparency, block.glow});
    });
    return colours;
}

/// The first text on the control's row.
std::string label_of(const ShaderNode& control) {
    // Rows are matched by height with a play of 4 units either way, and the first comment in node
    // order wins. A control with no text beside it gets an empty label.
    for (const auto& text : dressed().shader->nodes)
        if (text->kind == Kind::comment && std::abs(text->rect.y - control.rect.y) <= 4)
            return text->name;
    return {};
}

// The fractions are measured from the widget's top left corner. They may go past 1: an across of
// 1.1 lies beyond the right end, which try_slider() uses to push a slider to its stop.
Spot on(const ShaderNode& node, double across = 0.5, double down = 0.5) {
    const Rect box = widget_box(node_control(node));
    return {itf_window(panel), box.x + int(box.width * across), box.y + int(box.height * down)};
}

/// What every control shows. A slider that drives a colour comes back in 255ths, so they count in hundredths.
std::vector<double> readings() {
    // The factors below suit the tolerance of 0.9 with which two readings are compared. A slider
    // runs from 0 to 50, so a step of 1/255 is about 0.2 and passes, while 2 per cent is 1.0 and
    // fails. Pressed states and diodes count 0 or 1, so a flip is noticed, and pixel values are
    // whole numbers and must match exactly. Both readings must come from the same shader, as the
    // values are paired by position.
    std::vector<double> shown;
    for (const auto& node : dressed().shader->nodes) {
        switch (node->kind) {
        case Kind::picker: shown.push_back(to_pixel(node->rgb)); break;
        case Kind::scrollbar: shown.push_back(50 * node->value / node->max); break;
        case Kind::compass: shown.push_back(node->angle); break;
        case Kind::diode: shown.push_back(node->value >= node->threshold); break;
        case Kind::button:
        case Kind::checkbox:
        case Kind::radio: shown.push_back(widget_is_pressed(node_control(*node))); break;
        case Kind::table:
            for (const double value : node->values)
                shown.push_back(100 * value);
            break;
        default: break;
        }
    }
    return shown;
}

class ShippedLibrary : public testing::TestWithParam<int> {
protected:
    LibraryApp app{{.with_library = true}};

    // Goes through the browser as a user would, a page at a time. With 12 cells to a page, for
    // example, index 27 takes two clicks on the next page and then cell 3.
    void drop_on_floor(int index) {
        app.command(Command::shader_browser);
        app.choose_category(GetParam());
        for (int page = 0; page < index / page_cells; ++page) {
            app.advance(300);
            app.click(browser, item_next_page);
        }
        app.drop_shader(index % page_cells, room::on_floor);
    }

    void try_swatch(const ShaderNode& swatch) {
        // Copied, because the swatch is a live node whose colour changes with the click below.
        const RgbColour before = swatch.rgb;
        app.click(on(swatch));
        // The place in the picker depends on the node's id, so that neighbouring swatches get
        // different colours: id 7 clicks at 0.09 and id 8 at 0.10. With equal colours, a swatch
        // wired to the wrong part of the tree could pass.
        app.click(Spot(panel, picker_item_area, 0.02 + 0.01 * (swatch.id % 20), 0.85));
        EXPECT_THAT(colours_in_tree(), Contains(swatch.rgb));
        // Ties the test to the library's content: a shipped shader that has both a map and a
        // picker must use this image.
        if (const MapNode* map = last<MapNode>(); map && dressed().picker) {
            EXPECT_EQ(map->tex->name, "parquet3.tga");
        }
        EXPECT_NE(swatch.rgb, before);
    }

    // Compares ratios instead of values, so no range has to be known: with a maximum of 200 and
    // the slider at 120, the quantity must be 0.6 of its highest, give or take 0.02. A failed
    // ASSERT leaves this method alone, and the test goes on with the next control.
    void try_slider(const ShaderNode& slider, const std::string& label) {
        app.drag(on(slider), on(slider, 1.1));
        ASSERT_DOUBLE_EQ(slider.value, slider.max);
        const double most = quantity(label);
        // The slider stands at its right end after the first drag, so this one has to start there,
        // at 0.98, to take hold of it.
        app.drag(on(slider, 0.98), on(slider, 0.6));
        ASSERT_LT(slider.value, 0.9 * slider.max);
        EXPECT_NEAR(quantity(label) / most, slider.value / slider.max, 0.02);
    }

    void try_control(const ShaderNode& node, const std::string& label) {
        switch (node.kind) {
        case Kind::picker: try_swatch(node); break;
        case Kind::scrollbar: try_slider(node, label); break;
        case Kind::compass:
            // The middle of the left edge stands for 90 degrees.
            app.click(on(node, 0.15, 0.5));
            EXPECT_NEAR(last<MapNode>()->angle, 90, 5);
            break;
        case Kind::checkbox: {
            // Just on or off is compared, since a check box has no value between.
            const bool before = quantity(label) > 0;
            app.click(on(node));
            EXPECT_NE(quantity(label) > 0, before);
            break;
        }
        case Kind::radio: {
            // The right half of the panel holds the choice for 90 degrees and the left half the
            // one for 0. A button that is pressed already is not clicked, but its angle is checked
            // all the same.
            const bool vertical = node.rect.x > itf_size(panel)->width / 2;
            if (!widget_is_pressed(node_control(node)))
                app.click(on(node));
            EXPECT_EQ(last<MapNode>()->angle, vertical ? 90 : 0);
            break;
        }
        case Kind::button: {
            const Vec3 before = last<TurbulenceNode>()->freq;
            app.click(on(node));
            EXPECT_NE(last<TurbulenceNode>()->freq, before);
            break;
        }
        case Kind::table:
            // Curve values grow upwards while the click is measured downwards, so 0.6 down gives 1
            // - 0.6 = 0.4.
            app.click(on(node, 0.75, 0.6));
            EXPECT_THAT(last<CheckerNode>()->curves[1].values, Contains(testing::FloatNear(0.4f, 0.03f)));
            EXPECT_NEAR(last<CheckerNode>()->curves[0].values.at(18), 0.4, 0.03);
            break;
        default: break;
        }
    }
};

TEST_P(ShippedLibrary, EveryControlDoesAsLabelledAndSurvivesReopening) {
    // A copy, so that the loop does not hang on the catalogue's own storage while scenes are
    // reopened inside it.
    const std::vector<ShaderItem> items = catalogue().categories.at(GetParam()).items;
    for (int index = 0; index < std::ssize(items); ++index) {
        SCOPED_TRACE(items[index].file_name);
        EXPECT_TRUE(preview_load(app.path("app/shaders"), items[index].file_name));
        drop_on_floor(index);
        // Shows that the paging in drop_on_floor() reached the item meant. The panel must be open
        // too, or the controls below could not be found.
        ASSERT_EQ(dressed().shader_file, items[index].file_name);
        ASSERT_EQ(palette_state(), PaletteId::shader_panel);

        const Picture as_dropped = app.preview();
        // Both the loop and try_control() hold on to the live nodes, so an edit must change them
        // in place and not rebuild the list.
        for (const auto& node : dressed().shader->nodes) {
            SCOPED_TRACE(label_of(*node));
            // A node has a widget exactly when its rectangle has a width; the others are there for
            // the tree or as plain text and are not tried.
            EXPECT_EQ(bool(node_control(*node)), node->rect.w > 0);
            if (node_control(*node))
                try_control(*node, label_of(*node));
        }
        app.advance(500);
        EXPECT_NE(app.preview(), as_dropped);

        // Readings and picture are taken before the save, because reopening replaces the scene
        // they come from.
        const std::vector<double> edited = readings();
        const Picture before_saving = app.preview();
        app.save_and_reopen();
        shading_switches() = {true, true, true}; // They are not saved.
        app.command(Command::recompute_preview);
        app.advance(500);
        EXPECT_TRUE(pictures_agree(app.preview(), before_saving, 8, 0.97));
        // Picks the floor again to open its panel. readings() asks the widgets whether they are
        // pressed, so it cannot run earlier.
        app.click(app.spot_of(room::on_floor));
        ASSERT_EQ(palette_state(), PaletteId::shader_panel);
        EXPECT_THAT(readings(), testing::Pointwise(testing::DoubleNear(0.9), edited));
        ASSERT_THAT(app.take_errors(), testing::IsEmpty());
    }
}

// Makes one test for each category from 0 to 5; the end of the range is left out.
INSTANTIATE_TEST_SUITE_P(Category, ShippedLibrary, testing::Range(0, category_count));

TEST(ShippedCatalogue, ListsEveryShaderInBothLanguages) {
    const LibraryApp app({.with_library = true});
    EXPECT_EQ(catalogue().language_ids, (std::vector{0, 1}));
    ASSERT_EQ(catalogue().categories.size(), category_count);
    // More than one page is needed here, or drop_on_floor() would not turn a page in this
    // category.
    EXPECT_GT(catalogue().categories.front().items.size(), page_cells);
    ASSERT_TRUE(catalogue_add_category("Others", CategoryFill::uncatalogued));
    // With six categories before it, the added one has index 6, which is category_count.
    EXPECT_EQ(shader_names(category_count), "");
}

TEST(ShippedShader, TakesAnotherImageAndKeepsItsPanel) {
    LibraryApp app({.with_library = true});
    app.drop_shader(0, room::on_floor);
    const std::vector<double> as_shipped = readings();
    ASSERT_TRUE(picture_save(app.path("blue.tga"), Picture(8, 8, 0x0000FF)));
    // The answer is laid ready first, because the command on the next line is what asks for a
    // file.
    app.answer_file_dialog(app.path("blue.tga"));
    app.command(Command::change_shader_map);
    app.save_and_reopen();
    app.advance(500);
    EXPECT_EQ(dressed().shader_file, "ZZ00m.ash");
    // The new image is pure blue, so a lead of more than 100 over red shows that the floor wears
    // it after reopening.
    EXPECT_GT(app.colour_at(room::on_floor).b, 100 + app.colour_at(room::on_floor).r);
    app.click(app.spot_of(room::on_floor));
    EXPECT_THAT(readings(), testing::Pointwise(testing::DoubleNear(0.9), as_shipped));
}

class Sample : public testing::TestWithParam<const char*> {};

TEST_P(Sample, OpensDressedFromTheLibraryWithoutAMessage) {
    // The samples are copied in before_start, because the scene is opened as the app starts. The
    // copy takes the files of the folder but not its subfolders.
    App app({.scene = text_format("app/samples/%s.opt", GetParam()),
             .preview = {64, 48},
             .with_library = true,
             .before_start = [] { std::filesystem::copy(source_path("samples"), "app/samples"); }});
    EXPECT_EQ(shading_switches(), (ShadingSwitches{true, true, true}));
    EXPECT_EQ(viewpoint_count(), 3);
    // Keeps the loop below from passing on an almost empty table.
    EXPECT_GT(material_count(), 10);
    for (const Material& material : material_table()) {
        EXPECT_TRUE(material.shader && (material.flags & MAT_HAS_FACES)) << material.name;
        EXPECT_EQ(material.shader_title, catalogue_title(material.shader_file)) << material.name;
    }
    const Picture view = app.preview();
    // The preview has 64 x 48 = 3072 pixels, so about a third of them must differ in colour. A
    // flat or unlit picture fails.
    EXPECT_GT(std::set(view.pixels.begin(), view.pixels.end()).size(), 1000);
}

TEST_P(Sample, ComesBackFromASaveAsItWas) {
    const std::string scene = text_format("app/samples/%s.opt", GetParam());
    App app({.scene = scene, .preview = {64, 48}, .with_library = true, .before_start = [] {
                 std::filesystem::copy(source_path("samples"), "app/samples");
             }});
    const Picture before = app.preview();
    app.save_and_reopen(scene);
    EXPECT_EQ(shading_switches(), (ShadingSwitches{true, true, true}));
    // Compared pixel by pixel with no tolerance, since nothing was edited between the two
    // pictures.
    EXPECT_EQ(app.preview().pixels, before.pixels);
}

INSTANTIATE_TEST_SUITE_P(Shipped, Sample, testing::Values("pavilion", "gallery"));

} // namespace
