/*
 * Takes error reports to the installed sink or to the log file. err_show() tries the window first
 * and logs only if that fails, while err_report_fatal() logs first and shows afterwards. Both use
 * show_in_window(), which keeps window_up set while the sink runs; err_show() drops whatever
 * arrives during that time.
 */
#include "foundation/errors.h"

#include "foundation/file.h"
#include "foundation/files/path.h"
#include "foundation/folders.h"
#include "foundation/scoped_value.h"

#include <cstdio>
#include <utility>

namespace {

struct Reporting {
    ErrorSink* sink = nullptr;
    bool window_up = false;
    bool fatal_reported = false;
} reporting;

ErrorReport with_text(ErrorReport report) {
    if (report.text.empty())
        report.text = "Unknown error !";
    return report;
}

void write_log(std::string_view text) {
    File::create(path_join(folder_get(FolderKind::program).path, error_log_name)).write(text);
}

void beep_thrice() {
    for (int beep = 0; beep < 3 && reporting.sink; ++beep)
        reporting.sink->beep();
}

/// The window loads pictures and serves other windows, any of which may change the folder under the reporter's feet.
bool show_in_window(const ErrorReport& report) {
    const ScopedValue window(reporting.window_up, true);
    const CurrentFolderGuard folder;
    return reporting.sink && reporting.sink->show(report);
}

} // namespace

ErrorSink* error_sink_install(ErrorSink* sink) {
    return std::exchange(reporting.sink, sink);
}

void err_show(ErrorReport report) {
    report = with_text(std::move(report));
    if (!reporting.window_up && !show_in_window(report)) {
        beep_thrice();
        write_log(report.text);
    }
}

void err_log(std::string_view text) {
    write_log(text);
}

void err_fatal(std::string_view text) {
    throw FatalError({std::nullopt, std::string(text)});
}

void err_report_fatal(const FatalError& error) {
    // The flag is set before any other work, so a second fatal error during the report returns at
    // once.
    if (std::exchange(reporting.fatal_reported, true))
        return;
    const ErrorReport report = with_text(error);
    write_log(report.text);
    std::fprintf(stderr, "%s\n", report.text.c_str());
    // The order of these tests matters: show_in_window() must not be reached while the window is
    // up, as the sink may not be entered twice.
    if (!report.number || reporting.window_up || !show_in_window(report))
        beep_thrice();
}
