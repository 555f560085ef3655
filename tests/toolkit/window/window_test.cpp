/*
 * Checks the window table, activation, stacking, frame, drops, beeps and busy states through the
 * driver's simulated input. Windows live in reusable slots: a closed window's pointer can come
 * back from a later win_open, and several tests depend on that to prove that nothing of the old
 * window survives. Callbacks made by the fixture write words to a log, whose exact contents show
 * which ones ran, in what order and how often.
 */
#include "toolkit/window/window.h"

#include "support/toolkit/driver.h"
#include "toolkit/hooks.h"
#include "toolkit/window/cursors.h"
#include "toolkit/window/events.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// The hooks are global, so the destructor clears them; otherwise a hook set by one test would
// still be installed in the next.
struct Windows : testing::Test {
    Driver driver;
    std::vector<std::string> log;

    ~Windows() override { toolkit_hooks() = {}; }

    // The callback keeps the fixture's address and the bare pointer to the text, so both must
    // outlive the window; string literals do.
    WindowCallback logs(const char* what) {
        return [this, what](ToolWindow*) { log.emplace_back(what); };
    }
};

} // namespace

TEST_F(Windows, OpenWhereAskedButAlwaysWithinTheWorkArea) {
    // The expected positions below are worked out for this size, so another size would make them
    // meaningless.
    ASSERT_EQ(platform::work_area_size(), (Size{1280, 774}));
    const struct {
        Point asked;
        WindowType type;
        Point got;
    } cases[] = {
        {{30, 60}, WIN_TYPE_CAPTION, {30, 60}},         {{WIN_CENTRED, 100}, WIN_TYPE_CAPTION, {540, 337}},
        {{-7, 50}, WIN_TYPE_TOPMOST, {1078, 50}},       {{5, WIN_FAR_EDGE}, WIN_TYPE_POPUP, {5, 672}},
        {{0, 0}, WIN_TYPE_CAPTION, {0, WIN_TOP_MIN}},   {{0, 0}, WIN_TYPE_BORDERED, {0, 0}},
        {{3000, 65500}, WIN_TYPE_CAPTION, {1080, 674}},
    };
    // For a 200 by 100 client area, centring gives (1280 - 200) / 2 = 540 and (774 - 100) / 2 =
    // 337; WIN_CENTRED in x centres y as well, and the 100 is ignored. Positions too far out are
    // pulled back to 1280 - 200 = 1080 and 774 - 100 = 674. A captioned window asked for at the
    // top moves down to WIN_TOP_MIN, while a bordered one may stay at 0.
    for (const auto& [asked, type, got] : cases) {
        ToolWindow* window = win_open({.client = rect_at(asked, {200, 100}), .type = type});
        EXPECT_EQ(platform::window_client(window->handle), rect_at(got, {200, 100})) << asked.x << ", " << asked.y;
        EXPECT_EQ(win_position(window), got);
    }
}

TEST_F(Windows, AFullTableRefusesUntilASlotIsFreed) {
    for (int count = 0; count < MAX_WINDOWS; ++count)
        ASSERT_TRUE(win_open({}));
    EXPECT_EQ(win_open({}), nullptr);
    EXPECT_THAT(driver.message_boxes, ElementsAre("MAX_WINDOWS is too small !"));

    ToolWindow* freed = win_all()[4];
    // Every slot is taken, so the one freed here is the only one the next win_open can return.
    // Flags of -1 mark a closed slot.
    win_close(freed);
    EXPECT_EQ(win_flags(freed), -1);
    EXPECT_EQ(win_open({}), freed);
}

TEST_F(Windows, ARoleBelongsToOneOpenWindowAndGoesWithIt) {
    ToolWindow* first = win_open({});
    ToolWindow* second = win_open({});
    win_set_role(first, WindowRole::preview);
    win_set_role(second, WindowRole::render_job);
    EXPECT_EQ(win_with_role(WindowRole::preview), first);
    // A window holds one role and a role has one holder: this takes preview from the first window
    // and also drops render_job from the second.
    win_set_role(second, WindowRole::preview);
    EXPECT_EQ(win_with_role(WindowRole::preview), second);
    EXPECT_EQ(win_with_role(WindowRole::render_job), nullptr);
    // The first window has no role by now, yet asking for none does not find it.
    EXPECT_EQ(win_with_role(WindowRole::none), nullptr);

    win_close(second);
    EXPECT_EQ(win_with_role(WindowRole::preview), nullptr);
    EXPECT_EQ(win_open({}), second);
    EXPECT_EQ(win_with_role(WindowRole::preview), nullptr) << "a new window in the slot has no role";
}

