/*
 * Presses, drags, clicks and turns the wheel at fixed points and checks which widget answers, with
 * what value and with which callbacks. The tests advance the driver's clock themselves, so repeats
 * and double clicks depend on the times written here. Widgets that overlap show who gets the
 * input, and callbacks that destroy, close or poll show that dispatch survives being disturbed
 * from inside. Results come from the widgets' state or from the log, which `heard()` hands over
 * and empties.
 */
#include "fixture.h"

#include "toolkit/window/events.h"

#include <memory>

namespace {

using WidgetMouse = WidgetTest;

TEST_F(WidgetMouse, AButtonActsOnThePressAndToggles) {
    const Widget button = make(WidgetType::button, {10, 10, 40, 20});
    watch(button);
    // The button covers x 10 to 49 and y 10 to 29, yet (50, 30) still hits it: the far edges count
    // as inside. One pixel further, at x 51, the click below misses. Holding for a second must not
    // repeat the action, unlike on a picture.
    driver.press(at(50, 30));
    driver.advance(1000);
    driver.release();
    EXPECT_EQ(heard(), "press action");
    EXPECT_TRUE(widget_is_pressed(button));

    driver.click(at(51, 30));
    EXPECT_EQ(heard(), "");
    driver.click(at(20, 20));
    EXPECT_EQ(heard(), "release action");

    widget_trigger(button);
    widget_enable(button, false);
    driver.click(at(20, 20));
    EXPECT_EQ(heard(), "press action release?");
}

TEST_F(WidgetMouse, APictureClicksOnlyWhenReleasedOverIt) {
    watch(make(WidgetType::picture, {10, 10, 40, 20}));
    driver.click(at(20, 20));
    EXPECT_EQ(heard(), "press action release click");
    driver.press(at(20, 20));
    driver.release(at(200, 200));
    // The start of the log is left open, since a held picture may repeat its action. What counts
    // is that a release away from the picture is logged as "release?" and that no click follows.
    EXPECT_TRUE(heard().ends_with("action release?"));
}

TEST_F(WidgetMouse, AHeldPictureRepeatsByTheClockWithoutSpinning) {
    int actions = 0;
    widget_on_action(make(WidgetType::picture, {10, 10, 40, 20}), [&](Widget) { ++actions; });
    driver.press(at(20, 20));
    driver.advance(250);
    EXPECT_EQ(actions, 1);
    const auto steps = driver.steps();
    driver.advance(1000);
    EXPECT_NEAR(actions, 18, 4);
    // Fewer than 500 steps in 1000 ms means that a step takes over 2 ms on average, so the held
    // button is waited on and not polled flat out.
    EXPECT_LT(driver.steps() - steps, 500);
}

TEST_F(WidgetMouse, TheThirdQuickClickStartsAfresh) {
    widget_on_double_click(make(WidgetType::picture, {10, 10, 40, 20}), note("double"));
    // The second click is 2 pixels and 100 ms from the first and makes a double. The third counts
    // as a new first click. The fourth is 3 pixels away from it, which is too far, and the fifth
    // comes after 600 ms, which is too late. The sixth follows the fifth at once on the same spot
    // and makes a double again.
    for (const auto& [x, pause_ms, expected] :
         {std::tuple{20, 0, ""}, {22, 100, "double"}, {22, 100, ""}, {25, 100, ""}, {25, 600, ""}, {25, 0, "double"}}) {
        driver.advance(pause_ms);
        // The driver keeps two clicks on one spot apart in time, unless another comes between them.
        driver.click(at(200, 200));
        driver.click(at(x, 20));
        EXPECT_EQ(heard(), expected) << x << " after " << pause_ms;
    }
}

TEST_F(WidgetMouse, TheWheelReachesTheNewestWidgetUnderItThatTakesItButNoneUnderADialog) {
    const auto hear_wheel = [this](std::string name) {
        return [this, name](Widget, Point at, int notches) {
            log += name + ' ' + std::to_string(at.x) + ',' + std::to_string(at.y) + ' ' + std::to_string(notches);
        };
    };
    widget_on_wheel(make(WidgetType::label, {10, 10, 100, 100}), hear_wheel("under"));
    widget_on_wheel(make(WidgetType::picture, {20, 20, 40, 40}), hear_wheel("over"));
    // This is the newest widget at (35, 35), but it has no wheel callback, so the wheel must go
    // through it to "over".
    make(WidgetType::picture, {30, 30, 10, 10});
    const Widget disabled = make(WidgetType::picture, {70, 70, 20, 20});
    widget_on_wheel(disabled, hear_wheel("disabled"));
    // A disabled widget is passed over in the same way, although it has a callback: (80, 80)
    // reaches "under".
    widget_enable(disabled, false);

    driver.wheel(at(35, 35), 2);
    EXPECT_EQ(heard(), "over 35,35 2");
    driver.wheel(at(80, 80), -1);
    EXPECT_EQ(heard(), "under 80,80 -1");
    driver.wheel(at(200, 200), 1);
    EXPECT_EQ(heard(), "");

    ToolWindow* other = win_open({.client = {500, 100, 100, 100}});
    driver.wheel(at(50, 15), 1);
    EXPECT_EQ(heard(), "under 50,15 1") << "the window need not be active";
    driver.press(Spot(other, 50, 50));
    driver.wheel(at(50, 15), 1);
    driver.release();
    EXPECT_EQ(heard(), "") << "nor while the button is held";
    win_close(other);

    ToolWindow* dialog = win_open({.client = {500, 100, 100, 100}, .modal = true});
    driver.wheel(at(50, 15), 1);
    EXPECT_EQ(heard(), "");
    win_close(dialog);
    driver.wheel(at(50, 15), 1);
    EXPECT_EQ(heard(), "under 50,15 1");
}

TEST_F(WidgetMouse, ACallbackMayDestroyItsWidgetOrCloseItsWindow) {
    const Widget doomed = make(WidgetType::picture, {10, 10, 40, 20});
    const Widget other = make(WidgetType::button, {10, 50, 40, 20});
    watch(doomed);
    // The group ties the two together, so destroying `doomed` must also leave `other` usable for
    // the second half.
    widget_group_add(other, doomed);
    auto captured = std::make_shared<int>();
    const std::weak_ptr<int> observer = captured;
    // The closure holds the sole owner of the integer, which makes `observer` tell when the
    // closure is freed. It must live until it returns, even though it destroys its own widget, and
    // be gone afterwards. The new picture is made at once to check that the rest of this press
    // does not reach it.
    widget_on_press(doomed, [&, captured = std::move(captured)](Widget self) {
        widget_destroy(self);
        watch(make(WidgetType::picture, {100, 10, 40, 20}));
        log = observer.expired() ? "freed while running" : "ran to its end";
    });
    driver.click(at(20, 20));
    EXPECT_EQ(heard(), "ran to its end");
    EXPECT_TRUE(observer.expired());
    EXPECT_FALSE(doomed);

    watch(other);
    widget_on_press(other, [&](Widget) { win_close(window); });
    driver.click(at(20, 60));
    EXPECT_FALSE(other);

    // The next window takes the same slot.
    window = win_open({.client = {100, 100, 300, 300}});
    // A watched picture stood at this spot in the closed window. Silence shows that the new window
    // has inherited none of its widgets.
    driver.click(at(110, 20));
    EXPECT_EQ(heard(), "");
}

// The action keeps polling the mouse while the button is down, over 500 ms in which a held picture
// would repeat. The polls must see that this press is already being handled.
TEST_F(WidgetMouse, AnActionThatPollsIsNotEnteredAgainByTheSamePress) {
    int entries = 0;
    widget_on_action(make(WidgetType::picture, {10, 10, 40, 20}), [&](Widget) {
        for (++entries; evt_mouse_down(); evt_wait())
            widget_poll_mouse();
    });
    driver.press(at(20, 20));
    driver.move(at(25, 20));
    driver.advance(500);
    driver.release();
    EXPECT_EQ(entries, 1);
}

TEST_F(WidgetMouse, BarsFollowTheMouseAndSnapOnlyFromTheirStrip) {
    const Widget across = make(WidgetType::hbar, {10, 10, 110, 12});
    // A thumb 10 wide leaves 100 pixels of travel for the range of 100, so one pixel is one unit.
    // With the thumb centred on the mouse, x 55 gives 55 - 10 - 5 = 40.
    paint(across, ImageSlot::thumb, {10, 10}, red);
    widget_set_steps(across, 8);
    widget_set_snap(across, true);
    driver.drag(at(20, 15), at(55, 22));
    EXPECT_DOUBLE_EQ(widget_main_value(across), 40);
    // The same x gives 37.5 when the drag starts on the bar's last row, y 21: eight steps are 12.5
    // apart, and 40 is nearest to the third.
    driver.drag(at(20, 21), at(55, 15));
    EXPECT_DOUBLE_EQ(widget_main_value(across), 37.5);
    driver.drag(at(20, 15), at(290, 200));
    EXPECT_DOUBLE_EQ(widget_main_value(across), 100);

    const Widget upright = make(WidgetType::vbar, {200, 10, 12, 100});
    widget_on_action(upright, note("action"));
    driver.press(at(205, 85));
    driver.advance(1000);
    // Values grow upwards from the bottom edge at y 110, so y 85 gives 25. Holding still for a
    // second adds no further action.
    EXPECT_DOUBLE_EQ(widget_main_value(upright), 25);
    EXPECT_EQ(heard(), "action");
}

TEST_F(WidgetMouse, PadsReportBothAxes) {
    const Widget cross = make(WidgetType::cross_pad, {10, 10, 100, 100});
    driver.click(at(30, 40));
    EXPECT_DOUBLE_EQ(widget_x_value(cross), 20);
    // The y value is counted up from the bottom edge: 110 - 40 = 70.
    EXPECT_DOUBLE_EQ(widget_y_value(cross), 70);

    const Widget round = make(WidgetType::round_pad, {10, 150, 100, 100});
    widget_set_ranges(round, -1, 1, -1, 1, Notify::never);
    // From the centre (60, 200) the mouse ends 160 right and 120 up, 200 away. Scaled back to the
    // circle, that is 0.8 and -0.6, with y growing downwards here, unlike on the cross pad.
    driver.drag(at(60, 200), at(220, 80));
    EXPECT_NEAR(widget_x_value(round), 0.8, 1e-9);
    EXPECT_NEAR(widget_y_value(round), -0.6, 1e-9);
}

TEST_F(WidgetMouse, APressBetweenRowsGoesToTheWidgetBelow) {
    const Widget below = make(WidgetType::button, {10, 10, 100, 100});
    const Widget list = make_list({10, 10, 100, 100}, 2);
    driver.click(at(20, 35));
    EXPECT_EQ(widget_selected_index(list), 1);
    EXPECT_FALSE(widget_is_pressed(below));
    driver.click(at(20, 90));
    EXPECT_TRUE(widget_is_pressed(below));

    // Both lists now lie over the button and have no row at y 90. The check is that the click
    // comes to an end at all.
    make_list({10, 10, 100, 100}, 1);
    driver.click(at(20, 90)); // Two lists must not pass it to and fro.
}

TEST_F(WidgetMouse, AListCanKeepItsRowAndHearOfTheRelease) {
    const Widget list = make_list({10, 10, 100, 64}, 20);
    widget_list_set_top(list, 5);
    driver.drag(at(20, 15), at(20, 50));
    // The list shows row 5 first, and y 50 is two rows further down.
    EXPECT_EQ(widget_selected_index(list), 7);
    EXPECT_EQ(pixel(100, 50), green);
    EXPECT_EQ(pixel(100, 15), white);

    int dropped_on = -1;
    widget_on_press(list, [&](Widget) {
        // The hook reads the row under the mouse and then removes itself, since it refers to
        // locals of this test. Row 8 shows that it ran with the mouse at y 65.
        widget_set_mouse_hook([&](Widget) {
            dropped_on = widget_item_at(list, widget_mouse_position().x, widget_mouse_position().y);
            widget_set_mouse_hook({});
        });
    });
    // Keeping the selection in the action holds it at row 5, where the press landed, while the
    // mouse goes on to row 8.
    widget_on_action(list, [](Widget) { widget_keep_selection(); });
    driver.drag(at(20, 15), at(20, 65));
    EXPECT_EQ(widget_selected_index(list), 5);
    EXPECT_EQ(dropped_on, 8);
}

} // namespace
