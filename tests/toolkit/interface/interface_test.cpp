// Interface files, the windows that they describe and their pictures.
#include "foundation/files/config.h"
#include "foundation/folders.h"
#include "support/foundation/error_capture.h"
#include "support/foundation/test_folder.h"
#include "support/toolkit/driver.h"
#include "toolkit/controls/item_controls.h"
#include "toolkit/interface/loader.h"
#include "toolkit/interface/positions.h"
#include "toolkit/interface/windows.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr WindowId first{12}, second{300};
constexpr Pixel red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF;

const std::string definitions = R"(name: "A test"  # a comment
color: red 255 0 0
color: green 0 255 0
color: blue 0 0 255
font: small 1 0
style: text small Droite red green blue red green blue
cadre: frame red green red red red red blue
pict: face face.tga red green 1
widget: button face NIL NULL 3 ""
)";

// The given statements follow the default position and size, so a test overrides a default by
// stating it again.
std::string block(WindowId id, const std::string& statements) {
    return "begin: label\nwindow: " + std::to_string(int(id)) + "\nposition: 50 60\nsize: 101 80\n" + statements +
           "\nend:\n";
}

class Interface : public testing::Test {
protected:
    Interface() {
        load_shipped_catalogue();
        // The single blue corner shows which way up and where the picture is drawn.
        Picture face(24, 10, green);
        face.at(0, 0) = blue;
        EXPECT_TRUE(picture_save("face.tga", face));
    }

    // Replaces the whole of interface file 0 before reading it, so nothing written by an earlier
    // call remains in it.
    void load(const std::string& windows) {
        write_file(path_itf(0), definitions + windows);
        itf_load(0);
    }

    TestFolder folder;
    Driver driver;
    ErrorCapture errors;
};

TEST_F(Interface, DefinitionsAndWindowsAreReadInAnyCaseAndByPrefix) {
    load(block(first, "SIZES: 70 30\nbackground: RED\nmodale: 1\nitem: 5 Button 1 2 3 4 8 text frame \"two words\""));
    EXPECT_EQ(errors.text(), "");
    EXPECT_EQ(itf_size(first), (Size{70, 30}));
    EXPECT_EQ(itf_background(first), red);
    EXPECT_TRUE(itf_find(first)->modal);
    // After the number and the look, an item gives its box, its message, its text style, its frame
    // and its text, so 1 2 3 4 is the box and 8 the message.
    EXPECT_EQ(itf_item_box(first, 5), (Rect{1, 2, 3, 4}));
    EXPECT_EQ(itf_item(first, 5)->text, "two words");
    EXPECT_EQ(itf_item_message(first, 5), Msg{8});
    // Comes from the word Droite in the style named text.
    EXPECT_EQ(itf_item_align(first, 5), TextAlign::right);
    EXPECT_EQ(itf_item_colours(first, 5)->highlighted_text, blue);
    EXPECT_EQ(itf_item_cadre_colour(first, 5), red);
    // The picture's definition names red as the colour to replace and green as the key colour.
    EXPECT_EQ(itf_widget_replace_colour(itf_item_widget(first, 5), ImageSlot::normal), red);
    EXPECT_EQ(itf_widget_key_colour(itf_item_widget(first, 5), ImageSlot::normal), green);
    // Neither item 6 nor the second window was described, so both queries return nothing.
    EXPECT_FALSE(itf_item_box(first, 6) || itf_size(second));
}

