/*
 * Moves a pointer, types keys and advances the driver's clock to check when a tip appears, where
 * it sits and what puts it away. The fixture supplies one window with a picture widget that
 * carries a tip; a tip is due once the pointer has rested on its target for TIP_DELAY_MS. After a
 * press or a key has put it away, it does not return until the pointer has left the target. That
 * is why the tests go to the bare spot (200, 150) before they come back.
 */
#include "toolkit/window/tips.h"

#include "foundation/messages.h"
#include "platform/window_stack.h"
#include "support/foundation/error_capture.h"
#include "support/toolkit/driver.h"
#include "toolkit/menu/menus.h"
#include "toolkit/widgets/widget.h"
#include "toolkit/window/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

// Members are built in the order of their declaration: the driver first, then the window, then the
// icon inside it. The constructor body runs last and can use all three.
class Tips : public testing::Test {
protected:
    Tips() {
        load_shipped_catalogue();
        widget_enable(icon, true);
        widget_show(icon, true);
        widget_set_tip(icon, Msg::prompt_name);
        driver.settle();
    }

    // The lookup is dereferenced unchecked, so the window has to be open.
    static const platform::Window& frame(const ToolWindow* window) { return *platform::find_window(window->handle); }
    // Gives an empty string when no tip is up, so a comparison with "" checks that none is
    // showing.
    static std::string tip() { return platform::shown_tip() ? platform::shown_tip()->text : ""; }

    Driver driver;
    ToolWindow* window =
        win_open({.client = {100, 100, 300, 200}, .close = [](ToolWindow*) {}, .zoom = [](ToolWindow*) {}});
    Widget icon = widget_create(WidgetType::picture, window, 10, 10, 24, 24);
};

TEST_F(Tips, ARestingPointerShowsTheTipBesideItUntilItLeavesOrPresses) {
    const Spot on_icon(window, 20, 20);
    driver.move(on_icon);
    driver.advance(TIP_DELAY_MS - 50);
    EXPECT_EQ(tip(), "") << "not before the pause";
    // The two steps add up to exactly TIP_DELAY_MS, which pins the moment the tip appears to
    // within 50 ms.
    driver.advance(50);
    ASSERT_EQ(tip(), msg_text(Msg::prompt_name));
    const Rect box = platform::shown_tip()->box;
    EXPECT_GT(box.x, on_icon.point.x);
    EXPECT_LT(box.x - on_icon.point.x, 30) << "beside the pointer";
    EXPECT_GT(box.y, on_icon.point.y);
    EXPECT_LT(box.y - on_icon.point.y, 40);

    // The icon covers 10 to 34 in both directions, so (30, 30) is still on it and (200, 150) is
    // not.
    driver.move(Spot(window, 30, 30));
    EXPECT_EQ(tip(), msg_text(Msg::prompt_name)) << "it stays while the pointer stays on the icon";
    driver.move(Spot(window, 200, 150));
    driver.advance(2 * TIP_DELAY_MS);
    EXPECT_EQ(tip(), "") << "nothing is named there";

    driver.move(on_icon);
    driver.advance(TIP_DELAY_MS);
    driver.click(on_icon);
    driver.advance(2 * TIP_DELAY_MS);
    EXPECT_EQ(tip(), "") << "a press puts it away while the pointer stays";

    widget_enable(icon, false);
    // The click used up this visit to the icon; leaving and returning starts a new wait.
    driver.move(Spot(window, 200, 150));
    driver.move(on_icon);
    driver.advance(TIP_DELAY_MS);
    EXPECT_EQ(tip(), msg_text(Msg::prompt_name)) << "a greyed icon keeps its name";
    driver.type("x");
    EXPECT_EQ(tip(), "") << "typing puts it away";
}

