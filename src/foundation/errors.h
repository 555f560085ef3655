// foundation/errors.h: telling the user what went wrong.
//
// An error after which work can go on is shown at once. A fatal one is thrown, so that owners release what they hold:
// a reader that can recover catches it and passes it to err_show; otherwise the application passes it to
// err_report_fatal and ends. Errors go to the error window (a hook) or, without one, to the log in the program folder,
// which holds the last text only. A report that arrives while the window is up is dropped.
#pragma once

#include "foundation/messages.h"

#include <exception>
#include <optional>

constexpr std::string_view error_log_name = "-ERRORS.LMX";

struct ErrorReport {
    std::optional<Error> number; ///< None for a text that is not from the catalogue.
    std::string text;
};

struct FatalError : std::exception, ErrorReport {
    explicit FatalError(ErrorReport report) : ErrorReport(std::move(report)) {}
    const char* what() const noexcept override { return text.c_str(); }
};

/// Formats into msg_buffer() and returns a copy.
template <class... Args>
std::string err_format(Error error, const Args&... args) {
    return msg_format_list(MessageGroup::errors, static_cast<int>(error), {FormatArg(args)...});
}

/// Shows the error, or logs it when there is no window, and returns.
void err_show(ErrorReport report);

template <class... Args>
void err_show(Error error, const Args&... args) {
    err_show(ErrorReport{error, err_format(error, args...)});
}

/// Shows a text that does not come from the error group.
inline void err_report(std::string_view text) {
    err_show(ErrorReport{std::nullopt, std::string(text)});
}

template <class... Args>
[[noreturn]] void err_raise(Error error, const Args&... args) {
    throw FatalError({error, err_format(error, args...)});
}

/// Writes the text to the log, in place of what it held.
void err_log(std::string_view text);

/// Throws for an inconsistency or a broken installation, for which the catalogue has no text.
[[noreturn]] void err_fatal(std::string_view text);

/// For the handler that ends the program: logs the error, and also shows it when it has a number. Only the first call
/// acts, so that a failure during the clean-up does not hide the cause.
void err_report_fatal(const FatalError& error);