TEST_F(Interface, AFaultIsReportedWithItsLineAndReadingGoesOn) {
    // Each case puts one fault either among the definitions or inside a window, and leaves the
    // other string empty.
    const struct {
        std::string definition, statement;
        Error error;
    } cases[] = {
        {"", "nonsense: 1 2 3", Error::unknown_keyword},
        {"", "color: grey 1 2 3", Error::keyword_not_allowed},
        {"", "background: NULL", Error::undefined_colour_or_font},
        {"", "message: 1 0 0 9 9 lost", Error::undefined_text_style},
        {"", "item: 1 lost 0 0 9 9 -1 NULL NULL NULL", Error::undefined_widget_look},
        {"", "cadre: lost 0 0 9 9", Error::undefined_frame_style},
        {"widget: w lost NULL NULL 0 NULL", "", Error::undefined_picture},
        {"style: s lost left red red red red red red", "", Error::undefined_colour_or_font},
        {"style: s small x red red red red red red", "", Error::unknown_alignment},
    };
    for (const auto& [definition, statement, error] : cases) {
        SCOPED_TRACE(definition + statement);
        errors.clear();
        // The valid size after the fault proves that reading went on, as the block's own size is
        // 101 by 80.
        load(definition + '\n' + block(first, statement + "\nsize: 7 7"));
        EXPECT_THAT(errors.numbers(), ElementsAre(error));
        EXPECT_THAT(errors.text(), HasSubstr(statement.empty() ? "line 10" : "line 15"));
        EXPECT_EQ(itf_size(first), (Size{7, 7}));
    }
}

TEST_F(Interface, WorseFaultsStopTheReadingOrAreFatal) {
    // An item outside a window's description stops the reading: the window before it is kept and
    // the one after it is never reached.
    load(block(first, "") + "item: 1\n" + block(second, ""));
    itf_load(7);
    EXPECT_THAT(errors.numbers(), ElementsAre(Error::unknown_keyword, Error::file_not_found));
    EXPECT_TRUE(itf_find(first) && !itf_find(second));

    // With no interface in use, a file that cannot be read to its end leaves nothing to go on with.
    itf_unload();
    EXPECT_EQ(fatal_error_of([&] { load("begin: cut\nwindow: 1\n"); }).number, Error::unexpected_end_of_file);
    itf_unload();
    // The name matches the picture called face in the definitions, since neither case nor the
    // extension counts.
    EXPECT_EQ(fatal_error_of([&] { load("pict: FACE.TGA other.tga red red 0\n"); }).number,
              Error::picture_defined_twice);
}

TEST_F(Interface, ABrokenFileReadAgainIsReportedAndTheInterfaceInUseStaysOpen) {
    load(block(first, "item: 5 button 1 2 -1 -1 8 text frame NULL"));
    int reopened = 0;
    // Passes itself on when it opens the window again, so that the next reload can reopen it too.
    const ReopenCallback reopen = [&](WindowId id) {
        ++reopened;
        itf_open(id, {.reopen = reopen});
    };
    ASSERT_TRUE(itf_open(first, {.reopen = reopen}));
    // This item exists in no file. Finding it after a failed reload proves that the interface in
    // use was kept and not read anew.
    itf_item_define(first, 6, {.box = {3, 4, 5, 6}});

    // Each starts by taking the font entry that the old style refers to.
    const std::string start = "font: other 0 3\ncolor: red 255 0 0\n";
    const struct {
        std::string text, said;
        Error error;
    } cases[] = {
        {start + "begin: cut\nwindow: 1\n", "'Lumivex0.itf'", Error::unexpected_end_of_file},
        {start + "pict: a a.tga red red 0\npict: A b.tga red red 0\n", "'A' a second time at line 4",
         Error::picture_defined_twice},
    };
    for (const auto& [text, said, error] : cases) {
        SCOPED_TRACE(said);
        errors.clear();
        reopened = 0;
        write_file(path_itf(0), text);
        itf_reload();
        EXPECT_THAT(errors.numbers(), ElementsAre(error));
        EXPECT_THAT(errors.text(), HasSubstr(said));
        // The window is reopened exactly once even though the file is broken.
        EXPECT_EQ(reopened, 1);
        EXPECT_TRUE(itf_window(first));
        EXPECT_EQ(itf_item_box(first, 6), (Rect{3, 4, 5, 6}));
        // The size -1 -1 was taken from the picture of the look, which must therefore still be the
        // old one.
        EXPECT_EQ(itf_item_size(first, 5), (Size{24, 10}));
        EXPECT_EQ(itf_item_font(first, 5)->font_number, FONT_SMALL);
        // The picture that the broken file defined before its fault must not remain.
        EXPECT_FALSE(simage_find("a"));
    }
    // A sound file still replaces everything after the failures.
    load(block(second, ""));
    EXPECT_TRUE(itf_find(second) && !itf_find(first));
}

