/*
 * Drives the colour picker in a running program, with the background palette around it, and checks
 * the sky colour, the pixels on the screen and the swatch file that result. A Picker writes the
 * kind and the start colour into the scene's options, starts the program with them and then opens
 * the palette. From there mouse, keys, commands and simulated time go in, and colour() reads the
 * outcome from the background settings. Tests that compare surfaces bring the window back to the
 * same kind first, since the kinds look different.
 */
#include "materials/colour/colour_picker.h"

#include "foundation/math/colour_models.h"
#include "foundation/message_ids.h"
#include "scene/modified.h"
#include "scene/stage/environment.h"
#include "support/foundation/faults.h"
#include "support/shell/app.h"
#include "toolkit/interface/windows.h"
#include "toolkit/widgets/keyboard.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/text/focus.h"
#include "toolkit/widgets/text/items.h"

#include <gmock/gmock.h>

namespace {

using enum PickerKind;

constexpr WindowId window = WindowId::background;
// Item numbers in the palette's window. Channels and fields are numbered in a row, so
// first_channel + 1 is the slider of green or of magenta, and first_field + 2 is the third field.
constexpr int value_slider = 9011, disc = 9012, first_channel = 9021, swatch_grid = 9031, image_slider = 9051,
              image_area = 9052, first_field = picker_item_fields + 1;
const std::string swatch_file = "app/resources/Lumivex.pal";

/// The background palette as the host, editing a sky of one colour.
class Picker : public App {
public:
    // The options have to be complete before App starts, so with() edits the setup on its way to
    // the base class. The palette can be opened only once App is running.
    explicit Picker(PickerKind kind, RgbColour start = {17, 101, 203}, AppSetup setup = {})
        : App(with(std::move(setup), kind, start)) {
        command(Command::tool_background);
    }

    static RgbColour colour() { return background_settings().bg_top; }

    // Keeps the button down while the mouse moves to the row and lets go there. The row is the
    // number of the kind, so the popup's rows must stand in the order of PickerKind.
    void choose(PickerKind kind) {
        press({window, picker_item_kind_button});
        move(popup_row(static_cast<int>(kind)));
        release();
    }

    // Modifiers stay held until hold() is called again, so the last call clears them for the
    // clicks that follow.
    void ctrl_click(Spot spot) {
        hold({.ctrl = true});
        click(spot);
        hold({});
    }

    /// The last pixel of a swatch, where a slip by one would show.
    static Spot swatch(int column, int row) {
        // Swatches lie 10 pixels apart and begin 3 pixels inside the item. Column 3 in row 0 gives
        // 3 + 30 + 8 = 41 across and 3 + 0 + 8 = 11 down.
        constexpr int inset = 3;
        return {itf_window(window),
                *itf_item_position(window, swatch_grid) + Point{inset + 10 * column + 8, inset + 10 * row + 8}};
    }

