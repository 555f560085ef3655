/*
 * Passes the progress calls of long work on to one installed display, whose pointer sits in a
 * record private to these functions. Each call tests that pointer first, so without a display the
 * actions do nothing and the questions answer false. The two scope classes pair an opening call
 * with its closing one, which therefore also runs when an exception leaves the scope.
 */
#include "foundation/progress.h"

namespace {

struct {
    // Not owned: the display must outlive its installation, until null or another one replaces it.
    ProgressDisplay* display = nullptr;
    bool cancelled = false;
} progress;

} // namespace

void progress_display_install(ProgressDisplay* display) {
    progress.display = display;
}

// The member is set before the body opens the window, so a nested scope finds the window open and
// will not close it.
ProgressWindow::ProgressWindow(std::optional<Msg> title, std::string_view extra) : owner(!progress_is_open()) {
    progress_open(title, extra);
}

ProgressWindow::~ProgressWindow() {
    if (owner)
        progress_close();
}

BusyScope::BusyScope(Busy what) : what_(what) {
    if (progress.display)
        progress.display->busy(what_, true);
}

BusyScope::~BusyScope() {
    if (progress.display)
        progress.display->busy(what_, false);
}

bool& progress_cancelled() {
    return progress.cancelled;
}

bool progress_open(std::optional<Msg> title, std::string_view extra) {
    return progress.display && progress.display->open(title, extra);
}

bool progress_close() {
    return progress.display && progress.display->close();
}

bool progress_is_open() {
    return progress.display && progress.display->is_open();
}

void progress_add_bar(int index, int maximum, std::optional<Msg> label, BarLabel kind) {
    if (progress.display)
        progress.display->add_bar(index, maximum, label, kind);
}

void progress_set_max(int index, int maximum) {
    if (progress.display)
        progress.display->set_max(index, maximum);
}

void progress_advance(int index, int delta) {
    if (progress.display)
        progress.display->advance(index, delta);
}

void progress_fill(int index) {
    if (progress.display)
        progress.display->fill(index);
}

void progress_serve(Pump pump) {
    if (progress.display)
        progress.display->serve(pump);
}

bool progress_ending() {
    return progress.display && progress.display->ending();
}

void progress_status(StatusNote note) {
    if (progress.display)
        progress.display->status(note);
}
