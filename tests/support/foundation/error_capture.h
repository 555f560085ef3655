// support/foundation/error_capture.h: seeing what was reported, in the words of the shipped catalogue.
#pragma once

#include "foundation/errors.h"

#include <functional>
#include <vector>

/// Loads a language of the shipped resources, without changing any folder.
void load_shipped_catalogue(int language = 0);

/// Shows errors through a function while it lives, in place of the sink before it, which comes back afterwards. Beeps
/// go to that one.
class ErrorSinkScope final : public ErrorSink {
public:
    explicit ErrorSinkScope(std::function<bool(const ErrorReport&)> show);
    ErrorSinkScope(const ErrorSinkScope&) = delete;
    ErrorSinkScope& operator=(const ErrorSinkScope&) = delete;
    ~ErrorSinkScope();

    /// Null when there was none.
    ErrorSink* previous() const { return previous_; }

    bool show(const ErrorReport& report) override { return show_(report); }
    void beep() override;

private:
    std::function<bool(const ErrorReport&)> show_;
    ErrorSink* previous_;
};

/// Collects the errors that are shown while it lives, in place of the error window and the log.
class ErrorCapture {
public:
    ErrorCapture();
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;
    ~ErrorCapture();

    const std::vector<ErrorReport>& reports() const { return reports_; }
    /// Of the reports that have one.
    std::vector<Error> numbers() const;
    /// All texts, one a line.
    std::string text() const;
    bool empty() const { return reports_.empty(); }
    void clear() { reports_.clear(); }

private:
    std::vector<ErrorReport> reports_;
    ErrorSinkScope sink_;
};

/// The fatal error that the action throws; without one, a report with no number and no text.
ErrorReport fatal_error_of(const std::function<void()>& action);
