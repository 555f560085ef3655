/*
 * Gives the model readers small checked steps over the tokenizer's current input: markers are
 * taken only when they match, and a bad count, number or position ends the reading with a fatal
 * error that names the file and line.
 */
#include "scene/files/reading.h"

#include "foundation/errors.h"
#include "foundation/message_ids.h"
#include "foundation/tokenizer.h"
#include "scene/geometry/box.h"

bool text_accept(char marker) {
    return tok_peek() == marker && tok_getc() == marker;
}

bool line_goes_on() {
    const int next = tok_peek_inline();
    return next != '#' && next != '\n' && next != tok_end;
}

char line_accept(std::string_view markers) {
    const int next = tok_peek_inline();
    // The end is tested before the cast, which could turn it into an ordinary character.
    if (next == tok_end || markers.find(static_cast<char>(next)) == std::string_view::npos)
        return 0;
    return static_cast<char>(tok_getc());
}

int count_checked(int count) {
    // An item takes at least one character, so a count of 1000 with 200 characters left is
    // damaged. A negative count passes.
    if (count > tok_size() - tok_offset())
        raise_malformed_line();
    return count;
}

int read_required_int() {
    if (const int next = tok_peek(); next != '-' && !char_is_digit(next))
        raise_malformed_line();
    return tok_read_int();
}

void raise_malformed_line() {
    err_raise_at(tok_name(), tok_line(), Error::malformed_line, tok_name(), tok_line());
}

Vec3 read_coordinates() {
    Vec3 position;
    for (double* coordinate : {&position.x, &position.y, &position.z}) {
        // The reader would pass over "inf" or "nan" to the next number.
        if (const int next = tok_peek(); !char_is_digit(next) && next != '-' && next != '+' && next != '.')
            raise_malformed_line();
        // A leading plus is taken here, before the number is read; read_required_int refuses one.
        if (tok_peek() == '+')
            tok_getc();
        *coordinate = tok_read_real();
    }
    return checked_coordinates(position);
}

Vec3 checked_coordinates(Vec3 position) {
    if (!coordinates_in_reach(position))
        err_raise_at(tok_name(), tok_line(), Error::coordinate_out_of_range, tok_name(), coordinate_max, tok_line());
    return position;
}
