/*
 * Builds controls on items of a host window, works them by mouse, wheel and keys, and checks what
 * they report and how they are drawn. The callbacks given to the controls store their reports in
 * locals or in the fixture, and these are compared after the input. The picker's call does not
 * return while its popup is open, so the popup tests first act on the popup and then read the
 * choice. The host window lies behind the popup meanwhile and is expected to be the active one
 * again afterwards.
 */
#include "foundation/folders.h"
#include "foundation/messages.h"
#include "foundation/scoped_value.h"
#include "support/foundation/error_capture.h"
#include "support/foundation/test_folder.h"
#include "support/toolkit/driver.h"
#include "support/toolkit/hosted_items.h"
#include "toolkit/controls/dial.h"
#include "toolkit/controls/popup_list.h"
#include "toolkit/controls/slider.h"
#include "toolkit/controls/toggles.h"
#include "toolkit/interface/loader.h"
#include "toolkit/interface/windows.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/text/editing.h"
#include "toolkit/widgets/text/items.h"
#include "toolkit/widgets/text/list.h"
#include "toolkit/widgets/value.h"

#include <gmock/gmock.h>

#include <utility>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

/// Controls are built on items of the test's own, dressed in the shipped looks and styles.
class Controls : public HostedItems {
protected:
    Spot at(int x, int y) const { return Spot(itf_window(host), x, y); }
};