TEST_F(Windows, AModalWindowKeepsTheActivationAndTheMouse) {
    ToolWindow* palette = win_open({.client = {20, 40, 100, 100}});
    ToolWindow* dialog = win_open({.client = {300, 40, 100, 100}, .modal = true});

    // The press is refused with one beep and does not even count as a held button.
    driver.press({palette, 10, 10});
    EXPECT_EQ(win_active(), dialog);
    EXPECT_FALSE(evt_mouse_down());
    EXPECT_EQ(driver.beeps.size(), 1U);
    driver.release();

    // Both a popup and a further modal window may take the activation from the dialog, and closing
    // either hands it back.
    for (const WindowSpec& above : {WindowSpec{.type = WIN_TYPE_POPUP}, WindowSpec{.modal = true}}) {
        ToolWindow* window = win_open(above);
        EXPECT_EQ(win_active(), window);
        win_close(window);
        EXPECT_EQ(win_active(), dialog);
    }

    // A bare modal screen under the dialog stays out of reach while a window without a caption has the activation.
    ToolWindow* screen = win_open({.client = {20, 300, 100, 100}, .type = WIN_TYPE_BORDERED, .modal = true});
    ToolWindow* error = win_open({.client = {300, 300, 100, 100}, .modal = true});
    ToolWindow* bar = win_open({.client = {600, 300, 100, 30}, .type = WIN_TYPE_BORDERED});
    ASSERT_EQ(win_active(), bar);
    // The later modal window, error, shuts out the screen even though the bar is the active one.
    driver.click({screen, 10, 10});
    EXPECT_NE(win_active(), screen);
    driver.click({error, 10, 10});
    EXPECT_EQ(win_active(), error);
    // With error gone the activation falls to the modal window opened before it, not to the bar,
    // which is still open.
    win_close(error);
    EXPECT_EQ(win_active(), screen);
}

TEST_F(Windows, APopupDoesNotHandTheActivationToAReusedSlot) {
    ToolWindow* owner = win_open({});
    ToolWindow* popup = win_open({.type = WIN_TYPE_BORDERED});
    win_close(owner);
    // The new window has the same address as the closed owner, so comparing pointers alone could
    // not tell the popup that its owner is gone. The activation must go to the newest window
    // instead.
    ASSERT_EQ(win_open({}), owner);
    ToolWindow* newest = win_open({});
    win_close(popup);
    EXPECT_EQ(win_active(), newest);
}

TEST_F(Windows, AClickActivatesAndRaisesButNotAboveATopmostWindow) {
    ToolWindow* palette = win_open({.client = {150, 40, 100, 100}, .type = WIN_TYPE_TOPMOST});
    ToolWindow* view = win_open({.client = {20, 40, 200, 100}});
    ToolWindow* other = win_open({.client = {50, 40, 50, 100}});
    win_on_deactivate(other, logs("deactivate"));

    // This point is at x 25, left of the other window at 50 and the palette at 150, so the click
    // reaches the view although it lies lowest.
    driver.click({view, 5, 5});
    EXPECT_EQ(win_active(), view);
    EXPECT_THAT(log, ElementsAre("deactivate"));
    // At x 55 the view and the other window overlap, and the raised view now wins. At x 155 the
    // view also lies under the pointer, but the topmost palette stays above it.
    driver.move({other, 5, 5});
    EXPECT_EQ(win_under_mouse(), view);
    driver.move({palette, 5, 5});
    EXPECT_EQ(win_under_mouse(), palette);
}

