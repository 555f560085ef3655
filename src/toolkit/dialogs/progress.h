// toolkit/dialogs/progress.h: the one window in which long operations show how far they are.
//
// It is the engine's progress display (`foundation/progress.h`), installed when the window system starts: besides its
// bars it serves the event pump and the timers between slices of work, writes the status line, shows the busy
// pointer and greys the commands. Esc in the window raises `progress_cancelled`, which the operation polls. While
// the window is closed (no interface is loaded, or the user has closed it) the bars do nothing.
#pragma once

#include "foundation/non_copyable.h"
#include "foundation/progress.h"

#include <memory>
#include <vector>

class BusyCursor;
class CommandsSuspended;

/// The display over the progress window, the pump, the status line, the pointer and the menus. The program, which
/// knows when it is to end, makes its own from this one.
class ProgressWindowDisplay : public ProgressDisplay, NonCopyable {
public:
    ProgressWindowDisplay();
    ~ProgressWindowDisplay();

    bool open(std::optional<Msg> title, std::string_view extra) override;
    bool close() override;
    bool is_open() override;
    void add_bar(int index, int maximum, std::optional<Msg> label, BarLabel kind) override;
    void set_max(int index, int maximum) override;
    void advance(int index, int delta) override;
    void fill(int index) override;
    void serve(Pump pump) override;
    void status(StatusNote note) override;
    void busy(Busy what, bool on) override;
    /// Never, as far as the toolkit knows.
    bool ending() override;

private:
    std::vector<std::unique_ptr<BusyCursor>> cursors_;
    std::vector<std::unique_ptr<CommandsSuspended>> suspended_;
};

/// The toolkit's own, which `win_init` installs.
ProgressDisplay& progress_window_display();
