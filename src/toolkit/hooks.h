// toolkit/hooks.h: the events that the toolkit raises for the layers above it.
//
// The shell fills the table at start-up. The defaults do nothing, so the toolkit also runs on its own.
#pragma once

#include "toolkit/command_numbers.h"
#include "toolkit/window/keys.h"

#include <string>

struct ToolkitHooks {
    /// A command was chosen: a menu entry that is not greyed, its shortcut, the About entry or the close box's Quit.
    void (*on_command)(Command) = [](Command) {};
    /// A window had no use for a key.
    void (*on_key_unused)(EvtCode) = [](EvtCode) {};
    /// A file was dropped on a window that accepts drops, while no modal window was active. The beep has sounded.
    void (*on_file_dropped)(const std::string& path) = [](const std::string&) {};
};

inline ToolkitHooks& toolkit_hooks() {
    static ToolkitHooks hooks;
    return hooks;
}