    // A Spot and pixel() count from different origins. Subtracting the spot of the window's own 0,
    // 0 turns the point into one inside the window.
    RgbColour shown_at(Spot spot) const {
        const Point local = spot.point - Spot(itf_window(window), 0, 0).point;
        return to_rgb(pixel(itf_window(window), local.x, local.y));
    }

private:
    // Puts its own -bg line before the room's options, from which without_sky() takes theirs;
    // otherwise the scene would name two sky colours.
    static AppSetup with(AppSetup setup, PickerKind kind, RgbColour start) {
        setup.files["scenes/room.opt"] =
            text_format("-picker_mode %d\n-bg %d %d %d\n", kind, start.r, start.g, start.b) + without_sky();
        return setup;
    }
    // Erases from "-bg " up to the newline but leaves the newline, so the neighbouring lines don't
    // run together. The room's options must have such a line, for erase() throws when the position
    // is npos.
    static std::string without_sky() {
        std::string options = room::options();
        const std::size_t line = options.find("-bg ");
        return options.erase(line, options.find('\n', line) - line);
    }
};

TEST(ColourPicker, SwitchingKindsNeverChangesTheColourAndLeavesNoTrace) {
    Picker picker(rgb_sliders);
    const platform::Surface first = win_surface(itf_window(window));
    // The round ends at the kind it started from, so that the last window can be compared with the
    // first, pixel for pixel. Checking the colour after each switch shows which kind rounded it.
    for (const PickerKind kind : {image, hsv_disc, swatches, cmy_sliders, image, rgb_sliders}) {
        picker.choose(kind);
        EXPECT_EQ(colour_picker_kind(), kind);
        EXPECT_EQ(colour_picker_get(), (RgbColour{17, 101, 203}));
    }
    EXPECT_FALSE(scene_modified());
    EXPECT_TRUE(win_surface(itf_window(window)) == first);
}

/// Tab takes the picture or the disc and its slider first, then the kind and the three fields one after another.
TEST(ColourPicker, TabReadsThePadAndItsSliderBeforeTheFieldsBesideThem) {
    Picker picker(image);
    // Finds the widget at the middle of an item. It is called after choose(), because the kind
    // decides which widgets there are.
    const auto at = [](int item) {
        const Point middle = Spot(window, item).point - win_position(itf_window(window));
        return widget_at(middle.x, middle.y);
    };
    for (const auto& [kind, pad, slider] :
         {std::tuple(image, image_area, image_slider), {hsv_disc, disc, value_slider}}) {
        SCOPED_TRACE(static_cast<int>(kind));
        picker.choose(kind);
        const Widget fields = at(first_field);
        // The three fields are one widget and differ in the index of the focus. Controls without a
        // text focus are noted with -1.
        const std::vector<std::pair<Widget, int>> expected = {
            {at(pad), -1}, {at(slider), -1}, {at(picker_item_kind_button), -1}, {fields, 0}, {fields, 1}, {fields, 2}};
        std::vector<std::pair<Widget, int>> reached;
        // Where the focus stands at first is left open. Twenty-four tabs are recorded, and the six
        // expected stops must follow one another from the first time the pad is reached.
        for (int tab = 0; tab < 24; ++tab) {
            picker.type("\t");
            reached.emplace_back(widget_focus() ? widget_focus() : widget_key_control(),
                                 widget_focus() ? widget_focus_index() : -1);
        }
        const auto start = std::ranges::find(reached, expected.front());
        ASSERT_NE(start, reached.end());
        // std::equal reads six entries from start on, so that many must be left in the record.
        ASSERT_LE(expected.size(), static_cast<std::size_t>(reached.end() - start));
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), start));
    }
}

TEST(ColourPicker, AMarkerThatOverhangsTheImageLeavesNoTrace) {
    Picker picker(image, {255, 255, 255});
    // 1.2 lies beyond the item's edge: the first drag leaves the image on the right, the second
    // leaves the slider at its foot. The markers thus end up at a border, where part of them can
    // fall outside.
    picker.drag({window, image_area}, {window, image_area, 1.2, 0.3});
    picker.drag({window, image_slider}, {window, image_slider, 0.5, 1.2});
    picker.click(window, image_area);
    picker.command(Command::cancel_edit);
    picker.choose(rgb_sliders);
    const platform::Surface used = win_surface(itf_window(window));
    picker.shortcut('U');
    EXPECT_TRUE(win_surface(itf_window(window)) == used);
}

TEST(ColourPicker, ASliderGivesTheColourThatItShowsAndLeavesTheOtherChannels) {
    Picker picker(rgb_sliders);
    const Spot spot(window, first_channel + 1, 0.75);
    // Read before the click, since the click moves the slider. Green may be off by 4, but red and
    // blue must keep their exact values.
    const RgbColour promised = picker.shown_at(spot);
    picker.click(spot);
    EXPECT_NEAR(picker.colour().g, promised.g, 4);
    EXPECT_EQ(picker.colour(), (RgbColour{17, picker.colour().g, 203}));

    picker.choose(cmy_sliders);
    // A drag past the end counts as full magenta, which means no green: 255 - 255 = 0. Red 17 and
    // blue 203 must survive the change of model.
    picker.drag({window, first_channel + 1}, {window, first_channel + 1, 1.2});
    EXPECT_EQ(picker.colour(), (RgbColour{17, 0, 203}));
}