TEST_F(Interface, NegativeCoordinatesAreRelativeToTheWindowOrTheLook) {
    load(block(first, ""));
    // In a window of 101 by 80, -1 centres: (101 - 40) / 2 = 30. From -2 downwards a position
    // counts from the far edge: 101 - 40 = 61, and -5 lies three further in, 80 - 9 - 3 = 68. As a
    // size, -2 is the window's, -3 is one less, and -1 is the look's, 24 by 10.
    const std::pair<Rect, Rect> cases[] = {{{-1, -1, 40, 9}, {30, 35, 40, 9}},
                                           {{-2, -5, 40, 9}, {61, 68, 40, 9}},
                                           {{0, 0, -3, -2}, {0, 0, 100, 80}},
                                           {{-2, 0, -1, -1}, {77, 0, 24, 10}}};
    for (const auto& [written, resolved] : cases) {
        itf_item_define(first, 1, {.look = "button", .box = written});
        EXPECT_EQ(itf_item_box(first, 1), resolved);
    }
    // Without a look, -1 falls back to the size of the window.
    itf_item_define(first, 1, {.box = {0, 0, -1, -1}});
    EXPECT_EQ(itf_item_size(first, 1), (Size{101, 80}));
    // Defining the same number again replaces the item and does not add another.
    EXPECT_EQ(itf_find(first)->items.size(), 1U);
}

TEST_F(Interface, AWindowFitsAndPaintsItsFirstNinePicturesItsTextsAndItsFrames) {
    // A width of -1 lets the window fit its contents; this size replaces the one that the block
    // states first.
    std::string statements = "size: -1 80\ncadre: frame 10 50 20 20\nmessage: 8 40 50 60 20 text\n";
    for (int index = 0; index < 11; ++index)
        statements += "image: face " + std::to_string(index * 30) + " -2\n";
    load(block(first, statements));
    ASSERT_TRUE(itf_open(first, {}));
    // A window that is already open is not opened a second time.
    EXPECT_FALSE(itf_open(first, {}));
    driver.settle();

    const ToolWindow* window = itf_window(first);
    // Eleven pictures are listed, but the ninth, which starts at 240, is the last to count: 240 +
    // 24 = 264.
    EXPECT_EQ(win_size(window), (Size{8 * 30 + 24, 80}));
    EXPECT_EQ(driver.pixel(window, 240, 70), blue) << "the top row of a bottom-up file is on top";
    // The frame's box covers x 10 to 29 and its border reaches three pixels beyond, so 7 and 32
    // are its outermost columns.
    EXPECT_EQ(driver.pixel(window, 7, 60), green);
    EXPECT_EQ(driver.pixel(window, 32, 60), blue);
    int inked = 0;
    // Crosses the middle row of the message's box and counts the pixels that differ from the
    // background, which does not depend on exact letter shapes.
    for (int x = 40; x < 100; ++x)
        inked += driver.pixel(window, x, 60) != WIN_BACKGROUND;
    EXPECT_GT(inked, 10);
}

