/*
 * Keeps a stack of open inputs and feeds the top one to the readers, a block at a time. Opening
 * pushes a TokSource and starts a fresh tok_cursor; closing puts back the cursor that was saved in
 * it. Bytes pass from the file or the text through read_block and fold_line_ends into the buffer,
 * where the cursor walks over them until tok_refill must fetch more. The word and number readers
 * build on peeking at and consuming single characters.
 */
#include "foundation/tokenizer.h"

#include "foundation/check.h"
#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/folders.h"
#include "foundation/math/numeric.h"
#include "foundation/message_ids.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <utility>

struct TokSource {
    static constexpr int push_back_room = 8;

    std::string name;
    File file; ///< Not open for a text in memory.
    std::string text;
    std::int64_t bytes_read = 0;
    int partner = 0; ///< The byte that would complete the line end with which the last block ended.
    unsigned char buffer[push_back_room + TOKEN_BUFFER_SIZE];

    TokSource* outer = nullptr;
    TokCursor outer_cursor;
};

namespace {

TokSource* innermost = nullptr;

std::size_t read_block(TokSource& source, unsigned char* block) {
    const std::size_t size = source.file ? source.file.read_some(block, TOKEN_BUFFER_SIZE)
                                         : source.text.copy(reinterpret_cast<char*>(block), TOKEN_BUFFER_SIZE,
                                                            static_cast<std::size_t>(source.bytes_read));
    source.bytes_read += static_cast<std::int64_t>(size);
    return size;
}

/// Turns each line end into one '\n', in place, and returns the new size.
std::size_t fold_line_ends(unsigned char* block, std::size_t size, int& partner) {
    // Without a CR in the block, and with no LF due from the last one, nothing can shrink. The
    // caller never passes an empty block, so the last byte exists.
    if (partner != '\n' && !std::memchr(block, '\r', size)) {
        partner = block[size - 1] == '\n' ? '\r' : 0;
        return size;
    }
    std::size_t kept = 0;
    // The other half of a pair is dropped only straight after the first half, even when a block
    // ends between them. CR LF LF gives two line ends: the first LF completes the CR, the second
    // starts anew.
    int expected = partner;
    for (std::size_t index = 0; index < size; ++index) {
        const unsigned char c = block[index];
        if (c != '\n' && c != '\r') {
            block[kept++] = c;
            expected = 0;
        } else if (c == expected) {
            expected = 0;
        } else {
            block[kept++] = '\n';
            expected = c == '\n' ? '\r' : '\n';
        }
    }
    partner = expected;
    return kept;
}

[[noreturn]] void tok_read_error() {
    err_raise_at(tok_name(), tok_line(), Error::unexpected_end_of_file, tok_name());
}

TokInput begin_input(std::unique_ptr<TokSource> source, TokEof eof) {
    TokInput input(std::move(source));
    // The constructor has just replaced the cursor, so the switch is set on the new one, and
    // before the first block is read, since an empty input is judged by it. If that read throws,
    // the destructor of input restores the outer one.
    tok_eof_ok() = eof == TokEof::ok;
    tok_refill();
    return input;
}

/// Consumes the character just peeked, which is not a line end, and peeks at the one after it.
int advance() {
    ++tok_cursor.next;
    return tok_peek_raw();
}

void keep(std::string& text, int c) {
    if (text.size() < max_text_length)
        text += static_cast<char>(c);
}

/// The digits that come next, as a number that stops growing at `limit`.
std::int64_t read_digits(std::int64_t limit) {
    std::int64_t value = 0;
    for (int c = tok_peek_raw(); char_is_digit(c); c = advance())
        value = std::min(value * 10 + (c - '0'), limit);
    return value;
}

double read_fraction() {
    constexpr int finest_divisor = 1'000'000'000;
    int fraction = 0, divisor = 1;
    for (int c = tok_peek_raw(); char_is_digit(c); c = advance()) {
        if (divisor < finest_divisor) {
            fraction = fraction * 10 + (c - '0');
            divisor *= 10;
        }
    }
    return static_cast<double>(fraction) / divisor;
}

/// Step by step, so that a stored number reads to the same last bit as it always has.
double apply_exponent(double value) {
    // Doubles span about 632 powers of ten, so more steps would change nothing: any value has by
    // then become zero or infinity.
    constexpr int spans_all_doubles = 650;
    const int sign = tok_peek_raw();
    if (sign == '-' || sign == '+')
        advance();
    for (auto steps = read_digits(spans_all_doubles); steps > 0; --steps)
        value *= sign == '-' ? 0.1 : 10;
    return value;
}

} // namespace