TEST_F(Tips, TheBoxesOfTheTitleBarNameThemselvesAndATipStaysOnTheScreen) {
    for (const auto& [box, help] : {std::pair{platform::zoom_box_rect(frame(window)), Help::tip_zoom_box},
                                    {platform::close_box_rect(frame(window)), Help::tip_close_box}}) {
        driver.move(Spot(box.centre()));
        driver.advance(TIP_DELAY_MS);
        EXPECT_EQ(tip(), msg_format_help(help));
    }

    // The client area ends exactly at the right edge and the pointer rests 20 pixels from it, so
    // the tip has to be fitted in to stay on the screen.
    ToolWindow* at_the_edge = win_open({.client = {platform::work_area_size().width - 40, 300, 40, 40}});
    const Widget corner = widget_create(WidgetType::picture, at_the_edge, 10, 10, 20, 20);
    widget_show(corner, true);
    widget_set_tip(corner, Msg::prompt_name);
    driver.move(Spot(at_the_edge, 20, 20));
    driver.advance(TIP_DELAY_MS);
    ASSERT_TRUE(platform::shown_tip());
    EXPECT_LT(platform::shown_tip()->box.right(), platform::work_area_size().width);
}

TEST_F(Tips, LeavingTheWorkAreaOpeningAMenuOrAnArrowKeyPutsTheTipAway) {
    const Spot on_icon(window, 20, 20);
    // The arrow key comes last because it leaves the pointer on the icon, which the check after
    // the loop relies on.
    const std::function<void()> put_away[] = {
        [&] { driver.leave_work_area(); },
        [&] { driver.glance_at_menu("Tools"); },
        [&] { driver.key(EVT_LEFT); },
    };
    const int tools = menu_add("Tools", 800);
    menu_add_item(tools, {.label = "Quit", .command = Command::quit});
    menu_show(tools, true);
    for (std::size_t way = 0; way < std::size(put_away); ++way) {
        SCOPED_TRACE(way);
        driver.move(Spot(window, 200, 150));
        driver.move(on_icon);
        driver.advance(TIP_DELAY_MS);
        ASSERT_EQ(tip(), msg_text(Msg::prompt_name));
        put_away[way]();
        // Twice the delay shows that the tip does not come back by itself.
        driver.advance(2 * TIP_DELAY_MS);
        EXPECT_EQ(tip(), "");
    }
    driver.move(Spot(window, 21, 21));
    driver.advance(TIP_DELAY_MS);
    EXPECT_EQ(tip(), "") << "until the pointer has left the icon";
    driver.leave_work_area();
    driver.move(on_icon);
    driver.advance(TIP_DELAY_MS);
    EXPECT_EQ(tip(), msg_text(Msg::prompt_name)) << "coming back from the menu bar counts as coming back";
}

TEST_F(Tips, NothingUnderAModalWindowHasATip) {
    driver.move(Spot(window, 20, 20));
    driver.advance(TIP_DELAY_MS / 2);
    // The question's client area starts at x 500 and the fixture's window ends at 400, so it is
    // the modal state that holds the tips back, not a window covering the icon.
    ToolWindow* question = win_open({.client = {500, 100, 200, 100}, .modal = true});
    driver.advance(2 * TIP_DELAY_MS);
    EXPECT_EQ(tip(), "") << "a question that opens while the pointer rests on the icon keeps its tip away";
    ASSERT_EQ(win_active(), question);
    for (const Spot& spot : {Spot(window, 20, 20), Spot(platform::close_box_rect(frame(window)).centre())}) {
        // Starting from the bare spot makes each target newly entered, so a leftover state from
        // the previous round cannot explain the missing tip.
        driver.move(Spot(window, 200, 150));
        driver.move(spot);
        driver.advance(2 * TIP_DELAY_MS);
        EXPECT_EQ(tip(), "") << "the icon and the boxes of a window that the question keeps out of reach";
    }
    win_close(question);
    // The pointer was last on the close box, so this enters the icon afresh.
    driver.move(Spot(window, 21, 21));
    driver.advance(TIP_DELAY_MS);
    EXPECT_EQ(tip(), msg_text(Msg::prompt_name));
}

} // namespace
