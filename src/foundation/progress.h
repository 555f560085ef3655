// foundation/progress.h: how long work shows how far it is, gives the user a turn, and learns that it is to stop.
//
// The engine reads, writes, prepares the view and renders without knowing of any window. It talks to a display that
// the interface installs: the progress window, the event pump, the status line, the pointer and the menus. Without
// one, every call here does nothing and work runs to its end, so that the engine runs the same with and without a
// desktop.
//
//     ProgressWindow progress(Msg::reading, name);
//     progress_add_bar(0, count, Msg::polygons_read, BarLabel::counted);
//     ... progress_advance(0, 128); if (done % 512 == 0) progress_serve(); if (progress_cancelled()) ...
#pragma once

#include "foundation/message_ids.h"
#include "foundation/non_copyable.h"

#include <cstdint>
#include <optional>
#include <string_view>

constexpr int progress_bar_count = 5;

/// A counted label shows the bar's maximum after its text.
enum class BarLabel : bool { plain, counted };

/// How a turn for the user is served: the events alone, or with the mouse handed to what it presses.
enum class Pump : bool { events, with_mouse };

/// What the status line shows of `msg_buffer`: an alert with a beep, a passing note, or its own text again.
enum class StatusNote : std::uint8_t { alert, passing, standard };

/// What work holds while it runs: the busy pointer, a busy section (the program counts as waiting), or every command
/// greyed because the scene is half read or half written.
enum class Busy : std::uint8_t { cursor, section, commands };

/// What the interface offers long work. Bars are numbered from 0 to `progress_bar_count` - 1.
class ProgressDisplay {
public:
    /// The extra text follows the title. True when the window is open, also when it already was.
    virtual bool open(std::optional<Msg> title, std::string_view extra) = 0;
    /// False when it was not open.
    virtual bool close() = 0;
    virtual bool is_open() = 0;
    virtual void add_bar(int index, int maximum, std::optional<Msg> label, BarLabel kind) = 0;
    virtual void set_max(int index, int maximum) = 0;
    virtual void advance(int index, int delta) = 0;
    virtual void fill(int index) = 0;
    /// Serves what is due: events, timers. Esc raises `progress_cancelled`.
    virtual void serve(Pump pump) = 0;
    virtual void status(StatusNote note) = 0;
    /// Nested: each `true` is followed by a `false` of the same kind.
    virtual void busy(Busy what, bool on) = 0;
    /// The program is to end.
    virtual bool ending() = 0;

protected:
    ~ProgressDisplay() = default;
};

/// Null takes the display away.
void progress_display_install(ProgressDisplay* display);

/// Keeps the window open for a scope. Inside another operation's window it leaves the title, and the closing, to that
/// one.
class [[nodiscard]] ProgressWindow : NonCopyable {
public:
    explicit ProgressWindow(std::optional<Msg> title, std::string_view extra = {});
    ~ProgressWindow();

private:
    bool owner;
};

/// Holds one kind of busy state for a scope.
class [[nodiscard]] BusyScope : NonCopyable {
public:
    explicit BusyScope(Busy what);
    ~BusyScope();

private:
    Busy what_;
};

/// Raised by Esc; an operation clears it before it starts.
bool& progress_cancelled();

bool progress_open(std::optional<Msg> title, std::string_view extra = {});
bool progress_close();
bool progress_is_open();

/// Makes bar `index` anew, empty. A maximum below 1 counts as 1.
void progress_add_bar(int index, int maximum, std::optional<Msg> label, BarLabel kind = BarLabel::plain);
void progress_set_max(int index, int maximum);
void progress_advance(int index, int delta);
void progress_fill(int index);

/// Gives the user a turn in the middle of long work. Anything may change meanwhile.
void progress_serve(Pump pump = Pump::events);
/// The program is to end: long work stops at its next turn, as on Esc, and starts no more.
bool progress_ending();
void progress_status(StatusNote note);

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
