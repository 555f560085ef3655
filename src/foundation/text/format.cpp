/*
 * Walks a format once from left to right and appends the result to the caller's string. Each "%"
 * is parsed into a Conversion, whose letter decides which kind of argument is accepted and which
 * function writes it. Integers, reals and texts all end in append_padded, which settles sign,
 * zeros and width. One Arguments cursor is passed by reference through all steps, so a "*" and the
 * letter after it draw from the same sequence.
 */
#include "foundation/text/format.h"

#include "foundation/text/strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

/// Bounds what a format from a file can ask for.
constexpr int max_field = 255;
/// The largest double in fixed notation, with the largest precision.
constexpr int max_number_length = 320 + max_field;

// A precision below 0 means that none was given. The letter stays 0 when the format ends before
// one, and positive_sign stays 0 when nothing is to precede a number that is not negative.
struct Conversion {
    bool left = false, zero_padded = false;
    char positive_sign = 0;
    int width = 0, precision = -1;
    char letter = 0;
};

struct Arguments {
    const FormatArg *next, *end;

    bool next_is(FormatArg::Kind kind) const { return next != end && next->kind == kind; }
};

// Reads a width or a precision. Without digits the result is 0, so "%.f" has precision 0. A "*"
// with no integer to take is left in the format, becomes the conversion letter and is then
// refused.
int parse_field(std::string_view& format, Arguments& args) {
    if (format.starts_with('*') && args.next_is(FormatArg::Kind::integer)) {
        format.remove_prefix(1);
        // Clamped while still 64 bits wide, so that a huge argument ends at the limit instead of
        // wrapping when narrowed to int.
        return static_cast<int>(std::clamp<std::int64_t>(args.next++->integer, -max_field, max_field));
    }
    int value = 0;
    // The cap applies at every digit, which keeps the product from overflowing: "9999" goes
    // through 9, 99, 255 and 255.
    for (; !format.empty() && char_is_digit(format[0]); format.remove_prefix(1))
        value = std::min(value * 10 + (format[0] - '0'), max_field);
    return value;
}

/// Takes everything after the "%" up to and including the letter.
Conversion parse_conversion(std::string_view& format, Arguments& args) {
    Conversion conversion;
    // Flags may come in any order and repeat. '+' has a higher character code than ' ', so the
    // maximum lets the plus win when both are given.
    for (; !format.empty(); format.remove_prefix(1)) {
        if (format[0] == '-')
            conversion.left = true;
        else if (format[0] == '0')
            conversion.zero_padded = true;
        else if (format[0] == '+' || format[0] == ' ')
            conversion.positive_sign = std::max(conversion.positive_sign, format[0]);
        else
            break;
    }
    const int width = parse_field(format, args);
    // Digits cannot give a negative width, but a "*" can: -8 means a field of 8, aligned left.
    conversion.left |= width < 0;
    conversion.width = std::abs(width);
    if (format.starts_with('.')) {
        format.remove_prefix(1);
        // A negative value from "*" stays negative and so counts as no precision.
        conversion.precision = parse_field(format, args);
    }
    while (format.starts_with('l') || format.starts_with('h') || format.starts_with('z'))
        format.remove_prefix(1);
    if (!format.empty()) {
        conversion.letter = format[0];
        format.remove_prefix(1);
    }
    return conversion;
}

// Writes sign, zeros, then body. With width 8, sign '-' and body "42", 3 places are used and 5 are
// left: zero padding gives "-0000042", since the zeros go between sign and digits.
void append_padded(std::string& out, const Conversion& conversion, char sign, int zeros, std::string_view body) {
    const std::size_t used = (sign != 0) + zeros + body.size();
    // Taking the maximum first keeps the unsigned subtraction from wrapping when the content is
    // wider than the field.
    std::size_t padding = std::max<std::size_t>(conversion.width, used) - used;
    if (padding > 0 && !conversion.left) {
        if (conversion.zero_padded)
            zeros += static_cast<int>(padding);
        else
            out.append(padding, ' ');
        // Spent on the left, so the last step adds nothing on the right.
        padding = 0;
    }
    if (sign)
        out += sign;
    if (zeros > 0)
        out.append(zeros, '0');
    out += body;
    if (padding > 0)
        out.append(padding, ' ');
}

