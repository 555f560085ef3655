// foundation/hooks.h: what the foundation asks of the layers above it.
//
// The shell fills the table at start-up. With the defaults everything works without a window.
#pragma once

#include <functional>

struct ErrorReport;

struct FoundationHooks {
    /// Shows the modal error window and returns once it has closed; false when it cannot be shown, so the text is
    /// logged instead. Never entered twice at once.
    std::function<bool(const ErrorReport&)> show_error = [](const ErrorReport&) { return false; };
    /// One beep.
    void (*beep)() = [] {};
    /// Rebuild the menus and forget the status texts; when another catalogue was `replaced`, reopen the windows too.
    void (*catalogue_loaded)(bool replaced) = [](bool) {};
};

FoundationHooks& foundation_hooks();