TEST(ColourPicker, TheDiscGivesTheColourUnderTheMouseAndForgetsItAtBlack) {
    Picker picker(hsv_disc, {255, 255, 255});
    for (const auto& [across, down] : {std::pair(0.1, 0.5), {0.5, 0.1}, {0.75, 0.8}}) {
        const Spot spot(window, disc, across, down);
        const Hsv promised = rgb_to_hsv(picker.shown_at(spot));
        picker.click(spot);
        EXPECT_NEAR(rgb_to_hsv(picker.colour()).hue, promised.hue, 3);
        EXPECT_NEAR(rgb_to_hsv(picker.colour()).saturation, promised.saturation, 0.03);
    }
    // Below its foot the slider gives black, which has neither hue nor saturation. Going back up
    // past the top therefore ends at white and not at the colour clicked last on the disc.
    picker.drag({window, value_slider}, {window, value_slider, 0.5, 1.2});
    EXPECT_EQ(picker.colour(), RgbColour{});
    picker.drag({window, value_slider}, {window, value_slider, 0.5, -0.2});
    EXPECT_EQ(picker.colour(), (RgbColour{255, 255, 255}));
}

TEST(ColourPicker, TheImagesSliderVariesAGreysLightnessAndAColoursSaturation) {
    Picker picker(image, {90, 90, 90});
    picker.drag({window, image_slider}, {window, image_slider, 0.5, 1.2});
    EXPECT_EQ(picker.colour(), RgbColour{});

    // Black has no saturation to keep, yet a click at the left edge, where the hue is red, has to
    // give a full red.
    picker.click({window, image_area, 0.02, 0.5});
    EXPECT_GT(picker.colour().r, 240) << "red is red, also coming from black";
    EXPECT_LT(picker.colour().b, 15);
    // The middle of the slider sets the saturation to one half, and the drag across the image must
    // keep it while hue and lightness change.
    picker.click(window, image_slider);
    picker.drag({window, image_area, 0.1, 0.5}, {window, image_area, 0.6, 0.4});
    EXPECT_NEAR(rgb_to_hls(picker.colour()).saturation, 0.5, 0.03);
    // Beyond the lower right corner the position is held at the edge, and the foot of the image is
    // black.
    picker.drag({window, image_area}, {window, image_area, 1.5, 1.5});
    EXPECT_EQ(picker.colour(), RgbColour{});
}

TEST(ColourPicker, FieldsTakeNumbersInRangeAndRecoverFromOthers) {
    Picker picker(hsv_disc, {0, 255, 0});
    // A hue of 360 is still in range and is the same red as 0.
    picker.fill_field(window, first_field, "360");
    EXPECT_EQ(picker.colour(), (RgbColour{255, 0, 0}));
    // 101 is above the limit of 100. The text stays for more than 2.5 seconds, and before 3.5
    // seconds have passed it falls back to "10" with one beep, while the colour doesn't move.
    picker.fill_field(window, first_field + 1, "101");
    const RgbColour last_valid = picker.colour();
    picker.beeps.clear();
    picker.advance(2500);
    EXPECT_EQ(widget_item_text(widget_focus(), 1), "101");
    picker.advance(1000);
    EXPECT_EQ(widget_item_text(widget_focus(), 1), "10");
    EXPECT_EQ(picker.beeps.size(), 1U);
    EXPECT_EQ(picker.colour(), last_valid);

    // The first ctrl click takes red from 255 to 0. The second must give back last_valid exactly,
    // so nothing may be lost in between.
    picker.ctrl_click({window, first_field});
    EXPECT_EQ(picker.colour().r, 0);
    picker.ctrl_click({window, first_field});
    EXPECT_EQ(picker.colour(), last_valid);

    picker.choose(cmy_sliders);
    picker.choose(image);
    // The image has no model of its own for the fields, so the third is still yellow from the CMY
    // sliders: 100 takes blue to 0. As the value of HSV it would have left blue alone.
    picker.fill_field(window, first_field + 2, "100");
    EXPECT_EQ(picker.colour(), (RgbColour{255, last_valid.g, 0})) << "the fields keep the last model";
}

