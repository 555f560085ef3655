/*
 * Takes shaders from the shipped library, has the app make new ones from them, and checks that
 * panel and preview come out the same. Items are chosen by calls into the browser instead of
 * clicks, and expect_panel_and_picture() compares the floor with a picture taken earlier, so that
 * picture must be taken before the step under test.
 */
#include "shell/library/library_app.h"

#include "materials/library/windows/categories.h"
#include "materials/library/windows/thumbnails.h"
#include "scene/material/current.h"
#include "scene/material/textures.h"
#include "support/render/picture.h"
#include "workbench/palette/palettes.h"

namespace {

const AppSetup shipped{.preview = {192, 160}, .with_library = true};

void drop_on_floor(LibraryApp& app, int category, int item) {
    app.call([&] {
        browser_select_category(category);
        // Scrolls until the item is the first one shown, which is why the drop can use cell 0.
        browser_show_items(item);
    });
    app.drop_shader(0, room::on_floor);
}

void expect_panel_and_picture(const LibraryApp& app, const Picture& expected) {
    EXPECT_TRUE(material_at(room::floor).shader);
    EXPECT_EQ(palette_state(), PaletteId::shader_panel);
    EXPECT_TRUE(pictures_agree(app.preview(), expected, 2, 0.995));
}

TEST(ShippedShaders, EachOpensItsPanelAndGivesANewShaderThatLooksTheSame) {
    LibraryApp app(shipped);
    const std::vector<ShaderCategory> library = catalogue().categories;
    for (int category = 0; category < std::ssize(library); ++category) {
        // Counting down keeps the indices still to come valid when a new shader goes in at or
        // behind the item just used. The cast lets an empty category start at -1 and be skipped.
        for (int item = static_cast<int>(library[category].items.size()) - 1; item >= 0; --item) {
            SCOPED_TRACE(library[category].items[item].file_name);
            drop_on_floor(app, category, item);
            EXPECT_EQ(palette_state(), PaletteId::shader_panel);
            const Picture dressed = app.preview();

            app.command(Command::new_shader);
            app.type("\n");
            app.drop_shader(0, room::on_floor);
            // The name proves that cell 0 now held the new shader and not the one it was made
            // from.
            EXPECT_TRUE(material_at(room::floor).shader_file.starts_with("ZZ0"));
            expect_panel_and_picture(app, dressed);
        }
    }
}

TEST(ShippedShaders, AChangedMapSurvivesSavingAndReopening) {
    LibraryApp app(shipped);
    int item = 0;
    // Drops one item after another until the current tree has a map. Category 0 must therefore
    // hold a shader with one.
    for (; !prop_first_map(material_cur_tree()); ++item)
        drop_on_floor(app, 0, item);
    const Picture before = app.preview();
    ASSERT_TRUE(picture_save(app.path("chosen.tga"), Picture(16, 16, 0x20E020)));
    app.answer_file_dialog(app.path("chosen.tga"));
    app.command(Command::change_shader_map);
    app.advance(500);
    const Picture changed = app.preview();
    // Without a visible change, the comparison after reopening would prove nothing.
    EXPECT_FALSE(changed == before);

    app.save_and_reopen();
    app.advance(500);
    EXPECT_EQ(material_at(room::floor).shader_file, "ZZ00m.ash");
    expect_panel_and_picture(app, changed);
}

TEST(ShippedShaders, ANewShaderKeepsTheLayersLaidOnTheMaterial) {
    LibraryApp app(shipped);
    drop_on_floor(app, 1, 0);
    ASSERT_TRUE(picture_save(app.path("scenes/logo.tga"), Picture(16, 16, 0x20E020)));
    auto layer = std::make_unique<MapNode>();
    layer->tex = tex_acquire("logo.tga", -1, app.path("scenes"));
    ASSERT_TRUE(tex_load(*layer->tex));
    // The tree takes over the node, and layer is null from here on.
    prop_node_insert(material_at(room::floor).tree, std::move(layer));

    app.command(Command::new_shader);
    app.type("\n");
    app.drop_shader(0, room::on_box);
    EXPECT_TRUE(material_at(room::box).shader);
    app.save_and_reopen();
    EXPECT_TRUE(material_at(room::box).shader);
    // The single map is the layer, so the item dropped above must bring none of its own.
    EXPECT_EQ(prop_count_maps(material_at(room::box).tree.get()), 1);
}

} // namespace
