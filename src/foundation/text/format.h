// foundation/text/format.h: printf-like formatting that is safe with any format and ignores the locale.
//
// Formats also come from the message files, so each conversion is checked against the type of its argument at run
// time: %n, an unknown conversion, or one without a fitting argument is shown as it stands. The flags "-+ 0",
// width and precision (also `*`) work as in printf; length modifiers are ignored, since the type is known.
//
//   %d %i %u %x %X %o %c   integers, bools and enums        %s   texts
//   %f %e %E %g %G         reals and integers
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

struct FormatArg {
    enum class Kind : std::uint8_t { integer, real, text };

    template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T> FormatArg(T value)
        : kind(Kind::integer), wide(sizeof(T) > sizeof(int)), integer(static_cast<std::int64_t>(value)) {}
    FormatArg(double value) : kind(Kind::real), real(value) {}
    FormatArg(std::string_view value) : kind(Kind::text), text(value) {}
    FormatArg(const std::string& value) : kind(Kind::text), text(value) {}
    FormatArg(const char* value) : kind(Kind::text), text(value ? value : "") {}

    Kind kind;
    bool wide = false; ///< Decides how many bits of a negative integer %u, %x and %o show.
    std::int64_t integer = 0;
    double real = 0;
    std::string_view text;
};

using FormatArgs = std::initializer_list<FormatArg>;

void text_append_list(std::string& out, std::string_view format, FormatArgs args);

template <class... Args>
void text_append(std::string& out, std::string_view format, const Args&... args) {
    text_append_list(out, format, {FormatArg(args)...});
}

template <class... Args>
std::string text_format(std::string_view format, const Args&... args) {
    std::string out;
    text_append(out, format, args...);
    return out;
}
