/*
 * Sets widget values from code and checks clamping, notification and the link between a list and
 * its scroll bar. An action callback can feed a value back into another widget, so a setter's
 * notify mode decides whether that chain runs.
 */
#include "fixture.h"

#include <cmath>

namespace {

using WidgetValues = WidgetTest;

TEST_F(WidgetValues, SettersClampAndNotifyByTheirMode) {
    const Widget bar = make(WidgetType::hbar, {10, 10, 100, 10});
    widget_on_action(bar, note("action"));
    // The rows build on each other: 150 is clamped to 100, so setting 100 again is no change and
    // stays silent unless the mode is `always`. NAN is stored as 0, the bottom of the range.
    for (const auto& [value, notify, stored, expected] : {std::tuple{150.0, Notify::changed, 100.0, "action"},
                                                          {100, Notify::changed, 100, ""},
                                                          {100, Notify::always, 100, "action"},
                                                          {NAN, Notify::changed, 0, "action"},
                                                          {80, Notify::never, 80, ""}}) {
        widget_set_values(bar, value, value, Redraw::changed, notify);
        EXPECT_EQ(widget_main_value(bar), stored);
        EXPECT_EQ(heard(), expected) << value;
    }
    widget_set_ranges(bar, 50, 10, 0, 1, Notify::changed);
    // The range runs backwards from 50 to 10, and the stored 80 goes to the nearer end, 50.
    EXPECT_EQ(widget_x_value(bar), 50);
    EXPECT_EQ(heard(), "action");

    // Suspensions nest: the end of `inner` must not switch callbacks on while `outer` lives.
    const WidgetSuspension outer(WidgetSwitch::callbacks);
    { const WidgetSuspension inner(WidgetSwitch::callbacks); }
    EXPECT_FALSE(widget_set_values(bar, 20, 20, Redraw::changed, Notify::always));
    EXPECT_EQ(heard(), "");
}

TEST_F(WidgetValues, AListAndItsBarAgreeOnEveryRow) {
    for (const int count : {6, 20, 104, 254}) {
        const Widget list = make_list({10, 10, 100, 5 * row_height}, count);
        const Widget bar = make(WidgetType::vbar, {120, 10, 12, 80});
        widget_set_ranges(bar, 0, 1, 0, 1, Notify::never);
        widget_on_action(bar, [list](Widget self) { widget_list_follow_bar(list, self); });
        for (int top = count - 5; top >= 0; --top) {
            // The bar stores the row as a share from 0 to 1, and its action sets the list from
            // that share. A rounding slip would move the list to a neighbouring row.
            widget_list_scroll(list, bar, top, Notify::always);
            ASSERT_EQ(widget_list_top(list), top) << count;
        }
    }
}

} // namespace
