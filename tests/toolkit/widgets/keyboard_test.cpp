/*
 * Drives windows full of controls with simulated keys and checks where the keyboard goes, what
 * ring is drawn and which callbacks run. Each test places its controls at fixed coordinates, sends
 * input through `driver`, then reads widget state, pixels or the shared log. Callbacks set by
 * `watch` and `note` write that log, and `heard()` gives what has come in since it was last asked,
 * so an earlier unread entry would spoil a later check. Key order matters throughout, because a
 * Tab or a click decides which control the next key acts on.
 */
#include "fixture.h"

#include "toolkit/widgets/keyboard.h"
#include "toolkit/widgets/text/items.h"

#include <cmath>
#include <vector>

namespace {

using WidgetKeyboard = WidgetTest;

// The order must come from the rectangles and not from the order of making. `ok` (y 8 to 28) and
// `check` (y 10 to 26) share a line, so x decides: 10 comes before 150. The slider at y 60 lies
// level with field 0, which starts at y 56, so it comes between field 0 and field 1 although both
// fields belong to one list.
TEST_F(WidgetKeyboard, TabGoesRoundEveryControlInReadingOrderAndShiftTabBack) {
    // Made out of order: the second row first, and its right-hand control before its left-hand one.
    const Widget slider = make(WidgetType::hbar, {120, 60, 100, 12});
    const Widget fields = make_list({10, 56, 80, 2 * row_height}, 2, {.editable = true});
    const Widget check = make(WidgetType::button, {150, 10, 16, 16});
    const Widget ok = make(WidgetType::picture, {10, 8, 60, 20});
    const Widget caption = make_list({200, 10, 60, 16}, 1);
    for (const Widget control : {slider, check, ok})
        watch(control);
    static_cast<void>(caption);

    struct Place {
        Widget widget;
        int field;
    };
    // A text field is found through `widget_focus()`, and another control through
    // `widget_key_control()`. The index is -1 whenever no field has the focus.
    const auto where = [] {
        return Place{widget_focus() ? widget_focus() : widget_key_control(), widget_focus_index()};
    };
    // `caption` is missing from the list because its row is not editable, and Tab has to pass it
    // by. The repeated `ok` at the end checks the wrap from the last stop to the first.
    const std::vector<Place> forwards = {{ok, -1}, {check, -1}, {fields, 0}, {slider, -1}, {fields, 1}, {ok, -1}};
    for (const Place& expected : forwards) {
        driver.type("\t");
        EXPECT_EQ(where().widget, expected.widget);
        EXPECT_EQ(where().field, expected.field);
    }
    // The keyboard already rests on the last entry, so the way back starts one before it, at field
    // 1 of `fields`.
    for (auto expected = forwards.rbegin() + 1; expected != forwards.rend(); ++expected) {
        driver.key(EVT_BACK_TAB);
        EXPECT_EQ(where().widget, expected->widget);
    }
    EXPECT_EQ(heard(), "") << "moving the keyboard acts on nothing";
}

// Taken line by line, the tall pad (y 10 to 114) and bar (y 12 to 112) would be mixed with the
// four short lines to their right. They must instead count as columns: pad, bar, then the
// right-hand column from top to bottom. The slider at y 130 is below them all and comes last,
// before the wrap to the pad.
TEST_F(WidgetKeyboard, ATallControlIsReadAsAColumnBesideTheLinesThatItSpans) {
    // A colour pad and its bar beside a list button and three fields, then a slider below them all.
    const Widget slider = make(WidgetType::hbar, {10, 130, 200, 12});
    const Widget fields = make_list({170, 40, 40, 3 * row_height}, 3, {.editable = true});
    const Widget picker_type = make(WidgetType::picture, {140, 10, 70, 20});
    const Widget bar = make(WidgetType::vbar, {115, 12, 12, 100});
    const Widget pad = make(WidgetType::cross_pad, {10, 10, 100, 104});
    for (const Widget control : {slider, picker_type, bar, pad})
        watch(control);
    const std::vector<std::pair<Widget, int>> forwards = {{pad, -1},   {bar, -1},   {picker_type, -1}, {fields, 0},
                                                          {fields, 1}, {fields, 2}, {slider, -1},      {pad, -1}};
    for (const auto& [widget, field] : forwards) {
        driver.type("\t");
        EXPECT_EQ(widget_focus() ? widget_focus() : widget_key_control(), widget);
        EXPECT_EQ(widget_focus_index(), field);
    }
}

TEST_F(WidgetKeyboard, TheReachedControlIsRingedOutsideBeneathItsNeighboursAndTheRingGoesWithIt) {
    // The bare window's own colour becomes the erase colour, so a ring that has been wiped away
    // compares equal to untouched ground.
    const Pixel ground = pixel(20, 20);
    widget_set_erase_colour(ground);
    const Widget button = make(WidgetType::picture, {20, 20, 60, 20});
    const Widget other = make(WidgetType::picture, {20, 60, 60, 20});
    for (const Widget control : {button, other}) {
        paint(control, ImageSlot::normal, {60, 20}, red);
        widget_on_click(control, [](Widget) {});
    }
    // A caption just below the second button, within the ring's reach.
    const Widget caption = make(WidgetType::label, {20, 82, 60, 12});
    widget_set_background(caption, green);
    // This is a copy of the whole surface, so the comparison after the click covers every pixel
    // and not just those where a ring would lie.
    const platform::Surface before = win_surface(window);
    driver.click(at(30, 30));
    EXPECT_TRUE(win_surface(window) == before) << "a click rings nothing";

    driver.type("\t");
    // `other` starts at x 20. Its ring covers x 18 and 17, and x 19 stays bare as a gap.
    const Pixel ring = pixel(18, 70);
    EXPECT_NE(ring, ground) << "Tab goes on from the control that was clicked, and rings the next";
    EXPECT_EQ(pixel(17, 57), ring);
    EXPECT_EQ(pixel(19, 70), ground) << "the ring keeps clear of the control";
    for (const auto& [x, y] : {std::pair(20, 60), {79, 79}, {50, 60}})
        EXPECT_EQ(pixel(x, y), red) << "the face is whole at " << x << ", " << y;
    // The control's last row is y 79, so the gap is y 80 and the ring takes y 81 and 82. The
    // caption starts at y 82 and must win that shared row.
    EXPECT_EQ(pixel(50, 82), green) << "the caption lies over the ring";
    EXPECT_EQ(pixel(50, 83), green);
    // There are two stops, so a second Tab wraps from `other` to `button`.
    driver.type("\t");
    EXPECT_EQ(pixel(18, 70), ground) << "the ring has gone with the keyboard";
    EXPECT_EQ(pixel(18, 30), ring);
    widget_show(button, false);
    EXPECT_EQ(pixel(18, 30), ground) << "and with the control that it was around";
}

// The frame takes three pixels on each side of the list: its left edge is x 30, so x 27 to 29 are
// green. The ring has to start beyond that, and x 25 is tested for it. Wiping the ring must not
// take any of the frame along.
TEST_F(WidgetKeyboard, TheRingGoesRoundAFrameAndLeavesItWhole) {
    widget_set_erase_colour(pixel(10, 10));
    const Widget list = make(WidgetType::picture, {30, 30, 60, 20});
    paint(list, ImageSlot::normal, {60, 20}, red);
    widget_on_click(list, [](Widget) {});
    widget_set_frame(list, {.top_outer = green,
                            .top_middle = green,
                            .top_inner = green,
                            .bottom_inner = green,
                            .bottom_middle = green,
                            .bottom_outer = green});
    const Widget next = make(WidgetType::picture, {30, 80, 60, 20});
    widget_on_click(next, [](Widget) {});
    widget_draw(list);
    // Around the list, out to where the ring of the next control begins.
    const auto around = [&] {
        std::vector<Pixel> pixels;
        // The rows stop at y 73 because the ring of `next`, whose top is y 80, is on the window
        // when the second copy is taken and would make the two differ.
        for (int y = 20; y < 74; ++y)
            for (int x = 20; x < 100; ++x)
                pixels.push_back(pixel(x, y));
        return pixels;
    };
    const std::vector<Pixel> before = around();
    driver.type("\t");
    for (const auto& [x, y] : {std::pair(27, 40), {29, 40}, {60, 27}, {92, 40}, {60, 52}})
        EXPECT_EQ(pixel(x, y), green) << "the frame shows beside the ring at " << x << ", " << y;
    EXPECT_NE(pixel(25, 40), pixel(10, 10)) << "the ring lies outside the frame";
    driver.type("\t");
    EXPECT_NE(pixel(27, 90), pixel(10, 10)) << "the ring has gone on to the next control";
    EXPECT_TRUE(around() == before) << "the frame is whole once the ring has gone";
}

// Both `push` and `list_button` are pictures, and what sets them apart here is their callbacks:
// `push` is watched in full, `list_button` has just an action. Enter works the first and is left
// to the window for the second, while Space works both.
TEST_F(WidgetKeyboard, SpaceClicksAndEnterPressesOnlyAPushButtonThatTheKeysReached) {
    const Widget check = make(WidgetType::button, {10, 10, 16, 16});
    const Widget push = make(WidgetType::picture, {10, 40, 60, 20});
    const Widget list_button = make(WidgetType::picture, {10, 70, 60, 20});
    watch(check);
    watch(push);
    widget_on_action(list_button, note("opened"));
    // Keys that reach the window are gathered as decimal codes, so a growing row of "13 " counts
    // the Enters that no control took.
    std::string window_keys;
    win_on_event(window, [&](ToolWindow*, EvtCode code) { window_keys += std::to_string(code) + ' '; });

    driver.type("\t ");
    EXPECT_EQ(heard(), "press action");
    EXPECT_TRUE(widget_is_pressed(check));
    driver.type(" \n");
    EXPECT_EQ(heard(), "release? action");
    EXPECT_FALSE(widget_is_pressed(check));
    EXPECT_EQ(window_keys, "13 ") << "Enter on a check box is the window's";

    driver.type("\t \n");
    EXPECT_EQ(heard(), "press action release click press action release click");
    EXPECT_FALSE(widget_is_pressed(push));
    driver.type("\t\n ");
    EXPECT_EQ(heard(), "opened");
    EXPECT_EQ(window_keys, "13 13 ") << "Enter on a list button is the window's";

    driver.click(at(20, 50));
    // Empties the log of what the click itself caused, so that the next check hears the Enter
    // alone.
    heard();
    driver.type("\n");
    EXPECT_EQ(heard(), "") << "after a click Enter stays the window's";
    EXPECT_EQ(window_keys, "13 13 13 ");
}

TEST_F(WidgetKeyboard, ArrowsAndTheWheelMoveASliderAfterAClickOrTab) {
    const Widget bar = make(WidgetType::hbar, {20, 20, 200, 12});
    // With a range of 50 the steps show as shares of it: an arrow moves 0.5, a hundredth, and a
    // page moves 5, a tenth.
    widget_set_ranges(bar, 0, 50, 0, 50, Notify::never);
    std::vector<double> values;
    widget_on_action(bar, [&](Widget moved) { values.push_back(widget_main_value(moved)); });
    driver.click(at(120, 26));
    values.clear();
    // The click lands in the middle of the bar, far enough from both ends that the single steps
    // are not clamped. The values expected below are counted from here.
    const double start = widget_main_value(bar);
    for (const auto& [key, expected] : {std::pair{EVT_RIGHT, start + 0.5},
                                        {EVT_UP, start + 1},
                                        {EVT_LEFT, start + 0.5},
                                        {EVT_PAGE_DOWN, start - 4.5},
                                        {EVT_END, 50.0},
                                        {EVT_RIGHT, 50.0},
                                        {EVT_HOME, 0.0}}) {
        driver.key(key);
        EXPECT_DOUBLE_EQ(widget_main_value(bar), expected) << key;
    }
    // Seven keys are sent, but Right at 50 changes nothing and so runs no action.
    EXPECT_EQ(values.size(), 6u) << "the move past the end tells nothing";

    driver.wheel(at(60, 26), 3);
    // Home left the bar at 0, and three notches of 0.5 make 1.5.
    EXPECT_DOUBLE_EQ(widget_main_value(bar), 1.5);
    const Widget vertical = make(WidgetType::vbar, {250, 20, 12, 200});
    widget_on_action(vertical, [](Widget) {});
    driver.type("\t");
    EXPECT_EQ(widget_key_control(), vertical);
    driver.key(EVT_UP);
    EXPECT_DOUBLE_EQ(widget_main_value(vertical), 1) << "a vertical one grows upwards";
}

TEST_F(WidgetKeyboard, ArrowsTurnARoundPadAboutItsCentreAndMoveItOut) {
    const Widget pad = make(WidgetType::round_pad, {20, 20, 64, 64});
    widget_set_ranges(pad, -1, 1, -1, 1, Notify::never);
    // On this pad y grows downwards, so (0, -1) is the top of the circle.
    widget_set_values(pad, 0, -1, Redraw::changed, Notify::never);
    widget_on_action(pad, [](Widget) {});
    driver.type("\t");
    // Ninety presses for a quarter turn means one degree for each. The tolerance of 1e-9 leaves
    // room for the rounding that adds up on the way.
    for (int press = 0; press < 90; ++press)
        driver.key(EVT_RIGHT);
    EXPECT_NEAR(widget_x_value(pad), 1, 1e-9) << "a quarter turn clockwise from the top";
    EXPECT_NEAR(widget_y_value(pad), 0, 1e-9);
    driver.key(EVT_DOWN);
    // Down shortens the radius from 1 to 0.98, a hundredth of the range of 2. Taking the
    // hypotenuse checks the distance whatever the angle.
    EXPECT_NEAR(std::hypot(widget_x_value(pad), widget_y_value(pad)), 0.98, 1e-9);
}

} // namespace