TEST_F(Interface, AReloadFromAWindowsOwnButtonReopensEveryWindowInOrderWithTheNewLayout) {
    const std::string button = "item: 1 button 5 5 -1 -1 -1 NULL NULL NULL\n";
    load(block(first, button) + block(second, "position: 300 300"));
    std::vector<WindowId> opened;
    // Serves both for the first opening and as the reopen callback, so the list records every
    // opening in order.
    ReopenCallback open = [&](WindowId id) {
        opened.push_back(id);
        itf_open(id, {.reopen = open});
        const Widget reload = itf_item_control(id, 1, WidgetType::picture);
        widget_on_click(reload, [](Widget) { itf_reload(); });
        widget_show(reload, true);
    };
    open(second);
    open(first);
    // The new layout must be in the file before the click, which reads it again.
    write_file(path_itf(0), definitions + block(first, button + "size: 60 50") + block(second, "position: 300 300"));

    // The reload closes the window whose button is still handling the click.
    driver.click(first, 1);
    EXPECT_EQ(win_size(itf_window(first)), (Size{60, 50}));
    itf_reopen_all();
    // Three rounds in the same order: the first opening, the reload from the button and the
    // explicit reopening.
    EXPECT_THAT(opened, ElementsAre(second, first, second, first, second, first));
    EXPECT_EQ(win_all().size(), 2U);
}

TEST_F(Interface, SavedPlacesApplyAtTheFirstLoadOnly) {
    constexpr WindowId fixed{13};
    // The places are handed over before the load, because only the first load takes them up.
    itf_saved_set(first, {40, 80, 300, 200}, true);
    itf_saved_set(fixed, {10, 30, 50, 50}, false);
    itf_saved_set(second, {1, 1, 1, 1}, false);
    load(block(first, "resizeable: 1") + block(fixed, ""));
    // The saved state wins over the default passed in, except for the second window, which the
    // file does not describe and which therefore gets the default.
    EXPECT_TRUE(itf_saved_open(first, false) && !itf_saved_open(fixed, true) && itf_saved_open(second, true));

    itf_open(first, {});
    driver.move_window(itf_window(first), {200, 100});
    // Each line gives the window, position, size and open state. The resizeable window keeps its
    // saved 300 by 200; the fixed one has its saved place but the file's 101 by 80.
    EXPECT_EQ(itf_save_positions(), "-itf 12 200 100 300 200 1\n-itf 13 10 30 101 80 0\n");
    itf_reload();
    // After a reload the file's own position applies again.
    EXPECT_EQ(itf_position(fixed), (Point{50, 60}));
}

TEST_F(Interface, ABadPictureIsReportedOnce) {
    write_file("broken.tga", "no picture");
    for (const char* file : {"lost.tga", "broken.tga"}) {
        const SimageRef picture = simage_find_or_create(file, file, true);
        // Three uses of each picture must fail but lead to a single report.
        EXPECT_FALSE(simage_draw(picture, 0, 0) || simage_draw(picture, 0, 0) || simage_size(picture));
    }
    EXPECT_THAT(errors.numbers(), ElementsAre(Error::image_not_found, Error::image_unreadable));
}

TEST_F(Interface, APictureOutlivesAReloadForItsHolderAndIsDrawnFromItsFileWithoutItsPixels) {
    load(block(first, ""));
    const SimageRef held = simage_find("FACE.tga");
    simage_preload();
    itf_reload();
    // The reload makes a new picture under the same name, while the held one keeps its pixels.
    EXPECT_NE(simage_find("face"), held);
    EXPECT_EQ(simage_pixels(held)->at(0, 0), blue);

    simage_preload();
    simage_drop_pixels();
    EXPECT_EQ(simage_pixels(simage_find("face")), nullptr);
    write_file("elsewhere/file", "");
    // With the pixels dropped and another folder current, drawing must find the file where it was
    // first defined and leave the current folder as it was.
    folder_change("elsewhere");
    itf_open(first, {});
    EXPECT_TRUE(simage_draw(simage_find("face"), 3, 4));
    EXPECT_EQ(driver.pixel(itf_window(first), 3, 4), blue);
    EXPECT_EQ(folder_current(), folder.path("elsewhere"));
}

} // namespace