TEST_F(Windows, ThePartsOfTheFrameReachTheirCallbacks) {
    Point moved_to;
    ToolWindow* window = win_open({.client = {100, 100, 200, 150},
                                   .close = logs("close"),
                                   .grow = logs("grow"),
                                   .zoom = logs("zoom"),
                                   .move = [&](ToolWindow*, int x, int y) {
                                       moved_to = {x, y};
                                   }});
    // The grow corner is 16 pixels square: in a 200 by 150 client area it starts at (184, 134). A
    // click at x 183 misses it, so the log holds a single "grow".
    driver.click({window, 183, 149});
    driver.click({window, 184, 134});
    driver.click_zoom_box(window);
    driver.drag({window, 190, -10}, {window, 100, 50}); // Leaving the close box calls it off.
    driver.click_close_box(window);
    EXPECT_THAT(log, ElementsAre("grow", "zoom", "close"));
    // The close box only calls the callback; the window stays open unless the callback closes it.
    EXPECT_TRUE(win_is_open(window));

    driver.move_window(window, {400, 300});
    EXPECT_EQ(moved_to, (Point{400, 300}));
    // The callback receives the position after it has been limited to the work area, not the one
    // the drag asked for.
    driver.move_window(window, {-50, -80});
    EXPECT_EQ(moved_to, (Point{0, WIN_TOP_MIN}));
    EXPECT_EQ(win_position(window), moved_to);
}

TEST_F(Windows, ResizingGivesExactlyTheClientAreaAndPaintsOnce) {
    for (const WindowType type : {WIN_TYPE_CAPTION, WIN_TYPE_POPUP, WIN_TYPE_BORDERED}) {
        log.clear();
        ToolWindow* window = win_open({.client = {100, 100, 50, 50}, .type = type, .paint = logs("paint")});
        driver.settle();
        // The resize places the client area at the position noted here, not where the window was
        // opened.
        win_note_position(window, 40, 60);
        win_resize(window, 300, 200);
        driver.advance(500);
        EXPECT_EQ(platform::window_client(window->handle), (Rect{40, 60, 300, 200}));
        EXPECT_EQ(win_surface(window).bounds(), (Rect{0, 0, 300, 200}));
        // One paint comes from opening and one from the resize. Windows of earlier rounds are
        // still open and share the log, so a needless repaint of theirs would show up too.
        EXPECT_THAT(log, ElementsAre("paint", "paint"));
    }
}

TEST_F(Windows, ADropReachesTheProgramOnlyOnAWillingWindowAndWithoutADialog) {
    // Static because the hook's lambda captures nothing and can reach only objects with static
    // storage.
    static std::vector<std::string> dropped;
    toolkit_hooks().on_file_dropped = [](const std::string& path) { dropped.push_back(path); };
    ToolWindow* view = win_open({.client = {20, 40, 100, 100}});
    ToolWindow* palette = win_open({.client = {300, 40, 100, 100}});
    win_accept_drops(view);

    driver.drop({palette, 5, 5}, "/scenes/a.opt");
    driver.drop({view, 5, 5}, "/scenes/café #2.opt");
    win_open({.modal = true});
    driver.drop({view, 5, 5}, "/scenes/c.opt");
    EXPECT_THAT(dropped, ElementsAre("/scenes/café #2.opt"));
    // One beep is for the palette, which never accepted drops, and one for the view while the
    // modal window is open.
    EXPECT_EQ(driver.beeps.size(), 2U);
}

TEST_F(Windows, BeepsTakeTurnsAndADelayedOneReplacesTheLast) {
    using enum platform::Sound;
    for (int count = 0; count < 4; ++count)
        win_beep();
    util_beep_later();
    driver.advance(1500);
    // The second request restarts the wait. 1900 ms later nothing has sounded, though 3400 ms have
    // passed since the first, and in the end only one beep is added. As the fifth, it begins the
    // cycle of four sounds again.
    util_beep_later();
    driver.advance(1900);
    EXPECT_EQ(driver.beeps.size(), 4U);
    driver.advance(5000);
    EXPECT_THAT(driver.beeps, ElementsAre(information, warning, question, error, information));
}

TEST_F(Windows, BusyStatesNest) {
    // An end without a beginning must not unbalance the count, or the sections below would not
    // register as busy.
    util_busy_end();
    {
        const BusySection outer;
        const BusyCursor cursor;
        {
            const BusySection inner;
            const BusyCursor again;
        }
        // The inner pair has ended, but the outer one still holds the busy state, and the arrow
        // overrides the cursor that is set meanwhile.
        EXPECT_TRUE(util_busy_waiting());
        win_set_cursor(Cursor::pipette);
        EXPECT_EQ(win_cursor(), Cursor::arrow);
    }
    EXPECT_FALSE(util_busy_waiting());
    win_set_cursor(Cursor::pipette);
    EXPECT_EQ(win_cursor(), Cursor::pipette);
}
