// toolkit/widgets/fixture.h: a bare window to put widgets in, and a log of their callbacks.
#pragma once

#include "support/toolkit/driver.h"
#include "toolkit/widgets/draw.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/text/editing.h"
#include "toolkit/widgets/text/list.h"
#include "toolkit/widgets/value.h"

#include <gtest/gtest.h>

#include <utility>

// Base of the widget tests: it opens one window, passes the window's events to the widgets as
// keys, and gathers what callbacks report in log.
class WidgetTest : public testing::Test {
protected:
    static constexpr Pixel black = 0x000000, white = 0xFFFFFF, red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF;
    static constexpr int row_height = 16;

    WidgetTest() {
        win_on_event(window, [](ToolWindow*, EvtCode code) { widget_key(code); });
        item_caret_enable();
        driver.settle();
    }

    // Enables and shows the widget as well, so that it can be drawn and clicked at once.
    Widget make(WidgetType type, Rect box) {
        const Widget widget = widget_create(type, window, box.x, box.y, box.width, box.height);
        widget_enable(widget, true);
        widget_show(widget, true);
        return widget;
    }

    Widget make_list(Rect box, int count, const ItemOptions& options = {}) {
        const Widget list = make(WidgetType::list, box);
        const ItemStyle style{font_metrics_get(FONT_SMALL), TextAlign::left, {black, white, black, green, red, white}};
        // Row boxes count from the corner of the list, so row 2 starts at 32 whatever the position
        // of the list.
        for (int row = 0; row < count; ++row)
            widget_add_item(list, "", {0, row * row_height, box.width, row_height}, style, options);
        return list;
    }

    static void paint(Widget widget, ImageSlot slot, Size size, Pixel colour) {
        widget_set_image(widget, std::vector(std::size_t(size.width) * size.height, colour), size.width, size.height,
                         slot);
    }

    /// A callback that logs its name, with a "?" when it is given a null widget.
    WidgetCallback note(std::string name) {
        // The name is copied because the callback outlives this call. It also keeps a pointer to
        // the fixture, so it must not run after the test has ended.
        return [this, name](Widget widget) { log += (log.empty() ? "" : " ") + name + (widget ? "" : "?"); };
    }

    void watch(Widget widget) {
        widget_on_press(widget, note("press"));
        widget_on_action(widget, note("action"));
        widget_on_release(widget, note("release"));
        widget_on_click(widget, note("click"));
    }

    // Empties the log as it returns it, so each check sees only what came since the last one.
    std::string heard() { return std::exchange(log, {}); }
    Spot at(int x, int y) const { return Spot(window, x, y); }
    Pixel pixel(int x, int y) const { return driver.pixel(window, x, y); }

    std::string log;
    Driver driver;
    // Must stay below the driver: members are built in the order declared, and the window is
    // opened with the driver already running.
    ToolWindow* window = win_open({.client = {100, 100, 300, 300}});
};
