/*
 * Gives the room's floor a shader whose panel holds a picker of two by two cells, and checks what
 * clicking the cells and compiling the picker's background do. Parquet writes the shader, the
 * picker's description and two textures into the program's folder before it starts. The tests then
 * click cells and read the texture from the material, the name from the panel and the colours from
 * the screen. The cells differ on purpose: two share a colour, one names a texture that isn't
 * there and one has a colour alone.
 */
#include "scene/shader/custom_picker.h"

#include "foundation/message_ids.h"
#include "materials/colour/colour_picker.h"
#include "scene/material/textures.h"
#include "scene/shader/graph.h"
#include "support/foundation/faults.h"
#include "support/scene/model_test.h"
#include "support/shell/app.h"
#include "toolkit/interface/windows.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/text/items.h"

namespace {

class Parquet : public App {
public:
    static constexpr WindowId panel = WindowId::default_shader_panel;
    static constexpr int side = 40;
    static constexpr Pixel oak = 0xC8A060, teak = 0x804020, blue = 0x2040C0;

    Parquet() : App(setup()) {}

    // Cells are numbered row by row around the middle of the item. Cell 0 starts 40 left of and 40
    // above the centre, cell 3 at the centre itself; without a second argument the point is the
    // middle of the cell.
    static Point in_cell(int index, Point at = {side / 2, side / 2}) {
        return itf_item_box(panel, picker_item_area)->centre() + Point{(index % 2 - 1) * side, (index / 2 - 1) * side} +
               at;
    }
    void click_cell(int index) { click({itf_window(panel), in_cell(index)}); }
    // The mask drops the top byte, so that the pixel can be compared with the plain colours above.
    Pixel shown(int index, Point at) const {
        const Point point = in_cell(index, at);
        return pixel(itf_window(panel), point.x, point.y) & 0xFFFFFF;
    }
    // The grid ends 40 pixels below the centre. The point 60 below it is 20 pixels under the grid,
    // where the name of the chosen cell is written.
    static std::string name() {
        const Point below = in_cell(3, {0, side + 20});
        return widget_item_text(widget_at(below.x, below.y), 0);
    }
    static std::string texture() { return prop_first_map(material_at(room::floor).tree.get())->name; }

private:
    static AppSetup setup() {
        const std::string tree = shader_map_line("oak.tga") + leaf_line();
        std::string database = room::database();
        // One material line of the room's database gives way to the shader's name and a tree with
        // oak.tga. The same tree ends the shader file. The line must exist, for replace() throws
        // when the position is npos.
        const std::size_t line = database.find("e  160");
        database.replace(line, database.find('\n', line) + 1 - line, "##-S \"parquet.ash\"\n" + tree);
        const std::string shader =
            "!# test\n\"Parquet\" \"\"\n0 0 300 220\n10 10 270 180\n0 1 1\n9999\n" +
            text_format("> 1 %d 0 0  0 0 0 0  0  0 0  -1 -1  0\n> 2 %d 0 0  0 0 0 0  0  1 0  -1 -1  0\n",
                        ShaderNodeKind::magicmap, ShaderNodeKind::leaf) +
            "> 3 1 0 0  240 190 40 24  0  0 0  -1 -1  0  9 9 9\n!#\n" + tree;
        return {.files = {{"scenes/room.db", database},
                          {"app/shaders/-shaders.lst", ""},
                          {"app/shaders/parquet.ash", shader},
                          {"app/shaders/parquet.cpk", "80 80 2 2 \"\" nil N N nil\n"
                                                      "1 1 1 Oak oak.tga\n1 1 1 Teak teak.tga\n"
                                                      "3 3 3 Lost lost.tga\n32 64 192 Blue nil\n"}},
                .before_start = [] {
                    // One texture is larger than a cell of 40 pixels and the other smaller, so
                    // that the scalings can be told apart.
                    ASSERT_TRUE(picture_save("app/shaders/oak.tga", Picture(64, 64, oak)));
                    ASSERT_TRUE(picture_save("app/shaders/teak.tga", Picture(16, 16, teak)));
                }};
    }
};

TEST(CustomPickerView, ACellAppliesItsColourAndItsTextureWhichSurvivesReopening) {
    Parquet app;
    EXPECT_EQ(app.name(), "Oak");
    EXPECT_EQ(app.shown(3, {1, 1}), Parquet::blue);
    const Picture in_oak = app.preview();

    app.click_cell(0);
    app.click_cell(1);
    EXPECT_EQ(app.texture(), "teak.tga") << "although both cells have one colour";
    EXPECT_NE(app.preview(), in_oak);
    // A missing texture doesn't stop the cell: its name and its colour are taken, and the material
    // keeps the map it had.
    app.click_cell(2);
    EXPECT_EQ(app.name(), "Lost");
    EXPECT_EQ(app.texture(), "teak.tga");
    EXPECT_EQ(colour_picker_get(), (RgbColour{3, 3, 3}));

    app.save_and_reopen();
    EXPECT_EQ(app.texture(), "teak.tga");
    app.shortcut('U');
    // The cell clicked last was Lost, but the material still has teak.tga, and the name follows
    // the map.
    EXPECT_EQ(app.name(), "Teak");
    app.click_cell(0);
    // Cancelling must take back the texture and the name under the grid together.
    app.command(Command::cancel_edit);
    EXPECT_EQ(app.texture(), "teak.tga");
    EXPECT_EQ(app.name(), "Teak");
}

TEST(CustomPickerView, CompilingComposesTheBackgroundOrChangesNothing) {
    Parquet app;
    const std::string description = read_file(app.path("app/shaders/parquet.cpk"));
    {
        // When the background can't be created, the description on disk and the one in memory both
        // have to stay as they were.
        const FileFault fault(FileOperation::create);
        app.command(Command::compile_custom_picker);
    }
    EXPECT_EQ(app.take_errors(), std::vector{Error::file_not_created});
    EXPECT_EQ(read_file(app.path("app/shaders/parquet.cpk")), description);
    ASSERT_TRUE(custom_picker_current());
    EXPECT_EQ(custom_picker_current()->background, "");

    // Margins follow from the sizes. Unscaled, 64 pixels fill the cell and 16 leave (40 - 16) / 2
    // = 12. Halved to 32 and 8 they leave 4 and 16. With ctrl alone both pictures fill the cell.
    const struct {
        platform::Modifiers held;
        int oak_margin, teak_margin;
    } scalings[] = {{{}, 0, 12}, {{.shift = true, .ctrl = true}, 4, 16}, {{.ctrl = true}, 0, 0}};
    for (const auto& [held, oak_margin, teak_margin] : scalings) {
        app.hold(held);
        app.command(Command::compile_custom_picker);
        for (const auto& [cell, margin, colour] :
             {std::tuple(0, oak_margin, Parquet::oak), {1, teak_margin, Parquet::teak}}) {
            EXPECT_EQ(app.shown(cell, {margin, margin}), colour);
            // One pixel further left must have another colour, which pins the margin down exactly.
            EXPECT_NE(app.shown(cell, {margin - 1, margin}), colour);
        }
        // Lost has no picture to draw, so its cell shows its plain colour 3 3 3.
        EXPECT_EQ(app.shown(2, {1, 1}), 0x030303U);
    }
    // Reads the description from disk again, to see that the new background was written there too.
    EXPECT_EQ(custom_picker_read("parquet.ash")->background, "parquetc.tga");
}

} // namespace
