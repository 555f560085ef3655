// shell/app/app.h: one run of the program, from the first window to the exit status.
//
// Start-up is two plain lists: what must exist before the preferences are read, and what depends on them. Fatal errors
// are thrown from anywhere and end here, so the same clean-up follows a Quit and a failure.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct Launch {
    std::string program_folder; ///< The resources and the shader library lie below it.
    std::string scene;          ///< A file to open, or nothing.
    /// Runs once the hooks are filled and before any is used, so that a test can listen in on them.
    std::function<void()> on_wired = [] {};
};

/// Returns the exit status.
int app_main(const Launch& launch);

/// The Quit command. Stops a running render instead, and first asks about unsaved changes.
void app_quit();