TokInput::TokInput() = default;

TokInput::TokInput(std::unique_ptr<TokSource> source) : source_(std::move(source)) {
    source_->outer = std::exchange(innermost, source_.get());
    source_->outer_cursor = std::exchange(tok_cursor, {});
}

// The source stays at its address on the heap, so the links to it remain valid.
TokInput::TokInput(TokInput&&) noexcept = default;

TokInput& TokInput::operator=(TokInput&& other) noexcept {
    close();
    source_ = std::move(other.source_);
    return *this;
}

TokInput::~TokInput() {
    close();
}

void TokInput::close() {
    if (!source_)
        return;
    // An input assigned over this one was opened after it, so this need not be the innermost.
    TokSource** link = &innermost;
    // Moves in step with link and points to where the state of that input is kept: tok_cursor for
    // the innermost, otherwise the outer_cursor of the input above it. Closing A under B thus
    // hands B the outer input and cursor of A, and reading in B is not disturbed.
    TokCursor* cursor = &tok_cursor;
    while (*link != source_.get()) {
        cursor = &(*link)->outer_cursor;
        link = &(*link)->outer;
    }
    *link = source_->outer;
    *cursor = source_->outer_cursor;
    source_.reset();
}

TokInput tok_open(std::string_view name, TokEof eof) {
    auto source = std::make_unique<TokSource>();
    source->name = name;
    source->file = File::open(name);
    // A source that failed to open has not been pushed, so the current input goes on untouched.
    return source->file ? begin_input(std::move(source), eof) : TokInput();
}

TokInput tok_open_found(std::string_view name, TokEof eof) {
    return file_find(name) ? tok_open(name, eof) : TokInput();
}

TokInput tok_open_memory(std::string_view text, TokEof eof) {
    auto source = std::make_unique<TokSource>();
    source->name = "buffer";
    source->text = text;
    return begin_input(std::move(source), eof);
}

void tok_rewind() {
    CHECK(innermost);
    if (innermost->file)
        innermost->file.seek(0);
    innermost->bytes_read = 0;
    // A partner still due would swallow a line end at the very start of the input.
    innermost->partner = 0;
    tok_cursor = {.eof_ok = tok_eof_ok()};
    tok_refill();
}

std::string tok_name() {
    return innermost ? innermost->name : "";
}

std::int64_t tok_offset() {
    // Unread bytes are counted after folding: a block of 10 bytes with two CR LF holds 8, so the
    // offset already starts at 2.
    return innermost ? innermost->bytes_read - (tok_cursor.end - tok_cursor.next) : 0;
}

std::int64_t tok_size() {
    return !innermost ? 0 : innermost->file ? innermost->file.size() : std::ssize(innermost->text);
}

bool tok_refill() {
    CHECK(innermost);
    unsigned char* const block = innermost->buffer + TokSource::push_back_room;
    tok_cursor.next = tok_cursor.end = block;
    // A block may fold to nothing, as when its one byte is the LF of a CR that ended the block
    // before; that is not yet the end.
    while (const std::size_t size = read_block(*innermost, block)) {
        tok_cursor.end = block + fold_line_ends(block, size, innermost->partner);
        if (tok_cursor.end != block)
            return true;
    }
    // A read that fails is never a proper end: half a file would pass for a whole one.
    if (!tok_eof_ok() || innermost->file.failed())
        tok_read_error();
    tok_cursor.at_end = true;
    return false;
}

int tok_skip_line() {
    int c;
    do
        c = tok_getc();
    while (c != '\n' && c != tok_end);
    return c;
}

int tok_peek_blank() {
    int c;
    while (char_is_space(c = tok_peek_raw()))
        tok_getc();
    return c;
}

int tok_peek_inline() {
    int c = tok_peek_raw();
    while (char_is_space(c) && c != '\n')
        c = advance();
    return c;
}

int tok_peek() {
    int c;
    while ((c = tok_peek_blank()) == '#')
        tok_skip_line();
    return c;
}

int tok_next_char() {
    return tok_peek() == tok_end ? tok_end : tok_getc();
}

bool tok_find(std::string_view text) {
    std::string recent;
    // A window as long as the text slides along by one byte, so overlapping beginnings are not
    // missed: in "aaab", "aab" is found after "aaa". An empty text matches at once.
    while (recent != text) {
        const int c = tok_getc();
        if (c == tok_end)
            return false;
        if (recent.size() == text.size())
            recent.erase(0, 1);
        recent += static_cast<char>(c);
    }
    return true;
}

