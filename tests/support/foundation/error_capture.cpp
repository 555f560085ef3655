#include "support/foundation/error_capture.h"

#include "foundation/check.h"
#include "foundation/folders.h"
#include "foundation/hooks.h"
#include "support/foundation/test_folder.h"

void load_shipped_catalogue(int language) {
    const CurrentFolderGuard guard;
    CHECK(folder_change(source_path("resources")));
    msg_load(language);
}

ErrorCapture::ErrorCapture() : previous_(foundation_hooks().show_error) {
    foundation_hooks().show_error = [this](const ErrorReport& report) {
        reports_.push_back(report);
        return true;
    };
}

ErrorCapture::~ErrorCapture() {
    foundation_hooks().show_error = previous_;
}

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
