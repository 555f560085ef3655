// toolkit/hooks.h: what the toolkit needs of the layers above it.
//
// The shell fills the table at start-up. The defaults are harmless, so the toolkit also runs on its own.
#pragma once

#include "toolkit/command_numbers.h"
#include "toolkit/widgets/widget.h"
#include "toolkit/window/keys.h"

#include <string>

struct ToolWindow;

struct ToolkitHooks {
    /// Runs a menu choice, a shortcut or the close box's Quit. True when the command is known.
    bool (*do_command)(Command) = [](Command) { return false; };
    /// Takes the keys that a window has no use for. True when it used the key.
    bool (*app_key_handler)(EvtCode) = [](EvtCode) { return false; };
    /// The About entry was chosen.
    void (*info_box_open)() = [] {};
    /// A file was dropped on a window that accepts drops, while no modal window was active. The beep has sounded.
    void (*file_dropped)(const std::string& path) = [](const std::string&) {};
};

inline ToolkitHooks& toolkit_hooks() {
    static ToolkitHooks hooks;
    return hooks;
}