bool tok_skip_to_char(char wanted) {
    for (int c = tok_getc(); c != tok_end; c = tok_getc()) {
        if (c == static_cast<unsigned char>(wanted))
            return true;
        if (c == '#')
            tok_skip_line();
    }
    return false;
}

std::string tok_read_word() {
    std::string word;
    bool& quoted = tok_cursor.was_quoted = false;
    for (int c = tok_peek(); c != tok_end && c != '\n'; c = tok_peek_raw()) {
        tok_getc();
        // A quote may open inside the word: ab"c d" gives abc d. From there only the closing
        // quote, the line end or the end of the input stops it.
        if (quoted ? c == '"' : char_is_space(c))
            break;
        if (c == '"')
            quoted = true;
        else
            keep(word, c);
    }
    return word;
}

std::string tok_read_quoted() {
    std::string text;
    bool& quoted = tok_cursor.was_quoted = false;
    for (int c = tok_getc(); c != tok_end && c != '\n' && !(quoted && c == '"'); c = tok_getc()) {
        if (c == '"')
            quoted = true;
        else if (c >= ' ')
            keep(text, c);
    }
    return text;
}

bool tok_read_line(std::string& line, std::size_t limit) {
    line.clear();
    // A line of exactly the limit leaves its line end unread, so the next call returns an empty
    // line.
    while (line.size() < limit) {
        const int c = tok_getc();
        if (c == tok_end || c == '\n')
            return c == '\n';
        line += static_cast<char>(c);
    }
    return true;
}

bool tok_read_until(std::string& text, char delimiter) {
    constexpr int last_ascii = 127;
    text.clear();
    for (int c = tok_peek(); c != '\n'; c = tok_peek_raw()) {
        if (c == tok_end)
            return false;
        tok_getc();
        if (c >= ' ' && c <= last_ascii)
            keep(text, c);
        // Tested after the character was kept, so the delimiter is part of the result unless the
        // text is already full or the delimiter is not printable ASCII.
        if (c == static_cast<unsigned char>(delimiter))
            break;
    }
    return true;
}

int tok_read_int() {
    if (tok_peek() != '-')
        return static_cast<int>(read_digits(INT_MAX));
    advance();
    // Negated in 64 bits, because the limit of 2147483648 does not fit an int until the minus is
    // applied.
    return static_cast<int>(-read_digits(-std::int64_t{INT_MIN}));
}

double tok_read_real() {
    int c = tok_peek();
    tok_cursor.had_point = false;
    while (!char_is_digit(c) && c != '-' && c != '.') {
        if (tok_getc() == tok_end)
            return 0;
        c = tok_peek_raw();
    }
    const bool negative = c == '-';
    if (negative)
        c = advance();
    double value = 0;
    for (; char_is_digit(c); c = advance())
        value = value * 10 + (c - '0');
    if (c == '.') {
        tok_cursor.had_point = true;
        advance();
        value += read_fraction();
        c = tok_peek_raw();
    }
    if (c == 'e' || c == 'E') {
        advance();
        value = apply_exponent(value);
    }
    // A huge exponent or a long row of digits gives infinity, which is cut here for both signs.
    value = std::min(value, DBL_MAX);
    return negative ? -value : value;
}

double tok_read_real_in(double low, double high) {
    const double value = tok_read_real();
    const double limited = std::min(std::max(value, low), high);
    if (limited != value)
        err_show_at(tok_name(), tok_line(), Error::number_out_of_range, limited, tok_line());
    return limited;
}

int tok_read_colour() {
    const double value = tok_read_real();
    if (value < 0 && !tok_had_point()) // The bias below would raise it by one every time it is saved and read.
        return to_int(value);
    // The point decides the scale: 0.5 becomes 127.5, while a plain 1 stays 1. Only the upper
    // bound is applied here; tok_read_rgb raises negative components to 0.
    return std::min(to_int((tok_had_point() && value <= 1 ? value * 255 : value) + 0.25), 255);
}

RgbColour tok_read_rgb() {
    const auto component = [] { return std::max(tok_read_colour(), 0); };
    // Braces fix the order of the calls from left to right; as function arguments in parentheses
    // they could run in another order and swap components.
    return {component(), component(), component()};
}

Vec3 tok_read_vec3() {
    return {tok_read_real(), tok_read_real(), tok_read_real()};
}
