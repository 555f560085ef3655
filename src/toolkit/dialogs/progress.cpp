/*
 * Draws labelled bars in a single window and serves events and timers between slices of work. What
 * the window shows is held in progress, apart from its widgets' own state, so that a reload can
 * close the window, saving the value of each bar in its slot, and rebuild it through
 * progress_reopen. The window has to be opened before add_bar, which otherwise does nothing. The
 * display objects share this one window; only the held cursors and suspended commands belong to an
 * object.
 */
#include "toolkit/dialogs/progress.h"

#include "foundation/check.h"
#include "foundation/messages.h"
#include "toolkit/controls/item_controls.h"
#include "toolkit/dialogs/kit.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/interface/windows.h"
#include "toolkit/menu/menus.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/timers.h"
#include "toolkit/widgets/value.h"
#include "toolkit/window/cursors.h"
#include "toolkit/window/events.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

constexpr int item_title = 0, item_first_bar = 10, item_first_label = 20;

struct ProgressSlot {
    bool used = false;
    Widget bar, label;
    double kept_value = 0; ///< While the window is closed for a reload.
    int maximum = 0;
    std::optional<Msg> message;
    BarLabel kind = BarLabel::plain;
};

struct {
    std::optional<Msg> title;
    std::string extra;
    std::array<ProgressSlot, progress_bar_count> slots;
} progress;

ProgressSlot& slot_at(int index) {
    CHECK(index >= 0 && index < progress_bar_count);
    return progress.slots[index];
}

std::string label_text(const ProgressSlot& slot) {
    if (!slot.message)
        return "";
    const std::string text = msg_text(*slot.message);
    // A counted label with the text Frames and a maximum of 25 reads "Frames (25)"; with a maximum
    // of 0 it is the text alone.
    return slot.kind == BarLabel::counted && slot.maximum > 0 ? text_format("%s (%d)", text, slot.maximum) : text;
}

void build_bar(int index) {
    ProgressSlot& slot = slot_at(index);
    slot.bar = itf_item_slider(WindowId::progress, item_first_bar + index);
    // A maximum of 0 would make an empty range, so the bar then runs from 0 to 1.
    const int maximum = std::max(slot.maximum, 1);
    widget_set_ranges(slot.bar, 0, maximum, 0, maximum, Notify::never);
    // A new bar has a kept value of 0; one rebuilt after a reload carries on from where it stood.
    widget_set_values(slot.bar, slot.kept_value, slot.kept_value, Redraw::never, Notify::never);
    widget_show(slot.bar, true);
    slot.label = itf_item_control(WindowId::progress, item_first_label + index, WidgetType::list, label_text(slot));
    widget_show(slot.label, true);
}

bool window_close();

void progress_on_close(ToolWindow*) {
    window_close();
}

void progress_on_key(ToolWindow*, EvtCode key) {
    // Only raised here: no later key lowers it again.
    if (dialog_key_is_stop(key))
        progress_cancelled() = true;
}

// Declared ahead because build_window names it as a callback and it calls build_window in turn.
void progress_reopen(WindowId);

bool build_window() {
    if (!dialog_open_window(WindowId::progress,
                            {.close_me = progress_on_close, .close = progress_on_close, .reopen = progress_reopen},
                            progress_on_key))
        return false;
    if (progress.title) {
        const std::string title = msg_text(*progress.title);
        dialog_add_line(WindowId::progress, item_title,
                        progress.extra.empty() ? title : text_format("%s %s", title, progress.extra));
    }
    return true;
}

void progress_reopen(WindowId) {
    if (!build_window())
        return;
    for (int index = 0; index < progress_bar_count; ++index)
        if (slot_at(index).used)
            build_bar(index);
}

bool window_is_open() {
    return itf_window(WindowId::progress) != nullptr;
}

bool window_close() {
    // Values are read before the closing, while the widgets still exist. A slot without a bar
    // keeps the value saved earlier.
    for (ProgressSlot& slot : progress.slots)
        if (slot.bar)
            slot.kept_value = widget_main_value(slot.bar);
    return dialog_close_window(WindowId::progress);
}

} // namespace

bool ProgressWindowDisplay::open(std::optional<Msg> title, std::string_view extra) {
    // An open window keeps its title and bars, and the new title is dropped. Otherwise the slots
    // are emptied, so the caller has to add its bars anew.
    if (window_is_open())
        return true;
    progress.title = title;
    progress.extra = extra;
    progress.slots = {};
    return build_window();
}

bool ProgressWindowDisplay::close() {
    return window_close();
}

bool ProgressWindowDisplay::is_open() {
    return window_is_open();
}

void ProgressWindowDisplay::add_bar(int index, int maximum, std::optional<Msg> label, BarLabel kind) {
    if (!window_is_open())
        return;
    ProgressSlot& slot = slot_at(index);
    widget_set_erase_colour(itf_background(WindowId::progress).value_or(WIN_BACKGROUND));
    widget_destroy(slot.bar);
    widget_destroy(slot.label);
    // Assigning the whole slot also resets the kept value, so build_bar starts at 0.
    slot = {.used = true, .maximum = maximum, .message = label, .kind = kind};
    build_bar(index);
}

void ProgressWindowDisplay::set_max(int index, int maximum) {
    ProgressSlot& slot = slot_at(index);
    // Kept in the slot as well, since label_text and a later build_bar take it from there.
    slot.maximum = maximum;
    widget_set_ranges(slot.bar, 0, std::max(maximum, 1), 0, std::max(maximum, 1), Notify::never);
    if (slot.message && maximum > 0)
        widget_set_item_text(slot.label, 0, label_text(slot), Notify::never);
}

void ProgressWindowDisplay::advance(int index, int delta) {
    widget_add_value(slot_at(index).bar, delta);
}

void ProgressWindowDisplay::fill(int index) {
    widget_fill(slot_at(index).bar);
}

void ProgressWindowDisplay::serve(Pump pump) {
    // The mouse poll takes the place of the event step; the timers run either way.
    if (pump == Pump::with_mouse)
        widget_poll_mouse();
    else
        evt_step();
    timers_run();
}

void ProgressWindowDisplay::status(StatusNote note) {
    // The other notes show the text in the message buffer, which has to be formatted beforehand.
    if (note == StatusNote::standard)
        status_default();
    else
        status_message(note == StatusNote::alert ? status_as_alert : StatusOptions{.temporary = true});
}

namespace {

/// Scopes nest, so the last one taken is the first one given back.
template <typename Scope>
void hold(std::vector<std::unique_ptr<Scope>>& scopes, bool on) {
    // Two calls with on need two without before the last scope ends; one too many is ignored.
    if (on)
        scopes.push_back(std::make_unique<Scope>());
    else if (!scopes.empty())
        scopes.pop_back();
}

} // namespace

void ProgressWindowDisplay::busy(Busy what, bool on) {
    switch (what) {
    case Busy::cursor: hold(cursors_, on); break;
    case Busy::section: on ? util_busy_begin() : util_busy_end(); break;
    case Busy::commands: hold(suspended_, on); break;
    }
}

bool ProgressWindowDisplay::ending() {
    return false;
}

// Defined here because destroying the unique_ptrs needs the full types of BusyCursor and
// CommandsSuspended, which the header only declares.
ProgressWindowDisplay::ProgressWindowDisplay() = default;
ProgressWindowDisplay::~ProgressWindowDisplay() = default;

ProgressDisplay& progress_window_display() {
    static ProgressWindowDisplay display;
    return display;
}
