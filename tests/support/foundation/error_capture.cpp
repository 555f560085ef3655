/*
 * Reported errors are seen through a sink installed in front of the current one, fatal errors by
 * catching them. ErrorCapture holds an ErrorSinkScope whose function appends each report to its
 * list. Each scope puts back the sink it found, so nested ones must end in the reverse order of
 * their making.
 */
#include "support/foundation/error_capture.h"

#include "foundation/check.h"
#include "foundation/folders.h"
#include "support/foundation/test_folder.h"

void load_shipped_catalogue(int language) {
    const CurrentFolderGuard guard;
    CHECK(folder_change(source_path("resources")));
    msg_load(language);
}

ErrorSinkScope::ErrorSinkScope(std::function<bool(const ErrorReport&)> show)
    : show_(std::move(show)), previous_(error_sink_install(this)) {}

ErrorSinkScope::~ErrorSinkScope() {
    error_sink_install(previous_);
}

void ErrorSinkScope::beep() {
    if (previous_)
        previous_->beep();
}

ErrorCapture::ErrorCapture()
    : sink_([this](const ErrorReport& report) {
          // The list is declared before the sink, so it exists before the first report can arrive
          // and outlives the last.
          reports_.push_back(report);
          return true;
      }) {}

ErrorCapture::~ErrorCapture() = default;

std::vector<Error> ErrorCapture::numbers() const {
    std::vector<Error> numbers;
    for (const ErrorReport& report : reports_)
        if (report.number)
            numbers.push_back(*report.number);
    return numbers;
}

std::string ErrorCapture::text() const {
    std::string text;
    for (const ErrorReport& report : reports_)
        text += (text.empty() ? "" : "\n") + report.text;
    return text;
}

ErrorReport fatal_error_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const FatalError& error) {
        return error;
    }
    return {};
}
