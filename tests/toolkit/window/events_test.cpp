/*
 * Feeds keys, clicks and clock time to the event pump and checks what the program sees through
 * callbacks and polling. Input can be queued while the program is busy, and it must still arrive
 * complete and in order. Loops started by `driver.call` stand for program code that steps, waits
 * or looks at the mouse in its own way. The remaining tests cover callbacks that throw, step the
 * pump again or close their own window.
 */
#include "toolkit/window/events.h"

#include "support/toolkit/driver.h"

#include <gmock/gmock.h>

#include <stdexcept>

using testing::ElementsAre;

namespace {

struct Pump : testing::Test {
    Driver driver;
    ToolWindow* window = win_open({.client = {100, 100, 200, 200}});
    std::vector<EvtCode> keys;

    Pump() {
        win_on_event(window, [this](ToolWindow*, EvtCode code) { keys.push_back(code); });
    }

    /// Everything is queued before the program looks, as when it has been busy.
    void all_at_once(const std::function<void()>& input) {
        // A settling time of 0 keeps the program from taking each input as it comes. The default
        // is put back before `settle` lets it work through the queue.
        driver.settle_within(0);
        input();
        driver.settle_within({});
        driver.settle();
    }
};

} // namespace

// Left and right form one group and up and down another, and each group repeats a single key. Up
// is pressed while Down is held, and Down goes on. Both groups send in the same round, so the keys
// alternate and their number is even.
TEST_F(Pump, HeldKeysRepeatByTheClockOnePerGroup) {
    driver.key_down(EVT_RIGHT);
    driver.advance(120); // A slow tap is still one tap.
    EXPECT_THAT(keys, ElementsAre(EVT_RIGHT));

    driver.key_down(EVT_DOWN);
    driver.key_down(EVT_UP);
    driver.advance(200);
    keys.clear();
    driver.advance(1000);
    EXPECT_THAT(keys.size(), testing::AnyOf(20U, 22U));
    for (std::size_t index = 0; index < keys.size(); ++index)
        EXPECT_EQ(keys[index], index % 2 == 0 ? EVT_DOWN : EVT_RIGHT);

    for (const EvtCode key : {EVT_RIGHT, EVT_DOWN, EVT_UP})
        driver.key_up(key);
    keys.clear();
    driver.advance(1000);
    EXPECT_THAT(keys, ElementsAre());
}

// Characters arrive as Windows-1252 codes: é is 0xE9 and € is 0x80, while ж has none and is
// dropped. The shortcut comes as the control code of the capital letter, and the newline as Enter.
TEST_F(Pump, QuickTapsAndCharactersAllArriveInOrder) {
    all_at_once([&] {
        driver.type("a");
        driver.key(EVT_LEFT);
        driver.key(EVT_LEFT);
        driver.type("é€ж\t"); // The third has no code.
        driver.key(EVT_BACK_TAB);
        driver.shortcut('s');
        driver.type("\n");
    });
    EXPECT_THAT(keys,
                ElementsAre('a', EVT_LEFT, EVT_LEFT, 0xE9, 0x80, EVT_TAB, EVT_BACK_TAB, evt_ctrl('S'), EVT_ENTER));
}

// Both presses are over before the program looks. It must still see each one at its own place,
// with Ctrl as it was then, and a release between them, because `was_down` recognises a press by
// the change from up to down.
TEST_F(Pump, QuickClicksAreSeenAtTheirPlacesWithTheirModifiers) {
    // An idle callback that looks at the mouse itself must not use the clicks up.
    win_on_idle(window, [](ToolWindow*) {
        evt_mouse_down();
        evt_mouse_local();
    });
    std::vector<std::pair<Point, bool>> presses;
    driver.call([&] {
        for (bool was_down = false;; evt_wait()) {
            evt_step();
            const bool down = evt_mouse_down();
            if (down && !was_down) {
                const Point place = evt_mouse_local();
                presses.emplace_back(place, evt_key_ctrl());
            }
            was_down = down;
        }
    });
    all_at_once([&] {
        driver.hold({.ctrl = true});
        driver.drag({window, 10, 20}, Spot({-40, 2000}));
        driver.hold({});
        driver.click({window, 30, 40});
    });
    EXPECT_THAT(presses, ElementsAre(std::pair(Point{10, 20}, true), std::pair(Point{30, 40}, false)));
    EXPECT_FALSE(evt_mouse_down());
}

// The click stays unread, since this loop never asks for the mouse. It must not hold back the
// Escape queued behind it, or the loop would never end.
TEST_F(Pump, InputGetsThroughALoopThatNeverLooksAtTheMouse) {
    driver.settle_within(100);
    driver.call([&] {
        while (keys.empty())
            evt_step();
    });
    driver.click({window, 5, 5});
    driver.key(EVT_ESCAPE);
    EXPECT_THAT(keys, ElementsAre(EVT_ESCAPE));
}

TEST_F(Pump, AnIdleCallbackNeverRunsInsideItselfAndSurvivesAnException) {
    int depth = 0, deepest = 0, calls = 0;
    win_on_idle(window, [&](ToolWindow*) {
        // Throws before `depth` is raised, so the count stays true. The second `evt_step` must
        // call the callback again, which fails if the mark that it is running outlives the
        // exception.
        if (++calls == 1)
            throw std::runtime_error("from the callback");
        deepest = std::max(deepest, ++depth);
        evt_step();
        --depth;
    });
    EXPECT_THROW(evt_step(), std::runtime_error);
    evt_step();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(deepest, 1);
}

TEST_F(Pump, ACallbackMayRunAModalLoopAndCloseItsOwnWindow) {
    // A hundred characters do not fit inside the string object itself, so `owned` has its memory
    // on the heap. Reading it after the window has closed shows that the callback's captures are
    // still alive.
    const std::string owned(100, 'x');
    win_on_event(window, [this, owned](ToolWindow* own, EvtCode) {
        win_close(own);
        ToolWindow* dialog = win_open({.modal = true});
        win_on_event(dialog, [this](ToolWindow*, EvtCode code) { keys.push_back(code); });
        // The loop runs inside the first window's callback. Holding End supplies the three keys
        // that finish it, and they go to the dialog.
        for (; keys.size() < 3; evt_wait())
            evt_step();
        keys.push_back(owned.back());
    });
    driver.type("?");
    driver.key_down(EVT_END);
    driver.advance(300);
    EXPECT_THAT(keys, ElementsAre(EVT_END, EVT_END, EVT_END, 'x'));
}

TEST_F(Pump, WaitingLoopsSleepAndPacedActionsKeepTheirRate) {
    driver.settle();
    const std::int64_t before = driver.steps();
    driver.advance(10'000);
    // Fewer than 1000 steps in 10 seconds means that the idle program sleeps over 10 ms a step on
    // average.
    EXPECT_LT(driver.steps() - before, 1000);

    int actions = 0;
    driver.call([&] {
        for (Pace pace(40);; evt_wait(EVT_FRAME_MS))
            actions += pace.due();
    });
    driver.advance(4000);
    // 4000 ms hold a hundred paces of 40 ms, and the first action is due at once.
    EXPECT_NEAR(actions, 101, 1);
}
