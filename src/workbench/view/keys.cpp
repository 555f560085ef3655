/*
 * Turns keys into typed commands or plain key actions. A small state machine sees each key first:
 * it waits for two quick opening brackets, gathers a word and runs it at the closing bracket. Keys
 * that it declines go on to the widgets and then to the control keys. Its state is shared by all
 * callers, and after each key the dialogs are told how long a command may still be typed.
 */
#include "workbench/view/keys.h"

#include "foundation/messages.h"
#include "render/preview/frame_buffers.h"
#include "scene/stage/view.h"
#include "system/machine.h"
#include "toolkit/dialogs/kit.h"
#include "toolkit/interface/loader.h"
#include "toolkit/widgets/text/editing.h"
#include "workbench/menus/typed_commands.h"
#include "workbench/view/overlay.h"
#include "workbench/view/preview_window.h"
#include "workbench/view/tools.h"

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int second_bracket_ms = 1000;
constexpr int typed_command_ms = 4000;

enum class Typing { idle, one_bracket, collecting };

struct {
    Typing typing = Typing::idle;
    std::int64_t bracket_time_ms = 0;
    std::string word;
} state;

/// A light blur, on the screen only: the next blit shows the stored pixels again.
void smooth_view() {
    if (!frame_buffers_exist())
        return;
    const PreviewFrame& frame = preview_frame();
    overlay_before_blit();
    win_set_port(preview_window());
    for (int row = 1; row < frame.height - 1; ++row) {
        const std::span<const Pixel> below = displayed_row(row - 1), here = displayed_row(row),
                                     above = displayed_row(row + 1);
        // Starts as a copy because the first and last pixels lack a neighbour and keep their
        // colour, as the first and last rows do.
        std::vector<Pixel> smooth(here.begin(), here.end());
        for (int x = 1; x < frame.width - 1; ++x) {
            const auto mean = [&](int (*of)(Pixel)) {
                // The weights add up to 8: a level of 80 among four neighbours of 0 becomes 40.
                return (of(above[x]) + of(below[x]) + of(here[x - 1]) + of(here[x + 1]) + 4 * of(here[x])) / 8;
            };
            smooth[x] = make_pixel(mean(pixel_red), mean(pixel_green), mean(pixel_blue));
        }
        view_draw_row(row, smooth);
    }
    overlay_after_blit();
}

bool handle_plain_key(EvtCode key) {
    if (widget_key(key))
        return true;
    switch (key) {
    case evt_ctrl('A'): smooth_view(); return false;
    case evt_ctrl('L'): msg_load(msg_language()); return true;
    case evt_ctrl('U'): itf_reload(); return true;
    default: return false;
    }
}

void collect(EvtCode key) {
    // A further bracket starts both the word and its time limit over, so "((ab(expert)" runs
    // "expert".
    if (key == '(') {
        state.word.clear();
        state.bracket_time_ms = sys::clock_ms();
    } else if (key == ')') {
        state.typing = Typing::idle;
        typed_command_run(state.word);
    } else {
        state.word += static_cast<char>(key);
        // The key that makes the word too long is still used up, but the command is dropped.
        if (state.word.size() > TYPED_COMMAND_MAX)
            state.typing = Typing::idle;
    }
}

/// True when the key is part of a typed command, or may turn out to be.
bool recognise(EvtCode key) {
    const std::int64_t since_bracket_ms = sys::clock_ms() - state.bracket_time_ms;
    // The state falls back to idle unless a branch sets it again, so an expired command needs no
    // cleaning up.
    switch (std::exchange(state.typing, Typing::idle)) {
    case Typing::idle:
        if (key != '(')
            return false;
        state.typing = Typing::one_bracket;
        state.bracket_time_ms = sys::clock_ms();
        return true;
    case Typing::one_bracket:
        if (key != '(' || since_bracket_ms >= second_bracket_ms) {
            // The first bracket was held back and proves to be ordinary input, so it is delivered
            // before the key that followed it.
            handle_plain_key('(');
            return false;
        }
        // The clock is not restarted here: the limit for the command runs from the first bracket.
        state.typing = Typing::collecting;
        state.word.clear();
        return true;
    case Typing::collecting:
        if (since_bracket_ms > typed_command_ms)
            return false;
        state.typing = Typing::collecting;
        collect(key);
        return true;
    }
    return false;
}

} // namespace

bool app_key_handler(EvtCode key) {
    const bool used = recognise(key) || handle_plain_key(key);
    // A dialog is told, so that an Esc typed into the command stops nothing.
    dialog_keys_taken_until_ms() =
        state.typing == Typing::collecting ? state.bracket_time_ms + typed_command_ms : std::int64_t{0};
    return used;
}

void app_key_callback(ToolWindow*, EvtCode key) {
    app_key_handler(key);
}

void app_key_callback_esc(ToolWindow*, EvtCode key) {
    // An Esc taken by a typed command or a widget does not leave the tool.
    if (!app_key_handler(key) && key == EVT_ESCAPE)
        tool_leave();
}
