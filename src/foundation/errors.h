// foundation/errors.h: telling the user what went wrong.
//
// An error after which work can go on is shown at once. A fatal one is thrown, so that owners release what they hold:
// a reader that can recover catches it and passes it to err_show; otherwise the application passes it to
// err_report_fatal and ends. Errors go to the sink that the interface installs, its error window, or, without one, to
// the log in the program folder, which holds the last text only. A report that arrives while the window is up is
// dropped.
#pragma once

#include "foundation/messages.h"

#include <exception>
#include <optional>
#include <string>

constexpr std::string_view error_log_name = "-ERRORS.LMX";

struct ErrorReport {
    std::optional<Error> number; ///< None for a text that is not from the catalogue.
    std::string text;
    /// Where the input was bad, when the reporter knows it: the file as it was opened, and its line from 1 (0 for
    /// none). The text names them already where the user is to see them.
    std::string file = {};
    int line = 0;
};

struct FatalError : std::exception, ErrorReport {
    explicit FatalError(ErrorReport report) : ErrorReport(std::move(report)) {}
    const char* what() const noexcept override { return text.c_str(); }
};

/// Where errors are shown: the interface's error window (toolkit/dialogs/error_window.h).
class ErrorSink {
public:
    /// Shows the report and returns once it has been seen; false when it cannot be shown, so that the text is logged
    /// instead. Never entered twice at once.
    virtual bool show(const ErrorReport& report) = 0;
    /// One beep; three call attention to a report that went to the log in place of the window.
    virtual void beep() = 0;

protected:
    ~ErrorSink() = default;
};

/// Returns the sink that was installed before. Null takes the sink away: errors are then logged without a sound.
ErrorSink* error_sink_install(ErrorSink* sink);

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

/// The same for bad input at a known place.
template <class... Args>
void err_show_at(std::string file, int line, Error error, const Args&... args) {
    err_show(ErrorReport{error, err_format(error, args...), std::move(file), line});
}

template <class... Args>
[[noreturn]] void err_raise_at(std::string file, int line, Error error, const Args&... args) {
    throw FatalError({error, err_format(error, args...), std::move(file), line});
}

/// Writes the text to the log, in place of what it held.
void err_log(std::string_view text);

/// Throws for an inconsistency or a broken installation, for which the catalogue has no text.
[[noreturn]] void err_fatal(std::string_view text);

/// For the handler that ends the program: logs the error, and also shows it when it has a number. Only the first call
/// acts, so that a failure during the clean-up does not hide the cause.
void err_report_fatal(const FatalError& error);
