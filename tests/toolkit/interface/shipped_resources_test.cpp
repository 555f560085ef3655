// The generated resources, read by the program's own readers.
#include "foundation/files/config.h"
#include "foundation/files/file_types.h"
#include "foundation/folders.h"
#include "foundation/messages.h"
#include "foundation/text/units.h"
#include "scene/geometry/box.h"
#include "support/foundation/error_capture.h"
#include "support/foundation/test_folder.h"
#include "support/toolkit/driver.h"
#include "toolkit/interface/description.h"
#include "toolkit/interface/loader.h"
#include "toolkit/menu/menus.h"
#include "toolkit/window/drawing.h"
#include "toolkit/window/fonts.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// One row of the table below: a window and the numbers of the items it must hold, written as text
// such as "0-2 10" and expanded by numbers_in.
struct ItemsOfWindow {
    WindowId window;
    std::string items; ///< Numbers and ranges.
};

// The pieces that begin with a space are made to be joined to the end of a list. One can also
// stand alone, as for the shader panels, because extraction skips leading blanks. They are built
// at start-up in the order written, so a piece must stay above whatever uses it.
const std::string picker = " 9000-9009";
const std::string pattern_and_leaves = " 7000 7002-7007 8000-8001";
const std::string list_and_coordinates = " 10-12 80-81 200-204 300-304 400-402 500";
const std::string viewpoint_items = "20-21 33-34 40-41 60-62 90" + list_and_coordinates;

const ItemsOfWindow items_that_the_code_uses[] = {
    {WindowId::material_simple, "500-502" + pattern_and_leaves + picker},
    {WindowId::material_advanced, "0-4 10-14 200-202" + pattern_and_leaves + picker},
    {WindowId::lights, "0 20-22 30-34 40-42 50-52 60-62 70-72 90-92" + list_and_coordinates + picker},
    {WindowId::lights_plan, "0-4"},
    {WindowId::shader_categories, "10-14 80-81"},
    {WindowId::shader_browser, "0-2 10 20 30 40 50 100 1000"},
    {WindowId::materials_list, "10-12 14-16 20 30 40 50 60"},
    {WindowId::status_bar, "10 20"},
    {WindowId::material_assign, "0-5 10-11 30 40 50"},
    {WindowId::material_editor, "1-2 4-9 11-12 14-18 20-22 30-31 40-41 50-51 60-62 70-72 74 80-91 99-106 200" + picker},
    {WindowId::map_placement, "0-5 10-11 20-21 30-31 70-71 100-103"},
    {WindowId::render_dialog, "10-11 20-21 30-31 40-41 50-51 60-61 70-71 80-81 90-91 100-101 110-111 120 130 1000"},
    {WindowId::render_status, "0"},
    {WindowId::background, "1-3 11-13 20-21 40-41 90-91" + picker},
    {WindowId::message_dialog, "0-3 12-15 22-25"},
    {WindowId::atmosphere, "10 20-21 30-31 40-41" + picker},
    {WindowId::progress, "0 10-11 20-21"},
    {WindowId::about, "1-7"},
    {WindowId::preferences, "1-8 10-12 30-33 40-42 50 60 70-71"},
    {WindowId::shader_import, "10 20 30 40"},
    {WindowId::question_dialog, "0-3 22-25"},
    {WindowId::viewpoints_alternative, viewpoint_items},
    {WindowId::viewpoints_plan, "0-4"},
    {WindowId::dxf_options, "0-1 10 20-21 30-31 120 130"},
    {WindowId::viewpoints, viewpoint_items},
    {WindowId::error, "0-5 10"},
    {WindowId::first_shader_panel, picker},
    {WindowId::last_shader_panel, picker},
    {WindowId::default_shader_panel, "1-10 7500-7503" + picker},
};

// Turns "10-12 20" into 10, 11, 12 and 20. A single number is a range whose last equals its first,
// and the loop ends when no further number can be read.
std::vector<int> numbers_in(const std::string& ranges) {
    std::vector<int> numbers;
    std::istringstream input(ranges);
    for (int first = 0; input >> first;) {
        int last = first;
        // The dash has to be dropped before the second number is read; otherwise "10-12" would
        // yield -12 as the last number and the range would come out empty.
        if (input.peek() == '-')
            input.ignore() >> last;
        for (int number = first; number <= last; ++number)
            numbers.push_back(number);
    }
    return numbers;
}

// The parameter is the language number. Each test gets a fresh fixture, with the resources read
// again in that language.
class ShippedResources : public testing::TestWithParam<int> {
protected:
    // The members are already built when this body runs, so errors raised while loading are
    // captured too. All the loading goes through driver.call as a single step, with the language
    // copied into the closure.
    ShippedResources() {
        driver.call([language = GetParam()] {
            folder_init(source_path("resources"));
            cfg_read();
            font_set_big("Arial", 17, 0); // As in the defaults file.
            font_set_small("Arial", 14, 0);
            msg_load(language);
            menu_file_read(language);
            itf_load(0);
            simage_preload();
        });
    }
    // Runs after the test body while the members still exist, so an error reported during loading
    // or during the test itself fails the test and prints its text.
    void TearDown() override { EXPECT_TRUE(errors.empty()) << errors.text(); }

    // Members are built in this order and destroyed in reverse, so the folder is there before the
    // driver and outlasts it.
    TestFolder folder;
    Driver driver;
    ErrorCapture errors;
};