TEST_F(Controls, AnItemGivesItsControlABoxAndACaption) {
    const int captioned = item("row_", {10, 20, 124, 24}, "label", Msg{1001});
    const Widget button = itf_item_control(host, captioned, WidgetType::button);
    EXPECT_EQ(widget_box(button), (Rect{10, 20, 124, 24}));
    EXPECT_EQ(widget_item_text(button, 0), msg_text(Msg{1001}));
    // The caption's box counts from the control's own corner: its right edge is the control's
    // width, 124, where window coordinates would give 10 + 124 = 134.
    EXPECT_GT(widget_item(button, 0)->box.x, 0);
    EXPECT_EQ(widget_item(button, 0)->box.right(), 124);

    // The y given takes the place of the item's, so 20 becomes 90 and not 110, while the x left
    // out stays at the item's 10.
    const Widget moved = itf_item_control_at(host, host, {.y = 90}, captioned, WidgetType::label, "Oak");
    EXPECT_EQ(widget_box(moved).origin(), (Point{10, 90}));
    EXPECT_EQ(widget_item_text(moved, 0), "Oak");

    const Widget scroll_bar = itf_item_slider(host, item("scroll_", {200, 10, 12, 50}));
    EXPECT_EQ(widget_image_pixels(scroll_bar, ImageSlot::normal).size(), 12u * 50);

    // No control comes of a box without width, of a look that does not exist, or of a number never
    // handed out, since item() counts up from 20'000.
    for (const int unusable : {item("plain", {0, 0, 0, 10}), item("no such look", {0, 0, 10, 10}), 31'000})
        EXPECT_FALSE(itf_item_control(host, unusable, WidgetType::label)) << unusable;
    EXPECT_FALSE(itf_item_control_at(WindowId::lights, host, {}, captioned, WidgetType::label));
}

TEST_F(Controls, ASliderReportsOnceWhicheverWayItLies) {
    for (const Rect box : {Rect{10, 10, 120, 16}, Rect{200, 10, 16, 80}}) {
        std::vector<double> reported;
        const int bar = item("slider_", box);
        LabelledSlider slider = itf_slider_create(host, bar, -1, item("plain", {10, 100, 50, 16}), {}, 0, 10, 2,
                                                  [&](Widget self) { reported.push_back(widget_main_value(self)); });
        // The middle of a range from 0 to 10 is 5, for the wide bar and the tall one alike.
        // Neither the initial 2 nor the later click on the disabled slider is reported.
        driver.click(host, bar);
        itf_slider_set_range_value(slider, 0, 100, 70, Notify::always);
        itf_slider_enable(slider, false);
        driver.click(host, bar);
        EXPECT_THAT(reported, ElementsAre(5, 70));
        EXPECT_TRUE(itf_slider_set_text(slider, "70"));
        itf_slider_free(slider);
        EXPECT_FALSE(itf_slider_set_text(slider, "70"));
    }
}

class Toggles : public Controls {
protected:
    // Groups are columns 40 apart and values rows 20 apart, so boxes of 16 never overlap: value 2
    // of group 1 lies at (50, 50). The log gets the value without its group, so a test that mixes
    // groups needs distinct values.
    int add(int group, int value) {
        const int check = item("check_", {10 + 40 * group, 10 + 20 * value, 16, 16});
        toggle_add(group, value, host, -1, check, {}, [this](int which, bool on) { log.emplace_back(which, on); });
        return check;
    }
    // Empties the log as it hands it over, so each expectation sees just the reports since the one
    // before.
    auto heard() { return std::exchange(log, {}); }

    std::vector<std::pair<int, bool>> log;
};

TEST_F(Toggles, CheckBoxesToggleAndRadioButtonsExclude) {
    const int check = add(0, 0), first = add(1, 1), second = add(1, 2), third = add(1, 3);
    toggle_group_exclusive(1);
    toggle_remove(1, 3);
    // The check box goes on and off. The radio button clicked twice stays on and reports twice,
    // the removed one is silent, and the one that goes off as another comes on reports nothing.
    for (const int clicked : {check, check, first, first, third, second})
        driver.click(host, clicked);
    EXPECT_THAT(heard(), ElementsAre(Pair(0, true), Pair(0, false), Pair(1, true), Pair(1, true), Pair(2, true)));

    // Button 2 is on from the clicks above, so the first call changes nothing and is silent. The
    // second reports 1, the third is told not to report, and the fourth reports 2 though it was on
    // already. Switching all off adds no report, even with ToggleNotify::always.
    toggle_set(1, 2, true, ToggleNotify::changed);
    toggle_set(1, 1, true, ToggleNotify::changed);
    toggle_set(1, 2, true, ToggleNotify::never);
    toggle_set(1, 2, true, ToggleNotify::always);
    toggle_set(1, TOGGLE_ALL, false, ToggleNotify::always);
    EXPECT_THAT(heard(), ElementsAre(Pair(1, true), Pair(2, true)));

    toggle_enable(1, TOGGLE_ALL, false);
    driver.click(host, first);
    // The check box is in group 0 and still enabled, so it is this flag that silences its click.
    const ScopedValue filling(toggles_quiet(), true);
    driver.click(host, check);
    EXPECT_THAT(heard(), IsEmpty());
}

TEST_F(Toggles, TheTableOverflowsOnlyWithLiveOptions) {
    for (int value = 0; value < MAX_TOGGLES; ++value)
        add(0, value);
    EXPECT_THAT(fatal_error_of([&] { add(1, 0); }).text, testing::HasSubstr("MAX_TOGGLES too small"));
    // Closing the window gives up the options that lie in it, so the full table has room again.
    itf_close(host);
    itf_open(host, {});
    driver.click(host, add(1, 0));
    EXPECT_THAT(heard(), ElementsAre(Pair(0, true)));
}

TEST_F(Controls, TheDialCountsCounterClockwiseFromTheTop) {
    int angle = -1;
    ASSERT_TRUE(compass_dial(host, item("dial_64", {100, 100, 64, 64}, "needle"), item("plain", {0, 0, 9, 9}),
                             [&](int reported) { angle = reported; }));
    compass_dial_set(0);
    // The needle points up here and again after the last case below, which must therefore end on 0
    // for the two surfaces to match.
    const auto pointing_up = win_surface(itf_window(host));
    // Offsets are from the dial's centre, 100 + 64 / 2 = 132. With Ctrl the angle goes to the
    // nearest multiple of 15: (-4, -28) is about 8 degrees and gives 15, (2, -28) is about 356 and
    // wraps to 0.
    for (const auto& [dx, dy, ctrl, expected] : {std::tuple{-20, 0, false, 90},
                                                 {0, 20, false, 180},
                                                 {20, 0, false, 270},
                                                 {-20, -20, false, 45},
                                                 {-4, -28, true, 15},
                                                 {4, -28, true, 345},
                                                 {28, 2, true, 270},
                                                 {2, -28, true, 0}}) {
        driver.hold({.ctrl = ctrl});
        driver.click(at(132 + dx, 132 + dy));
        EXPECT_EQ(angle, expected) << dx << ' ' << dy;
    }
    EXPECT_TRUE(win_surface(itf_window(host)) == pointing_up) << "an old needle has left a trace";
}

TEST_F(Controls, TheKeysTurnTheDialByDegreesAndToEitherEndOfTheTurn) {
    int angle = -1;
    ASSERT_TRUE(compass_dial(host, item("dial_64", {100, 100, 64, 64}, "needle"), item("plain", {0, 0, 9, 9}),
                             [&](int reported) { angle = reported; }));
    compass_dial_set(0);
    driver.click(at(132, 112));
    ASSERT_EQ(angle, 0) << "the click points up and gives the dial the keyboard";
    // Each key starts from the angle that the row before left. Page Up adds ten and wraps, 359 +
    // 10 = 369 giving 9, and Page Down leads back to 359.
    for (const auto& [key, expected] : {std::pair{EVT_UP, 1},
                                        {EVT_RIGHT, 2},
                                        {EVT_DOWN, 1},
                                        {EVT_LEFT, 0},
                                        {EVT_LEFT, 359},
                                        {EVT_PAGE_UP, 9},
                                        {EVT_PAGE_DOWN, 359},
                                        {EVT_HOME, 0},
                                        {EVT_END, 359}}) {
        driver.key(key);
        EXPECT_EQ(angle, expected) << key;
    }
}

class PopupList : public Controls {
protected:
    PopupList() {
        const Widget button = itf_item_control(host, opener, WidgetType::picture);
        // Reads the names and the current entry at each opening, so a test can change them
        // beforehand. The choice stays empty until list_picker returns.
        widget_on_action(button, [this](Widget) { choice = list_picker(host, opener, names, {}, current); });
        widget_show(button, true);
    }

    // Leaves the mouse button down, so that the next release makes the choice.
    void open() {
        choice.reset();
        driver.press(Spot(host, opener));
        ASSERT_NE(win_active(), itf_window(host));
    }
    /// A click, not a press: the popup then waits for the next one.
    void open_by_click() {
        choice.reset();
        driver.click(Spot(host, opener));
        ASSERT_NE(win_active(), itf_window(host));
    }
    // Needs an open popup with the pointer's widget being its list. The index is not checked: with
    // three rows, 7 gives a point below the popup, which serves as a place outside.
    Spot row(int index) const {
        const int height = win_active()->client.height / widget_list_page(widget_hot()).rows;
        return Spot(win_active(), 5, index * height + height / 2);
    }

    const int opener = item("popup_", {10, 10, 114, 18}, "list");
    std::vector<std::string> names{"Oak", "NULL", "Pine"};
    int current = 0;
    std::optional<int> choice;
};

TEST_F(PopupList, ReturnsTheEntryUnderTheRelease) {
    for (const auto& [released_on, expected] : {std::pair{2, 2}, {1, -1}, {7, -1}, {0, 0}}) {
        open();
        // Row 0 is highlighted on the way, so a release outside that kept the last highlight would
        // answer 0 instead of -1.
        driver.move(row(0));
        driver.move(row(released_on));
        driver.release();
        EXPECT_EQ(choice, expected) << released_on;
        EXPECT_EQ(win_active(), itf_window(host));
        // The release went to the popup, yet the opener, which covers (20, 20), must not stay
        // pressed.
        EXPECT_FALSE(widget_is_pressed(widget_at(20, 20)));
    }
}

TEST_F(PopupList, OpenedByAClickItWaitsForAChoiceEnterEscOrAClickElsewhere) {
    struct Case {
        std::vector<EvtCode> keys;
        std::optional<int> clicked_row; ///< Past the last row is outside the popup.
        int expected;
    };
    const Case cases[] = {
        {{}, 2, 2},
        {{EVT_DOWN, EVT_ENTER}, {}, 2}, // The entry that cannot be chosen is passed over.
        {{EVT_DOWN, EVT_DOWN, EVT_UP, EVT_ENTER}, {}, 0},
        {{EVT_END, EVT_ENTER}, {}, 2},
        {{EVT_DOWN, EVT_ESCAPE}, {}, -1},
        {{}, 5, -1},
    };
    for (const Case& one : cases) {
        open_by_click();
        EXPECT_FALSE(choice.has_value());
        // The popup has to outlast two seconds without input, as the keys and clicks below still
        // need it.
        driver.advance(2000);
        for (const EvtCode key : one.keys)
            driver.key(key);
        if (one.clicked_row)
            driver.click(*one.clicked_row < 3 ? row(*one.clicked_row) : at(300, 390));
        EXPECT_EQ(choice, one.expected) << testing::PrintToString(one.keys) << ' ' << one.clicked_row.value_or(-1);
        EXPECT_EQ(win_active(), itf_window(host));
    }

    // A click on the entry that cannot be chosen leaves the popup open.
    open_by_click();
    driver.click(row(1));
    EXPECT_FALSE(choice.has_value());
    driver.click(row(0));
    EXPECT_EQ(choice, 0);
}

TEST_F(PopupList, OpensUnderItsButtonAndTheClickThatClosesItReachesNothingElse) {
    const int field_item = item("plain", {10, 200, 80, 18});
    const Widget field = itf_item_control(host, field_item, WidgetType::list);
    itf_item_add_text(host, field, field_item, "12", {.editable = true});
    widget_show(field, true);

    open_by_click();
    // The item's box counts from the window, the popup's client area from the screen, so the
    // button is moved by the window's origin first.
    const Rect button = rect_moved(*itf_item_box(host, opener), itf_window(host)->client.origin());
    const Rect popup = win_active()->client;
    EXPECT_EQ(popup.x, button.x);
    EXPECT_EQ(popup.y, button.bottom() + 1) << "just under the button, not at the pointer";
    EXPECT_GE(popup.width, button.width);

    driver.click(Spot(host, field_item));
    EXPECT_EQ(choice, -1);
    EXPECT_EQ(win_active(), itf_window(host));
    EXPECT_FALSE(item_focused()) << "the click that closed the popup has put no caret in the field";
    driver.click(Spot(host, field_item));
    EXPECT_TRUE(item_focused());
}

TEST_F(PopupList, TheWheelScrollsALongListAndThePointerHighlights) {
    names.assign(300, "Oak");
    open_by_click();
    const Widget list = widget_hot();
    ASSERT_EQ(widget_list_top(list), 0);
    // One notch scrolls three rows and a negative count goes down the list: two notches give 6,
    // one back gives 3, and ten more stop at 0.
    driver.wheel(row(2), -2);
    EXPECT_EQ(widget_list_top(list), 6);
    driver.wheel(row(2), 1);
    EXPECT_EQ(widget_list_top(list), 3);
    driver.wheel(row(2), 10);
    EXPECT_EQ(widget_list_top(list), 0);
    driver.move(row(4));
    EXPECT_EQ(widget_selected_index(list), 4);
    driver.key(EVT_DOWN);
    driver.key(EVT_ENTER);
    EXPECT_EQ(choice, 5);
}

TEST_F(PopupList, TicksTheCurrentEntryAsAMenuDoesHighlightedOrNot) {
    current = 2;
    open_by_click();
    const ToolWindow* popup = win_active();
    const int height = popup->client.height / 3;
    // Pixels unlike the row's background in the blanks before its text.
    const auto marked = [&](int row) {
        // Taken from the row itself at the end of the blank, so that the highlight's background is
        // not counted as a mark.
        const Pixel backdrop = driver.pixel(popup, ITEM_TICK_WIDTH - 1, row * height + 1);
        int count = 0;
        for (int y = row * height; y < (row + 1) * height; ++y)
            for (int x = 0; x < ITEM_TICK_WIDTH; ++x)
                count += driver.pixel(popup, x, y) != backdrop;
        return count;
    };
    EXPECT_EQ(marked(0), 0);
    EXPECT_GT(marked(2), 10);
    driver.move(row(2));
    EXPECT_GT(marked(2), 10) << "in the highlight's colours";
    driver.move(row(0));
    EXPECT_EQ(marked(0), 0);
    EXPECT_GT(marked(2), 10);
    driver.type("\x1b");
}

TEST_F(PopupList, EndsWhenItsWindowIsClosedUnderIt) {
    open();
    win_close(win_active());
    driver.release();
    EXPECT_EQ(choice, -1);
}

TEST_F(PopupList, ALongListOpensAroundTheCurrentEntryAndScrollsAtItsEdge) {
    names.assign(300, "Oak");
    current = 150;
    open();
    const Widget list = widget_hot();
    const int top = widget_list_top(list), rows = widget_list_page(list).rows;
    // The current entry lies in the middle: with 20 rows the list would start at 140 and show
    // entry 150 on row 10.
    EXPECT_EQ(top, 150 - rows / 2);
    EXPECT_LE(win_active()->client.bottom(), win_main_bottom());

    driver.move(row(rows - 1));
    driver.advance(1000);
    EXPECT_NEAR(widget_list_top(list), top + 7, 1);
    driver.move(row(3));
    // Read after the pointer has left the edge, since the scrolling has moved the list by then.
    const int expected = widget_list_top(list) + 3;
    driver.release();
    EXPECT_EQ(choice, expected);
}

TEST_F(Controls, ADragScrollsAListAndItsBarAtTheEdges) {
    const int box = item("plain", {10, 10, 100, 80}, "list");
    const Widget list = itf_item_control(host, box, WidgetType::list);
    // Eight rows of 16 in a box 80 high leave 5 in view, so the list can scroll by at most 8 - 5 =
    // 3.
    for (int row = 0; row < 8; ++row)
        widget_add_text(list, "Oak", {0, 16 * row, 100, 16}, *itf_item_text_style(host, box));
    const Widget bar = itf_item_slider(host, item("scroll_", {120, 10, 12, 80}));
    widget_set_ranges(bar, 0, 1, 0, 1, Notify::never);
    widget_on_action(list, [&](Widget) { list_autoscroll_step(list, bar, widget_mouse_position().y, 5, 8); });

    // The list covers y from 10 to 90, so 85 is in its last visible row and 17, later, in its
    // first. Holding still there is enough to scroll, after a short delay.
    driver.press(at(20, 85));
    driver.advance(100);
    EXPECT_EQ(widget_list_top(list), 0);
    driver.advance(1000);
    EXPECT_EQ(widget_list_top(list), 3);
    driver.move(at(20, 17));
    driver.advance(1000);
    EXPECT_EQ(widget_list_top(list), 0);
    // The bar runs the other way from the list: its value is 1 when the list is at the top.
    EXPECT_EQ(widget_main_value(bar), 1);
}

} // namespace
