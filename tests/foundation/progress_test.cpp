/*
 * Checks that progress windows, busy marks and batched bars reach an installed display in the
 * right order, and that the same calls do no harm without one. The engine talks to a display
 * through one installed pointer. The test display writes each request into a log, and the log is
 * compared as a whole after the scopes have closed.
 */
#include "foundation/progress.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

using testing::ElementsAre;

namespace {

/// Writes down what the engine asked of it, a word each.
class LogDisplay final : public ProgressDisplay {
public:
    bool open(std::optional<Msg>, std::string_view extra) override {
        log.push_back("open " + std::string(extra));
        // True only for the call that really opened the window, so a nested scope can tell that it
        // owns nothing.
        return !std::exchange(opened, true);
    }
    bool close() override {
        log.emplace_back("close");
        // True only if there was a window to close, and a second call therefore returns false.
        return std::exchange(opened, false);
    }
    bool is_open() override { return opened; }
    void add_bar(int index, int maximum, std::optional<Msg>, BarLabel) override {
        log.push_back("bar " + std::to_string(index) + " " + std::to_string(maximum));
    }
    void set_max(int index, int maximum) override {
        log.push_back("max " + std::to_string(index) + " " + std::to_string(maximum));
    }
    void advance(int index, int delta) override {
        log.push_back("advance " + std::to_string(index) + " " + std::to_string(delta));
    }
    void fill(int index) override { log.push_back("fill " + std::to_string(index)); }
    void serve(Pump pump) override { log.emplace_back(pump == Pump::with_mouse ? "serve mouse" : "serve"); }
    void status(StatusNote note) override { log.push_back("status " + std::to_string(static_cast<int>(note))); }
    // The number is the position of the enumerator, so the expected log below depends on the order
    // of Busy.
    void busy(Busy what, bool on) override {
        log.push_back(std::string(on ? "busy " : "idle ") + std::to_string(static_cast<int>(what)));
    }
    bool ending() override { return false; }

    std::vector<std::string> log;
    bool opened = false;
};

TEST(Progress, WithoutADisplayWorkRunsSilently) {
    // The pointer is shared by the process, so it is cleared here in case a display was installed
    // before.
    progress_display_install(nullptr);
    const ProgressWindow window(Msg::reading);
    const BusyScope busy(Busy::commands);
    EXPECT_FALSE(progress_is_open());
    EXPECT_FALSE(progress_close());
    progress_add_bar(0, 10, std::nullopt);
    BatchedProgress bar(0, 1000);
    for (int item = 0; item < 1000; ++item)
        bar.step();
    progress_serve();
    progress_status(StatusNote::alert);
}

TEST(Progress, NestedScopesLeaveTheOuterWindowOpenAndGiveBackWhatTheyHold) {
    // Declared before the scopes, since their destructors still call it, and uninstalled at the
    // end before it goes away.
    LogDisplay display;
    progress_display_install(&display);
    {
        const ProgressWindow outer(Msg::reading, "hall.db");
        const BusyScope cursor(Busy::cursor);
        {
            // The window is already open, so this scope logs an "open" but no "close" when it
            // ends. Its busy mark, in contrast, is given back at once.
            const ProgressWindow inner(Msg::writing, "inner");
            const BusyScope commands(Busy::commands);
            // The bar passes steps on in batches of 128: of 300 steps, 256 are sent as two
            // advances, and the remaining 44 do not appear in the log.
            BatchedProgress bar(1, 300);
            for (int item = 0; item < 300; ++item)
                bar.step();
            progress_serve(Pump::with_mouse);
        }
        EXPECT_TRUE(progress_is_open());
    }
    EXPECT_FALSE(progress_is_open());
    // Scopes end in reverse order, so "idle 2" comes before "idle 0", and the single "close"
    // belongs to the outer window.
    EXPECT_THAT(display.log, ElementsAre("open hall.db", "busy 0", "open inner", "busy 2", "max 1 300", "advance 1 128",
                                         "advance 1 128", "serve mouse", "idle 2", "idle 0", "close"));
    progress_display_install(nullptr);
}

} // namespace
