/*
 * Looks for the start of the next number and lets the tokenizer read it, for integers and
 * positions alike. count_line() runs before each line and at every 256th moves the progress bar,
 * serves events and timers, and notes a cancel. read() itself goes on after a cancel, so the
 * caller has to ask stopped().
 */
#include "cadimport/number_lines.h"

#include "foundation/tokenizer.h"
#include "scene/files/reading.h"
#include "toolkit/dialogs/progress.h"
#include "toolkit/widgets/timers.h"
#include "toolkit/window/events.h"

namespace {

constexpr unsigned lines_between_events = 256;
/// With which old systems closed a text file.
constexpr int end_of_text = 26;

/// Goes to the next number; false at the end of the input.
bool find_number(StrayText stray, bool real) {
    for (;; tok_getc()) {
        const int next = tok_peek();
        if (next == tok_end || next == end_of_text)
            return false;
        // The minus or point is left for the tokenizer. A plus is passed over in either mode, so
        // +5 reads as 5.
        if (char_is_digit(next) || next == '-' || (real && next == '.'))
            return true;
        if (stray == StrayText::refused && next != '+')
            raise_malformed_line();
    }
}

} // namespace

void NumberLines::count_line() {
    if (++lines_ % lines_between_events != 0)
        return;
    progress_.follow();
    evt_step();
    timers_run();
    stopped_ |= progress_cancelled();
}

bool NumberLines::read_field(int& number) {
    if (!find_number(StrayText::refused, false))
        return false;
    number = tok_read_int();
    return true;
}

bool NumberLines::read_field(Vec3& position) {
    for (double* coordinate : {&position.x, &position.y, &position.z}) {
        if (!find_number(stray_, true))
            return false;
        *coordinate = tok_read_real();
    }
    if (!cad_position_is_sound(position))
        raise_malformed_line();
    return true;
}
