// toolkit/dialogs/progress.h: the one window in which long operations show how far they are.
//
// It also carries the user's wish to stop: Esc raises a flag that the operation polls between its own event pumping.
// While the window is closed (no interface is loaded, or the user has closed it) every call does nothing, so readers
// and renderers run the same with and without a desktop.
//
//     ProgressWindow progress(Msg::reading, name);
//     progress_add_bar(0, count, Msg::polygons_read, BarLabel::counted);
//     ... progress_advance(0, 128); if (progress_cancelled()) ...
#pragma once

#include "foundation/message_ids.h"

#include <optional>
#include <string_view>

constexpr int progress_bar_count = 5;

/// A counted label shows the bar's maximum after its text.
enum class BarLabel : bool { plain, counted };

/// Keeps the window open for a scope. Inside another operation's window it leaves the title, and the closing, to that
/// one.
class [[nodiscard]] ProgressWindow {
public:
    explicit ProgressWindow(std::optional<Msg> title, std::string_view extra = {});
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

private:
    bool owner;
};

/// Raised by Esc; an operation clears it before it starts.
bool& progress_cancelled();

/// The extra text follows the title. True when the window is open, also when it already was.
bool progress_open(std::optional<Msg> title, std::string_view extra = {});
/// False when it was not open.
bool progress_close();
bool progress_is_open();

/// Makes bar `index` anew, empty. A maximum below 1 counts as 1.
void progress_add_bar(int index, int maximum, std::optional<Msg> label, BarLabel kind = BarLabel::plain);
void progress_set_max(int index, int maximum);
void progress_advance(int index, int delta);
void progress_fill(int index);

/// Feeds a bar from a loop over many quick items, in about a hundred steps.
class BatchedProgress {
public:
    BatchedProgress(int index, int count) : index_(index), batch_(count > 12'800 ? count / 100 : 128) {
        progress_set_max(index, count);
    }

    /// One more item is done.
    void step() {
        if (++pending_ == batch_) {
            progress_advance(index_, pending_);
            pending_ = 0;
        }
    }

private:
    int index_, batch_, pending_ = 0;
};
