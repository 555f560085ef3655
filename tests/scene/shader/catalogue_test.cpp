/*
 * Writes catalogue files as text, loads them into the global catalogue, and checks lookups, limits
 * and saving. Each load frees the catalogue before catalogue_ensure builds it again, so what is
 * tested comes from the file. The failure test repeats a save with a fault at each file operation
 * in turn.
 */
#include "scene/shader/catalogue.h"

#include "foundation/folders.h"
#include "foundation/message_ids.h"
#include "scene/shader/shader_files.h"
#include "support/foundation/error_capture.h"
#include "support/foundation/faults.h"
#include "support/foundation/test_folder.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class Catalogue : public testing::Test {
protected:
    static void load(std::string_view text) {
        write_file(shader_catalogue_name, text);
        reload();
    }
    static void reload() {
        catalogue_free();
        ASSERT_TRUE(catalogue_ensure());
    }

    TestFolder folder;
    ErrorCapture errors;
};

TEST_F(Catalogue, IsWrittenInAlignedColumnsAndKeepsThePreviousFile) {
    const std::string long_name(30, 'n'), first = "1 0 > Bois \"\" oak.ash " + long_name + " \"White oak\"";
    load(first);
    EXPECT_EQ(catalogue().current_column, 1);
    // Titles come from the current column, here the second. A character after the file name does
    // not prevent a match, but a difference in case does.
    EXPECT_EQ(catalogue_title("oak.ash2"), "White oak");
    EXPECT_EQ(catalogue_title("Oak.ash"), std::nullopt);

    const auto categories = catalogue().categories;
    catalogue_save();
    const auto blanks = [](int count) { return std::string(count, ' '); };
    // The 30 letter title fills its column, so the next one follows without a blank. The reload
    // below proves that the two are still read as separate titles.
    EXPECT_EQ(read_file("-shaders.lst"), blanks(28) + "1" + blanks(25) + "0\r\n>" + blanks(24) + "\"Bois\"" +
                                             blanks(21) + "\"\"\r\n   \"oak.ash\"" + blanks(18) + '"' + long_name +
                                             "\"\"White oak\"\r\n#\r\n");
    EXPECT_EQ(read_file("-shaders.old"), first);
    reload();
    EXPECT_EQ(catalogue().categories, categories);
}

TEST_F(Catalogue, KeepsWithinItsLimits) {
    std::string text;
    for (int number = 0; number < 120; ++number)
        text += text_format("> c%d\n", number);
    load(text);
    // Of 120 categories the first 100 are kept, c0 to c99.
    EXPECT_EQ(catalogue().categories.back().names[0], "c99");
    EXPECT_FALSE(catalogue_add_category("more", CategoryFill::empty));

    load("0 1 2 3 4 5 6 7 8 9 10 11 > a b c d e f g h i j k l " + std::string(40, 'x') + " cut");
    // Two of the twelve columns are dropped, but their names k and l must still be read past, or k
    // would be taken for the first file.
    EXPECT_EQ(catalogue().language_ids.size(), 10u);
    EXPECT_EQ(catalogue().categories.at(0).items.at(0).file_name, std::string(31, 'x'));
}

TEST_F(Catalogue, AFailedWriteIsReportedAndLosesNothing) {
    const std::string good = "0 > Old";
    for (const FileOperation operation : {FileOperation::write, FileOperation::close, FileOperation::rename}) {
        // Each pass lets a later call fail, until the save makes fewer calls than nth and
        // succeeds.
        for (int nth = 1;; ++nth) {
            load(good);
            catalogue_add_category("New", CategoryFill::empty);
            // Armed only after load, whose own file calls would otherwise be counted.
            const FileFault fault(operation, nth);
            catalogue_save();
            if (!catalogue().modified) {
                // Success on the first pass would mean that the save never used this operation and
                // nothing was tested.
                EXPECT_GT(nth, 1);
                EXPECT_THAT(read_file("-shaders.lst"), testing::HasSubstr("New"));
                break;
            }
            ASSERT_THAT(errors.numbers(), ElementsAre(Error::file_not_created));
            errors.clear();
            EXPECT_EQ(read_file("-shaders.lst"), good);
        }
    }
}

} // namespace