TEST(ColourPicker, ADamagedSwatchFileIsFilledUpAndAStoredSwatchIsWrittenAtExit) {
    // The second line is out of range and is read as 255 0 5. The third lacks a number, so that
    // swatch and those after it become the grey 127 127 127.
    Picker picker(swatches, {17, 101, 203}, {.files = {{swatch_file, "1 2 3\n300 -4 5\n6 7"}}});
    picker.ctrl_click(Picker::swatch(3, 0));
    EXPECT_FALSE(scene_modified());
    EXPECT_EQ(picker.shown_at(Picker::swatch(3, 0)), picker.colour());
    for (const auto& [column, row, colour] :
         {std::tuple(1, 0, RgbColour{255, 0, 5}), {14, 9, {127, 127, 127}}, {3, 0, {17, 101, 203}}}) {
        picker.click(Picker::swatch(column, row));
        EXPECT_EQ(picker.colour(), colour);
    }
    // The clicks on swatches have set the scene's colour, so the scene is saved before quitting.
    // Storing a swatch alone did not count as a change to it.
    picker.command(Command::save);
    picker.command(Command::quit);
    ASSERT_TRUE(picker.ended());
    EXPECT_THAT(read_file(picker.path(swatch_file)),
                testing::StartsWith("1 2 3\n255 0 5\n127 127 127\n17 101 203\n127 127 127\n"));
}

TEST(ColourPicker, SwatchesThatCouldNotBeWrittenAreTriedAgain) {
    Picker picker(swatches);
    const std::string shipped = read_file(picker.path(swatch_file));
    picker.ctrl_click(Picker::swatch(0, 0));
    {
        // The swatches are written when the picker leaves their kind, so the fault has to cover
        // this switch. The old file must come through whole.
        const FileFault fault(FileOperation::close);
        picker.choose(image);
    }
    EXPECT_EQ(picker.take_errors(), std::vector{Error::file_not_created});
    EXPECT_EQ(read_file(picker.path(swatch_file)), shipped);
    // Leaving the swatches a second time writes them although no swatch was stored since. The file
    // then differs from the shipped one in its first line alone.
    picker.choose(swatches);
    picker.choose(image);
    EXPECT_EQ(read_file(picker.path(swatch_file)), "17 101 203" + shipped.substr(shipped.find('\n')));
}

TEST(ColourPicker, ItsHostMayGoInTheMiddleOfAGesture) {
    Picker picker(hsv_disc);
    for (const int item : {disc, picker_item_kind_button}) {
        // The button is still down when the palette changes, and it is let go over the picker of
        // the new host. That picker must not take the release for the end of a gesture of its own.
        picker.press({window, item});
        picker.command(Command::tool_atmosphere);
        picker.move({WindowId::atmosphere, picker_item_area});
        picker.release();
        EXPECT_EQ(atmosphere_settings().atm_colour, AtmosphereSettings().atm_colour);
        picker.command(Command::tool_background);
    }
    // 999 is out of range and waits to be corrected. Four seconds are longer than that takes, so a
    // beep would mean that the correction outlived its palette.
    picker.fill_field(window, first_field, "999");
    picker.command(Command::tool_atmosphere);
    picker.beeps.clear();
    picker.advance(4000);
    EXPECT_TRUE(picker.beeps.empty());
}

} // namespace
