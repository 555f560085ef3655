#include "scene/files/reading.h"

#include "foundation/errors.h"
#include "foundation/message_ids.h"
#include "foundation/tokenizer.h"
#include "toolkit/menu/menus.h"

namespace {

int readers = 0;

} // namespace

SceneReading::SceneReading() {
    for (auto command = Command::open; command < Command::quit; command = Command(static_cast<int>(command) + 1)) {
        if (command_is_enabled(command)) {
            greyed_.push_back(command);
            command_enable(command, false);
        }
    }
    ++readers;
}

SceneReading::~SceneReading() {
    --readers;
    for (const Command command : greyed_)
        command_enable(command, true);
}

bool scene_is_being_read() {
    return readers > 0;
}

bool text_accept(char marker) {
    return tok_peek() == marker && tok_getc() == marker;
}

bool line_goes_on() {
    const int next = tok_peek_inline();
    return next != '#' && next != '\n' && next != tok_end;
}

char line_accept(std::string_view markers) {
    const int next = tok_peek_inline();
    if (next == tok_end || markers.find(static_cast<char>(next)) == std::string_view::npos)
        return 0;
    return static_cast<char>(tok_getc());
}

int count_checked(int count) {
    if (count > tok_size() - tok_offset())
        raise_malformed_line();
    return count;
}

void raise_malformed_line() {
    err_raise(Error::malformed_line, tok_line());
}