TEST_P(ShippedResources, HoldEveryItemAndPictureThatTheCodeNames) {
    // Every number of every range is looked up by itself, and the window and item numbers are
    // printed, so one run lists all the missing items.
    for (const auto& [window, items] : items_that_the_code_uses)
        for (const int item : numbers_in(items))
            EXPECT_NE(itf_item_widget(window, item), itf_none) << static_cast<int>(window) << ": " << item;
    for (const char* look : {"picker_sliderR", "picker_sliderG", "picker_sliderB", "hls_picker", "picker_hls_slider",
                             "korvel_picker", "korvel_pickerb", "palette_picker"})
        EXPECT_NE(itf_widget_pixels(itf_widget_index(look), ImageSlot::normal), nullptr) << look;
    for (const char* file : {"rien.tga", "ikrpropo.tga"})
        EXPECT_TRUE(simage_load(simage_find_or_create(file, file, false))) << file;
}

TEST_P(ShippedResources, LabelsFitTheirBoxesInTheRealFont) {
    // Checks one label: its style exists, its text is not empty, and the text measured in the
    // style's font is no wider than the box. An item without a message passes at once. The
    // assertion leaves only this lambda, so the style is not dereferenced when it is null and the
    // remaining labels are still checked.
    const auto expect_fit = [](std::optional<Msg> message, int style, const Rect& box) {
        if (!message)
            return;
        const std::string text = msg_text(*message);
        ASSERT_NE(itf_style_get(style), nullptr) << text;
        EXPECT_FALSE(text.empty()) << static_cast<int>(*message);
        EXPECT_LE(gfx_text_width(text, itf_style_get(style)->font), box.width) << text;
    };
    for (const ItfWindow& window : itf_descriptions()) {
        for (const ItfText& text : window.texts)
            expect_fit(text.message, text.style, text.box);
        for (const ItfItem& item : window.items) {
            // The text of an item without a style is the tip of a picture, shown beside the pointer.
            if (item.message && !itf_style_get(item.style))
                EXPECT_FALSE(msg_text(*item.message).empty()) << static_cast<int>(*item.message);
            else
                expect_fit(item.message, item.style, item.box);
        }
    }
}

TEST_P(ShippedResources, CoordinateFieldsShowTheFarthestPointWhole) {
    // The negative limit is used because the minus sign needs room as well.
    const std::string farthest = scene_length_format(-coordinate_max);
    for (const WindowId window : {WindowId::lights, WindowId::viewpoints, WindowId::viewpoints_alternative})
        for (const int item : {201, 202, 203, 301, 302, 303}) {
            const ItfItem* field = itf_item(window, item);
            // Ends the whole test on a missing field, since the width check below dereferences it.
            ASSERT_NE(field, nullptr) << item;
            EXPECT_LE(gfx_text_width(farthest, itf_style_get(field->style)->font), field->box.width)
                << static_cast<int>(window) << ": " << item;
        }
}

TEST_P(ShippedResources, TheStatusBarHidesNoTitleAndEveryItemFitsASmallDesktop) {
    const ItfWindow& status = *itf_find(WindowId::status_bar);
    // The bottom edge of the status bar may touch, but not pass, the top of the title bar of a
    // window placed at WIN_TOP_MIN.
    EXPECT_LE(status.position.y + status.size.height, WIN_TOP_MIN - platform::title_bar_height);

    constexpr int work_area_height = 714; // Of an 800-pixel screen, less a task bar, our title and our menus.
    for (const ItfWindow& window : itf_descriptions())
        for (const ItfItem& item : window.items)
            EXPECT_LE(WIN_TOP_MIN + item.box.bottom(), work_area_height) << static_cast<int>(window.id);
}

TEST_P(ShippedResources, GiveTheShortcutsAndTheSceneTypes) {
    const std::pair<char, int> shortcuts[] = {{'O', 1},  {'N', 3},  {'S', 4},  {'Q', 999}, {'Z', 20}, {'X', 21},
                                              {'C', 22}, {'V', 23}, {'R', 81}, {'B', 83},  {'P', 12}};
    // With every command enabled, a greyed entry cannot be the reason for a shortcut that is not
    // found.
    commands_enable_all(true);
    for (const auto& [key, command] : shortcuts)
        EXPECT_EQ(static_cast<int>(menu_shortcut({.character = key, .ctrl = true})), command) << key;
    // With Shift the same letters must lead elsewhere: S alone gives 4 and R gives 81 in the table
    // above, while these two give save_as and render_dialog.
    EXPECT_EQ(menu_shortcut({.character = 'S', .ctrl = true, .shift = true}), Command::save_as);
    EXPECT_EQ(menu_shortcut({.character = 'R', .ctrl = true, .shift = true}), Command::render_dialog);
    EXPECT_EQ(menu_shortcut({.function = 5}), Command::recompute_preview);
    EXPECT_EQ(menu_shortcut({.function = 8}), Command::zoom_tool);
    EXPECT_TRUE(file_is_scene("hall.opt"));
    EXPECT_FALSE(file_is_scene("hall.db"));
}

// Runs the whole suite twice, for languages 0 and 1.
INSTANTIATE_TEST_SUITE_P(Languages, ShippedResources, testing::Values(0, 1));

} // namespace
