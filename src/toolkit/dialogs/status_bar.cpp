/*
 * Shows a line of message and the available memory in a window of its own. Callers format a text
 * into the message buffer; status_message draws it and, for a temporary one, starts a timer that
 * brings back the text in kept. The text in shown and the memory state are held apart from the
 * window, so status_open can draw both again after a reload. Whether the bar is open is judged by
 * its message field.
 */
#include "toolkit/dialogs/status_bar.h"

#include "foundation/files/config.h"
#include "foundation/memory.h"
#include "foundation/messages.h"
#include "toolkit/controls/item_controls.h"
#include "toolkit/hooks.h"
#include "toolkit/interface/positions.h"
#include "toolkit/interface/windows.h"
#include "toolkit/menu/menus.h"
#include "toolkit/widgets/timers.h"
#include "toolkit/window/cursors.h"

namespace {

constexpr int item_message = 10, item_memory = 20;
// In tenths of a second: a temporary message stays for four seconds, and the memory figure is
// renewed every six.
constexpr int restore_tenths = 40, memory_tenths = 60;

/// Which pair of its item's style a field is drawn in.
enum class ColourPair { normal, highlighted, disabled };

struct {
    Widget message_field, memory_field;
    std::string shown;
    std::string kept; ///< What comes back after a temporary message.
    Timer restore_timer, memory_timer;
    MemoryState memory_state = MemoryState::normal;
} status;

/// In every state, so that a click on a field does not change its colours.
void apply_colours(Widget field, int item, ColourPair pair) {
    const auto style = itf_item_colours(WindowId::status_bar, item);
    if (!style)
        return;
    // Indexed by the value of ColourPair, so the order here has to match the enum.
    const std::pair<Pixel, Pixel> pairs[] = {{style->text, style->background},
                                             {style->highlighted_text, style->highlighted_background},
                                             {style->disabled_text, style->disabled_background}};
    const auto [text, background] = pairs[static_cast<int>(pair)];
    widget_set_item_colours(field, 0, {text, background, text, background, text, background});
}

// Takes the text by value, because a caller may pass status.shown itself, which is overwritten at
// the end.
void show(std::string text, ColourPair pair) {
    apply_colours(status.message_field, item_message, pair);
    widget_set_item_text(status.message_field, 0, text, Notify::never);
    status.shown = std::move(text);
}

void status_restore_tick() {
    if (!status.kept.empty() && status_is_open())
        show(status.kept, ColourPair::normal);
    // Emptied so that the next message saves anew what is then shown.
    status.kept.clear();
}

void status_memory_tick() {
    constexpr int megabyte_shift = 20;
    // Without a field or a memory figure the old text stays.
    if (const std::int64_t bytes = status.memory_field ? mem_available() : 0)
        widget_set_item_text(status.memory_field, 0, text_format("%.1lf", bytes >> megabyte_shift), Notify::never);
}

void show_memory() {
    constexpr ColourPair pair_of_state[] = {ColourPair::normal, ColourPair::highlighted, ColourPair::disabled};
    apply_colours(status.memory_field, item_memory, pair_of_state[static_cast<int>(status.memory_state)]);
    status_memory_tick();
}

Widget add_field(int item) {
    const Widget field = itf_item_control(WindowId::status_bar, item, WidgetType::label, " ");
    widget_show(field, true);
    return field;
}

void status_on_close(ToolWindow*) {
    status_close();
}

void status_reopen(WindowId) {
    status_open();
}

} // namespace

void status_message(StatusOptions options) {
    // An earlier timer would otherwise end the new message too soon.
    timer_remove(status.restore_timer);
    // Saved only when nothing waits to return: if A is shown and temporary B and C follow quickly,
    // kept stays A, and A comes back after C.
    if (status.kept.empty())
        status.kept = status.shown;
    const std::string text = msg_buffer();
    if (status_is_open()) {
        win_to_front(itf_window(WindowId::status_bar));
        show(text.empty() ? cfg_header() : text, options.alert ? ColourPair::highlighted : ColourPair::normal);
    }
    if (options.beep)
        win_beep();
    // A lasting message replaces what waits to return, so a later temporary one gives way to it
    // and not to older text.
    if (options.temporary)
        status.restore_timer = timer_add(status_restore_tick, restore_tenths, TimerKind::one_shot);
    else if (!status.kept.empty())
        status.kept = text;
}

void status_alert(Alert alert) {
    // Fills the buffer that status_message reads, so it has to come first.
    msg_format_alert(alert);
    status_message(status_as_alert);
}

void status_help(Help help) {
    msg_format_help(help);
    status_message({});
}

void status_default() {
    show(cfg_header(), ColourPair::normal);
    // A restore timer may still be running; with kept empty its tick changes nothing.
    status.kept.clear();
}

void status_clear() {
    // Only the memory of the text goes, not what is drawn; unless a message comes first, the next
    // status_open shows the header.
    status.shown.clear();
    status.kept.clear();
}

void status_memory_colour(MemoryState state) {
    if (state == status.memory_state)
        return;
    status.memory_state = state;
    show_memory();
}

void status_open() {
    if (!itf_open(WindowId::status_bar,
                  {.close_me = status_on_close, .close = status_on_close, .reopen = status_reopen}))
        return;
    itf_on_event(WindowId::status_bar, [](ToolWindow*, EvtCode key) { toolkit_hooks().on_key_unused(key); });
    // An interface that does not describe the message item gets no fields and no memory timer.
    if (!itf_item_colours(WindowId::status_bar, item_message))
        return;
    status.message_field = add_field(item_message);
    show(status.shown.empty() ? cfg_header() : status.shown, ColourPair::normal);
    status.memory_field = add_field(item_memory);
    show_memory();
    status.memory_timer = timer_add(status_memory_tick, memory_tenths, TimerKind::periodic);
    command_check(Command::status_bar, status_is_open());
}

void status_close() {
    // Both ticks draw into the window's fields, so they are stopped before it closes.
    timer_remove(status.restore_timer);
    timer_remove(status.memory_timer);
    itf_close(WindowId::status_bar);
    command_check(Command::status_bar, false);
}

bool status_is_open() {
    return static_cast<bool>(status.message_field);
}

void status_open_at_start() {
    if (itf_saved_open(WindowId::status_bar, true))
        status_open();
}
