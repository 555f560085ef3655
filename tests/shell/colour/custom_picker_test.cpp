#include "materials/colour/custom_picker.h"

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

class CustomPickerFile : public ModelTest {
protected:
    static std::shared_ptr<CustomPicker> read(const std::string& text) {
        write_file("shaders/wood.cpk", text);
        return custom_picker_read("wood.ash");
    }
};

TEST_F(CustomPickerFile, IsWrittenAsItWasRead) {
    const std::string text = "#Width (pixels)\n100\n#Height (pixels)\n40\n#Nb of columns\n2\n#Nb of line\n1\n"
                             "#Background image\n\"\"\n#Frame name\n\"well\"\n#Grid color\nY   1  20 255\n"
                             "#Picking\nY\n#Style name\n\"NULL\"\n\n"
                             "200   5  30  \"Light oak\"                        \"oak.tga\"\n"
                             "  0   0   0  \"\"                                 \"\"\n";
    const auto picker = read(text);
    ASSERT_TRUE(picker);
    ASSERT_TRUE(custom_picker_write(*picker, "copy.ash"));
    EXPECT_EQ(read_file("shaders/copy.cpk"), text);

    EXPECT_FALSE(custom_picker_write(*picker, "../outside.ash"));
    EXPECT_THAT(errors.numbers(), testing::ElementsAre(Error::file_not_created));
    EXPECT_THAT(list_files(), testing::ElementsAre("shaders"));
}

TEST_F(CustomPickerFile, GivesWholeCellsOrNoPicker) {
    write_test_image("shaders/back.tga", 200, 120);
    const std::string cell = " 1 2 3 a nil", rest = " nil N N nil" + cell + cell;
    const std::pair<std::string, std::optional<Size>> cases[] = {
        {"-1 -1 2 1 back.tga" + rest, Size{200, 120}},
        {"103 41 1 2 \"\"" + rest, Size{103, 40}},
        {"-1 40 2 1 \"\"" + rest, {}},
        {"80 40 2 1 gone.tga" + rest, {}},
        {"80 40 0 1 \"\"" + rest, {}},
        {"1 40 2 1 \"\"" + rest, {}},
        {"80 40 3 1 \"\"" + rest, {}},
        {"2000000000 2000000000 2 1 \"\"" + rest, {}},
        {"", {}},
    };
    for (const auto& [text, size] : cases) {
        const auto picker = read(text);
        EXPECT_EQ(picker ? std::optional(picker->size()) : std::nullopt, size) << text;
    }
    EXPECT_TRUE(errors.empty()) << errors.text();
}

/// The room, its floor dressed in a shader with one image, one swatch and a picker of 2 x 2 cells.
class Parquet : public App {
public:
    static constexpr WindowId panel = WindowId::default_shader_panel;
    static constexpr int side = 40;
    static constexpr Pixel oak = 0xC8A060, teak = 0x804020, blue = 0x2040C0;

    Parquet() : App(setup()) {}

    static Point in_cell(int index, Point at = {side / 2, side / 2}) {
        return itf_item_box(panel, picker_item_area)->centre() + Point{(index % 2 - 1) * side, (index / 2 - 1) * side} +
               at;
    }
    void click_cell(int index) { click({itf_window(panel), in_cell(index)}); }
    Pixel shown(int index, Point at) const {
        const Point point = in_cell(index, at);
        return pixel(itf_window(panel), point.x, point.y) & 0xFFFFFF;
    }
    static std::string name() {
        const Point below = in_cell(3, {0, side + 20});
        return widget_item_text(widget_at(below.x, below.y), 0);
    }
    static std::string texture() { return prop_first_map(material_at(room::floor).tree.get())->name; }

private:
    static AppSetup setup() {
        const std::string tree = shader_map_line("oak.tga") + leaf_line();
        std::string database = room::database();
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
    app.click_cell(2);
    EXPECT_EQ(app.name(), "Lost");
    EXPECT_EQ(app.texture(), "teak.tga");
    EXPECT_EQ(colour_picker_get(), (RgbColour{3, 3, 3}));

    app.save_and_reopen();
    EXPECT_EQ(app.texture(), "teak.tga");
    app.shortcut('U');
    EXPECT_EQ(app.name(), "Teak");
    app.click_cell(0);
    app.command(Command::cancel_edit);
    EXPECT_EQ(app.texture(), "teak.tga");
    EXPECT_EQ(app.name(), "Teak");
}

TEST(CustomPickerView, CompilingComposesTheBackgroundOrChangesNothing) {
    Parquet app;
    const std::string description = read_file(app.path("app/shaders/parquet.cpk"));
    {
        const FileFault fault(FileOperation::create);
        app.command(Command::compile_custom_picker);
    }
    EXPECT_EQ(app.take_errors(), std::vector{Error::file_not_created});
    EXPECT_EQ(read_file(app.path("app/shaders/parquet.cpk")), description);
    ASSERT_TRUE(custom_picker_current());
    EXPECT_EQ(custom_picker_current()->background, "");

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
            EXPECT_NE(app.shown(cell, {margin - 1, margin}), colour);
        }
        EXPECT_EQ(app.shown(2, {1, 1}), 0x030303U);
    }
    EXPECT_EQ(custom_picker_read("parquet.ash")->background, "parquetc.tga");
}

} // namespace
