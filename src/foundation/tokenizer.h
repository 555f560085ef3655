// foundation/tokenizer.h: the one reader behind every text format.
//
// The tok_ functions read the input opened last. Inputs nest: when a TokInput dies, the one before it goes on where
// it stood, so a handler may read a second file and an error may be shown in the middle of one.
//
// CR, LF, CR LF and LF CR are all turned into one '\n' as each block is read, so no parser ever sees a CR and all
// files parse alike. "#" starts a comment to the end of the line wherever a significant character is sought; inside
// a word, a quoted text or a line it is an ordinary character.
//
// Reaching the end of the input throws a FatalError that names the file, unless tok_eof_ok() is set: then it sets
// tok_at_end(), and readers return tok_end, zero or what they have so far.
#pragma once

#include "foundation/colour.h"
#include "foundation/text/strings.h"
#include "foundation/vec3.h"

#include <cstdint>
#include <memory>

constexpr int TOKEN_BUFFER_SIZE = 30000;
/// In place of a character at the end of the input.
constexpr int tok_end = -1;

/// The first value of tok_eof_ok() for an input. With `fatal`, opening an empty file already throws.
enum class TokEof : bool { fatal, ok };

struct TokSource;

/// Owns an open input; false when it could not be opened.
class [[nodiscard]] TokInput {
public:
    TokInput();
    explicit TokInput(std::unique_ptr<TokSource> source);
    TokInput(TokInput&&) noexcept;
    TokInput& operator=(TokInput&&) noexcept;
    ~TokInput();

    explicit operator bool() const { return source_ != nullptr; }
    void close();

private:
    std::unique_ptr<TokSource> source_;
};

/// Nothing is reported when the file cannot be opened.
TokInput tok_open(std::string_view name, TokEof eof = TokEof::fatal);
/// Looks the file up with file_find, which leaves its folder current.
TokInput tok_open_found(std::string_view name, TokEof eof = TokEof::fatal);
/// The text is copied.
TokInput tok_open_memory(std::string_view text, TokEof eof = TokEof::fatal);
void tok_rewind();

/// The file's name as it was given, or "buffer".
std::string tok_name();
/// Bytes consumed so far and in all, for progress bars. The offset runs a little ahead in files with CR LF.
std::int64_t tok_offset();
std::int64_t tok_size();

/// The part of the state that the inline readers need. Parsers use the functions below.
struct TokCursor {
    unsigned char* next = nullptr;
    unsigned char* end = nullptr;
    int line = 1;
    bool eof_ok = false, at_end = false, had_point = false, was_quoted = false;
};
inline constinit TokCursor tok_cursor;
/// Reads the next block; false at the end of the input.
bool tok_refill();

/// The parser's switch; it belongs to the input.
inline bool& tok_eof_ok() {
    return tok_cursor.eof_ok;
}
inline bool tok_at_end() {
    return tok_cursor.at_end;
}
/// 1 for the first line.
inline int tok_line() {
    return tok_cursor.line;
}
/// Whether the last real had a decimal point.
inline bool tok_had_point() {
    return tok_cursor.had_point;
}
/// Whether the last text of tok_read_word or tok_read_quoted had an opening quote.
inline bool tok_was_quoted() {
    return tok_cursor.was_quoted;
}

/// The very next character, 0 to 255, not consumed.
inline int tok_peek_raw() {
    return tok_cursor.next != tok_cursor.end || tok_refill() ? *tok_cursor.next : tok_end;
}

inline int tok_getc() {
    const int c = tok_peek_raw();
    if (c != tok_end) {
        ++tok_cursor.next;
        tok_cursor.line += c == '\n';
    }
    return c;
}

/// Consumes the rest of the line with its end; returns '\n' or tok_end.
int tok_skip_line();
/// Skips white space and comments and consumes the next character.
int tok_next_char();
/// The same, but the character stays in the input.
int tok_peek();
/// The next character that is not white space, not consumed; "#" is no comment here.
int tok_peek_blank();
/// The same within the line: '\n' at its end.
int tok_peek_inline();
/// Consumes the input up to and including the text; false at the end.
bool tok_find(std::string_view text);
/// Consumes the input up to and including the character, skipping comments; false at the end.
bool tok_skip_to_char(char wanted);

// The text readers keep at most max_text_length characters of a longer text, and consume all of it.

/// After white space and comments, a word or a quoted text. One blank after a word is consumed; a line end is not.
std::string tok_read_word();
/// The rest of the line without control characters and without its opening quote. A closing quote ends the text and
/// leaves the rest of the line in the input; otherwise the line end is consumed.
std::string tok_read_quoted();
/// The rest of the line; its end is consumed. After `limit` characters the rest stays in the input. False when the
/// input ended first.
bool tok_read_line(std::string& line, std::size_t limit = max_text_length);
/// After white space and comments, the printable ASCII up to and including the delimiter, or up to the line end,
/// which is not consumed. False when the input ended first.
bool tok_read_until(std::string& text, char delimiter);

/// After white space and comments, an optional "-" and digits; saturates. Anything else gives 0 and stays unread.
int tok_read_int();
/// Skips whatever cannot begin a number, even across lines. Nine decimals count. The result is always finite.
double tok_read_real();
/// A real outside the range is reported, and the nearest bound is returned.
double tok_read_real_in(double low, double high);
/// A component up to 255, perhaps negative. One written with a point and not above 1 is scaled: "1.0" is 255.
int tok_read_colour();
/// Three components, each within 0..255.
RgbColour tok_read_rgb();
Vec3 tok_read_vec3();
