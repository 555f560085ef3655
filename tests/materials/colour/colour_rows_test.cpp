/*
 * Drives three colour rows with simulated mouse and keyboard input and checks what they report,
 * show and store. The rows share one slider, one number field and one picker, which act for the
 * selected row. The fixture gives row 0 no number, row 1 a linear range with a default and row 2 a
 * logarithmic range that finds its own maximum. Input goes through the driver to the hosted items,
 * and the callbacks record the results in vectors that the tests compare.
 */
#include "materials/colour/colour_rows.h"

#include "foundation/folders.h"
#include "materials/colour/colour_picker.h"
#include "support/foundation/error_capture.h"
#include "support/foundation/test_folder.h"
#include "support/toolkit/driver.h"
#include "support/toolkit/hosted_items.h"
#include "toolkit/interface/description.h"
#include "toolkit/interface/loader.h"
#include "toolkit/interface/windows.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/text/editing.h"
#include "toolkit/widgets/value.h"

#include <gmock/gmock.h>

#include <cmath>
#include <utility>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

/// The window's description keeps a place for the picker, where a test may host it.
class ColourRows : public HostedItems {
protected:
    // The shared controls are set up before the rows are added. Rows are numbered from 0 in the
    // order of adding, and the ranges refer to those numbers.
    ColourRows() {
        slider = item("slider_16x", {240, 30, 16, 80});
        field = item("plain", {200, 120, 82, 18}, "number_field");
        colour_rows_init(host, slider, item("plain", {200, 10, 88, 16}), field);
        for (int row = 0; row < 3; ++row) {
            swatches[row] = item("swatch_40", {10, 10 + 30 * row, 40, 24});
            labels[row] = item("row_", {60, 10 + 30 * row, 124, 24});
            colour_rows_add(swatches[row], labels[row], "Row");
        }
        colour_rows_set_range(1, {.caption = "Size", .maximum = 10, .default_value = 5.005});
        colour_rows_set_range(2, {.caption = "Power", .logarithmic = true, .automatic_maximum = true});
        colour_rows_on_value([this](int, double value) { values.push_back(value); });
    }
    // Runs before the base class is destroyed, so the picker gives up its host first.
    ~ColourRows() override { colour_picker_host(WindowId::none); }

    // Finds the widget by the centre of the item's box. A disabled control is not found, and the
    // result then tests as false.
    Widget control(int id) const {
        const Point centre = itf_item_box(host, id)->centre();
        return widget_at(centre.x, centre.y);
    }

    /// The user chooses a colour in the picker.
    static void pick(RgbColour colour) { colour_picker_set(colour, Notify::always); }

    int slider = 0, field = 0;
    int swatches[3]{}, labels[3]{};
    std::vector<double> values;
};

} // namespace

TEST_F(ColourRows, TheCurrentRowOwnsThePicker) {
    std::vector<int> selected;
    std::vector<std::pair<int, RgbColour>> changed;
    colour_rows_on_row([&](int row) { selected.push_back(row); });
    colour_rows_on_colour([&](int row, RgbColour colour) { changed.emplace_back(row, colour); });
    colour_picker_host(host);
    colour_picker_use_custom(false);
    colour_picker_mode(static_cast<int>(PickerKind::rgb_sliders));
    colour_rows_set_colour(1, {10, 20, 30});
    // With -1 row 0 becomes the current one, and it is reported like a row that the user chose.
    colour_rows_select(-1);
    EXPECT_TRUE(colour_picker_is_open());
    EXPECT_FALSE(control(slider)) << "disabled for a row without a number";

    // The label selects row 1. The click on the swatch of the same row reports nothing more, so
    // row 1 is recorded once.
    driver.click(host, labels[1]);
    driver.click(host, swatches[1]);
    EXPECT_THAT(selected, ElementsAre(0, 1));
    EXPECT_EQ(colour_picker_get(), (RgbColour{10, 20, 30}));
    for (int row = 0; row < 3; ++row)
        for (const int button : {swatches[row], labels[row]})
            EXPECT_EQ(widget_is_pressed(control(button)), row == 1);

    pick({200, 100, 0});
    EXPECT_THAT(changed, ElementsAre(Pair(1, RgbColour{200, 100, 0})));
    // The point is the centre of swatch 1, whose box starts at 10, 40 and measures 40 by 24.
    EXPECT_EQ(driver.pixel(itf_window(host), 30, 52), 0xC86400u);

    // The callback closes the rows while their change is still being reported, so the code that
    // calls it must not rely on the rows afterwards.
    colour_rows_on_colour([](int, RgbColour) { colour_rows_close(); });
    pick({1, 2, 3});
    EXPECT_EQ(colour_rows_colour(1), std::nullopt);
    EXPECT_FALSE(colour_picker_is_open());
}

TEST_F(ColourRows, TheNumberIsDraggedTypedAndReset) {
    colour_rows_select(1);
    driver.click(host, slider);
    // The value is the default 5.005 and not 5, the middle of the range.
    EXPECT_EQ(widget_item_text(control(field), 0), "5.0050");

    driver.click(host, field);
    // Tab goes on to the next control, and Shift+Tab comes back with the whole text selected.
    driver.type("\t");
    driver.key(EVT_BACK_TAB);
    // The x replaces the selected text and is deleted again. Then "2" reports 2, "2." adds no
    // report and "2.5" reports 2.5. The text is a number again before the time has passed, so
    // there is no beep.
    driver.type("x\b2.5");
    driver.advance(2500);
    EXPECT_EQ(widget_item_text(control(field), 0), "2.5");
    EXPECT_THAT(driver.beeps, IsEmpty());
    driver.type("x");
    driver.advance(2500);
    EXPECT_EQ(driver.beeps.size(), 1u);

    // The double click restores the default. The invalid "2.5x" before it has added nothing to the
    // values.
    driver.double_click(Spot(host, field));
    EXPECT_THAT(values, ElementsAre(5.005, 2, 2.5, 5.005));
    EXPECT_EQ(widget_item_text(control(field), 0), "5.0050");
}

TEST_F(ColourRows, AnAutomaticMaximumIsTheNextPowerOfTen) {
    colour_rows_select(2);
    // The maximum lies above the value, so 10 gives 100 and not 10. Zero gives 100, and a million
    // is the limit even for a larger value.
    for (const auto& [value, maximum] : {std::pair{0.0, 100.0}, {5, 10}, {10, 100}, {250, 1000}, {2e6, 1e6}}) {
        colour_rows_set_value(2, value);
        // The drag ends beyond the top of the slider, where the value stops at the maximum.
        driver.drag(Spot(host, slider), Spot(host, slider, 0.5, -0.2));
        EXPECT_NEAR(values.back(), maximum, 1e-6) << value;
    }
    colour_rows_set_value(2, 99);
    driver.click(host, slider);
    // The scale is logarithmic in the value plus one, so that it can start at 0. Halfway to 100 is
    // the square root of 101, less one: about 9.05.
    EXPECT_NEAR(values.back(), std::sqrt(101) - 1, 1e-9);
}
