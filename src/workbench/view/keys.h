// workbench/view/keys.h: the keys that mean the same in every window.
//
// A key goes first to the recogniser of typed commands, such as "((expert)", then to the text field that has the
// focus, and last to three keys of the program's own: Ctrl+A smooths the view, Ctrl+L reads the messages and menus
// again, Ctrl+U the interface file.
#pragma once

#include "toolkit/window/keys.h"

struct ToolWindow;

/// True when it used the key.
bool app_key_handler(EvtCode key);

/// For windows that have no keys of their own.
void app_key_callback(ToolWindow* window, EvtCode key);
/// The same, and Esc leaves the current tool.
void app_key_callback_esc(ToolWindow* window, EvtCode key);
