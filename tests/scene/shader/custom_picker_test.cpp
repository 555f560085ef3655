/*
 * Writes picker files as text, reads them back through the name of their shader and checks the
 * result. A good file must survive reading and writing byte for byte, and one that cannot give a
 * grid of whole cells must give no picker at all.
 */
#include "scene/shader/custom_picker.h"

#include "foundation/message_ids.h"
#include "support/foundation/faults.h"
#include "support/scene/model_test.h"

#include <gmock/gmock.h>

namespace {

class CustomPickerFile : public ModelTest {
protected:
    // The picker is asked for by the shader's name, `wood.ash`, but what is read is the `.cpk`
    // file of the same stem in the shaders folder.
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

    // A name that climbs out of the shaders folder is refused with a report, and nothing is
    // created outside.
    EXPECT_FALSE(custom_picker_write(*picker, "../outside.ash"));
    EXPECT_THAT(errors.numbers(), testing::ElementsAre(Error::file_not_created));
    EXPECT_THAT(list_files(), testing::ElementsAre("shaders"));
}

TEST_F(CustomPickerFile, GivesWholeCellsOrNoPicker) {
    write_test_image("shaders/back.tga", 200, 120);
    // The tail holds exactly two cells, so it fits grids of 2 x 1 and 1 x 2 but is too short for 3
    // x 1.
    const std::string cell = " 1 2 3 a nil", rest = " nil N N nil" + cell + cell;
    // A size of -1 is taken from the background image, so it fails without one. Height 41 over two
    // rows drops to 40 to keep cells whole, and width 1 over two columns leaves cells of no width.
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
    // Refusal is silent: not even the missing background image is reported.
    EXPECT_TRUE(errors.empty()) << errors.text();
}

/// The room, its floor dressed in a shader with one image, one swatch and a picker of 2 x 2 cells.

} // namespace