void append_integer(std::string& out, Conversion conversion, const FormatArg& arg) {
    const char letter = char_lower(conversion.letter);
    auto magnitude = static_cast<std::uint64_t>(arg.integer);
    char sign = 0;
    if (letter == 'd' || letter == 'i') {
        sign = arg.integer < 0 ? '-' : conversion.positive_sign;
        // Negated as an unsigned number, which also works for the lowest 64-bit integer, whose
        // positive counterpart does not fit the signed type.
        magnitude = arg.integer < 0 ? 0 - magnitude : magnitude;
    } else if (!arg.wide) {
        // Drops the sign extension of a narrow argument: an int of -1 shows as ffffffff under %x,
        // not as sixteen digits.
        magnitude = static_cast<std::uint32_t>(magnitude);
    }
    char digits[24];
    char* const end = std::to_chars(digits, std::end(digits), magnitude,
                                    letter == 'x'   ? 16
                                    : letter == 'o' ? 8
                                                    : 10)
                          .ptr;
    if (conversion.letter == 'X')
        std::transform(digits, end, digits, char_upper);
    // As in printf, a precision turns the 0 flag off: 42 under "%08.5d" is three spaces and 00042.
    conversion.zero_padded &= conversion.precision < 0;
    append_padded(out, conversion, sign, std::max(conversion.precision - static_cast<int>(end - digits), 0),
                  {digits, end});
}

void append_real(std::string& out, Conversion conversion, double value) {
    const char letter = char_lower(conversion.letter);
    const auto notation = letter == 'f'   ? std::chars_format::fixed
                          : letter == 'e' ? std::chars_format::scientific
                                          : std::chars_format::general;
    const int precision = conversion.precision < 0 ? 6 : conversion.precision;
    // Large enough for any finite value: 309 digits, a point and 255 decimals make 565 characters,
    // so the result needs no error check.
    char digits[max_number_length];
    // The digits are made without a sign, which is added below from the sign bit; negative zero
    // therefore keeps its minus.
    char* const end = std::to_chars(digits, std::end(digits), std::abs(value), notation, precision).ptr;
    if (letter != conversion.letter)
        std::transform(digits, end, digits, char_upper);
    // Infinity and NaN are padded with spaces, since zeros before a word would make no number.
    conversion.zero_padded &= std::isfinite(value);
    append_padded(out, conversion, std::signbit(value) ? '-' : conversion.positive_sign, 0, {digits, end});
}

// The precision is the largest number of bytes taken: "%.3s" shows "polygon" as "pol".
void append_text(std::string& out, Conversion conversion, std::string_view text) {
    conversion.zero_padded = false;
    append_padded(out, conversion, 0, 0, conversion.precision < 0 ? text : text.substr(0, conversion.precision));
}

/// False when the letter is no conversion, or the next argument does not fit it. An argument that does not fit is
/// still used up, so that those after it keep their places.
bool append_conversion(std::string& out, const Conversion& conversion, Arguments& args) {
    using enum FormatArg::Kind;
    if (args.next == args.end)
        return false;
    const FormatArg& arg = *args.next;
    switch (conversion.letter) {
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        ++args.next;
        if (arg.kind == integer)
            append_integer(out, conversion, arg);
        return arg.kind == integer;
    case 'f':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
        ++args.next;
        if (arg.kind != text)
            append_real(out, conversion, arg.kind == real ? arg.real : static_cast<double>(arg.integer));
        return arg.kind != text;
    case 'c':
        ++args.next;
        if (arg.kind == integer)
            append_text(out, conversion, std::string(1, static_cast<char>(arg.integer)));
        return arg.kind == integer;
    case 's':
        ++args.next;
        if (arg.kind == text)
            append_text(out, conversion, arg.text);
        return arg.kind == text;
    // Here the argument is not used up, so after an unknown letter the next conversion still gets
    // it.
    default: return false;
    }
}

} // namespace

void text_append_list(std::string& out, std::string_view format, FormatArgs list) {
    Arguments args{list.begin(), list.end()};
    while (!format.empty()) {
        // Kept so that a refused conversion can be copied as written: parsing moves the view
        // within the same characters, and its new start marks the end of the piece. A lone "%" at
        // the end comes out this way too.
        const char* const start = format.data();
        format.remove_prefix(1);
        if (*start != '%') {
            out += *start;
            continue;
        }
        if (format.starts_with('%')) {
            out += '%';
            format.remove_prefix(1);
        } else if (const Conversion conversion = parse_conversion(format, args);
                   !append_conversion(out, conversion, args)) {
            out.append(start, format.data());
        }
    }
}
