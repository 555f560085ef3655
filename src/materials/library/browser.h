// materials/library/browser.h: the shader library browser, as the rest of the program sees it.
//
// The browser shows one category of the catalogue as a grid of icons, from which shaders are dragged onto materials.
// Palettes and long tasks that want the screen or the mouse for themselves suspend it, and it comes back by itself.
#pragma once

#include "foundation/non_copyable.h"

/// The menu command: opens the browser unless it is suspended.
void browser_command();
/// Only brings it to the front when it is open already.
void browser_open();
/// Writes the catalogue when it was changed.
void browser_close();
bool browser_is_open();

/// Closes the browser until the matching resume. Suspensions nest.
void browser_suspend();
void browser_resume();
bool browser_is_suspended();

/// Suspends the browser for a scope.
class [[nodiscard]] BrowserSuspended : NonCopyable {
public:
    BrowserSuspended() { browser_suspend(); }
    ~BrowserSuspended() { browser_resume(); }
};
